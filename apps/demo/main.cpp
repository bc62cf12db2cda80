// The demo: a customer form of data-aware edits over a seeded in-memory table, driven by a
// keystroke script. After each step it prints the focused control, its text and the current
// record; at the end it saves a picture of the form.
//
//   demo [SCRIPT] [--png FILE]
//
// Without SCRIPT a built-in script runs. Script lines (blank lines and lines starting with # are
// skipped):
//   focus NAME          give the focus to the control NAME
//   type TEXT           type the rest of the line into the focused control
//   key KEY             press a key: Tab, Shift+Tab, Enter, Escape, Up, Down, Left, Right, Home,
//                       End, Delete, Backspace, Insert, PageUp, PageDown, F1..F12, a letter or
//                       digit, each optionally with Ctrl+, Shift+ or Alt+ in front (Ctrl+N)
//   first | prior | next | last | post | cancel    move or finish the record
//   expect NAME TEXT    stop with an error unless control NAME shows TEXT
//   screenshot FILE     save a picture of the form now

#include "qbase5/VYKDialogs.h"
#include "runtime/qdbrun5.h"
#include "vcl/vcl.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

using namespace vcl;
using namespace qdb;

namespace {

const char* BuiltInScript = R"(# Walk through the first customer, change a few values, and write them back.
focus EditName
type Ada Lovelace
key Tab
type london
key Tab
type 1,250
key Tab
key Ctrl+N
key Tab
post
next
focus EditQty
type 99999
key Tab
key Escape
cancel
last
focus EditCity
key Ctrl+N
key Tab
post
first
)";

// Prints the messages controls would show in a dialog.
class TPrintingDialogs : public qbase::TDialogService {
public:
  void ShowError(const String& Msg) override {
    std::printf("    dialog (error): %s\n", AnsiToUtf8(Msg).c_str());
  }
  void ShowWarning(const String& Msg) override {
    std::printf("    dialog (warning): %s\n", AnsiToUtf8(Msg).c_str());
  }
  bool ShowCalc(const String&, Extended&, int, const TPoint*) override { return false; }
};

struct TDemo {
  std::unique_ptr<TMemDataset> Data = std::make_unique<TMemDataset>(nullptr);
  std::unique_ptr<TDataSource> Source = std::make_unique<TDataSource>(nullptr);
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  std::map<String, TWinControl*> Controls;
  int Row = 0;

  TDemo() {
    auto* Defs = Data->GetFieldDefs();
    Defs->Add("NAME", ftString, 30, /*Required*/ true);
    Defs->Add("CITY", ftString, 20);
    Defs->Add("QTY", ftInteger);
    Defs->Add("BORN", ftDate);
    Defs->Add("NOTE", ftString, 40);
    Data->CreateDataset();
    struct TSeed {
      const char* Name;
      const char* City;
      int Qty;
      int Year, Month, Day;
      const char* Note;
    };
    for (const TSeed& S : {TSeed{"Grace Hopper", "Arlington", 12, 1906, 12, 9, "compilers"},
                           TSeed{"Alan Turing", "Wilmslow", 7, 1912, 6, 23, nullptr},
                           TSeed{"Edsger Dijkstra", "Nuenen", 1500, 1930, 5, 11, "shortest paths"}}) {
      Data->Append();
      Data->FieldByName("NAME")->SetAsString(S.Name);
      Data->FieldByName("CITY")->SetAsString(S.City);
      Data->FieldByName("QTY")->SetAsInteger(S.Qty);
      Data->FieldByName("BORN")->SetAsDateTime(EncodeDate(S.Year, S.Month, S.Day));
      if (S.Note) Data->FieldByName("NOTE")->SetAsString(S.Note);
      Data->Post();
    }
    Data->First();
    Source->SetDataSet(Data.get());

    Form->SetName("CustomerForm");
    Form->SetCaption("Customers");
    Form->SetBounds(0, 0, 360, 220);
    Form->SetColor(clBtnFace);
    auto* Name = Add<TDORUVUDbEdit>("EditName", "Name", "NAME");
    Name->SetColorFocus(clInfoBk);
    auto* City = Add<TDORUVUDbEdit>("EditCity", "City", "CITY");
    City->SetProperAdjust(true);
    City->SetNullStr("(unknown)");
    City->SetColorFocus(clInfoBk);
    auto* Qty = Add<TVYKDbIntEdit>("EditQty", "Quantity", "QTY");
    Qty->SetShowThousandSeparators(true);
    Qty->SetBoundLower(0);
    Qty->SetBoundUpper(10000);
    Qty->SetBoundsValidation(true);
    Qty->SetColorFocus(clInfoBk);
    auto* Born = Add<TVYKDbDateEdit>("EditBorn", "Born", "BORN");
    Born->SetColorFocus(clInfoBk);
    auto* Note = Add<TDORUVUDbEdit>("EditNote", "Note", "NOTE");
    Note->SetNullStr("(none)");
    Note->SetFlat(true);
    Form->Show();
  }

  template <class T>
  T* Add(const String& Name, const String& Caption, const String& Field) {
    auto* Label = new TLabel(Form.get());
    Label->SetParent(Form.get());
    Label->SetCaption(Caption);
    Label->SetBounds(12, 16 + Row * 36, 80, 20);
    auto* E = new T(Form.get());
    E->SetName(Name);
    E->SetParent(Form.get());
    E->SetBounds(100, 12 + Row * 36, 240, 24);
    E->SetDataSource(Source.get());
    E->SetDataField(Field);
    Controls[Name] = E;
    ++Row;
    return E;
  }

  TWinControl* Focused() const {
    TWinControl* C = Form->GetActiveControl();
    return C ? C : Form.get();
  }

  void PrintState(int Step, const String& Command) const {
    TWinControl* C = Focused();
    static const char* States[] = {"inactive", "browse", "edit", "insert"};
    int S = Data->GetState();
    std::printf("[%d] %-22s focus=%-9s text='%s'  record %d/%d (%s) NAME='%s' CITY=%s QTY=%s\n", Step,
                AnsiToUtf8(Command).c_str(), C->GetName().c_str(), AnsiToUtf8(C->GetText()).c_str(),
                Data->GetRecNo(), Data->GetRecordCount(), S < 4 ? States[S] : "other",
                AnsiToUtf8(Data->FieldByName("NAME")->GetAsString()).c_str(), FieldText("CITY").c_str(),
                FieldText("QTY").c_str());
  }

  std::string FieldText(const String& F) const {
    TField* Field = Data->FieldByName(F);
    return Field->IsNull() ? std::string("null") : "'" + AnsiToUtf8(Field->GetAsString()) + "'";
  }

  void SavePicture(const String& File) const {
    TBitmap Shot;
    Form->PaintTo(Shot);
    Shot.SaveToPngFile(File);
    std::printf("    saved %s\n", File.c_str());
  }
};

// Parses "Ctrl+Shift+N" into a virtual key and a shift state; false when unknown.
bool ParseKey(String KeyText, Word& Key, TShiftState& Shift) {
  Shift = {};
  for (;;) {
    size_t Plus = KeyText.find('+');
    if (Plus == String::npos || Plus + 1 >= KeyText.size()) break;
    String Mod = KeyText.substr(0, Plus);
    if (SameText(Mod, "Ctrl"))
      Shift.Include(ssCtrl);
    else if (SameText(Mod, "Shift"))
      Shift.Include(ssShift);
    else if (SameText(Mod, "Alt"))
      Shift.Include(ssAlt);
    else
      return false;
    KeyText = KeyText.substr(Plus + 1);
  }
  static const std::map<String, Word> Named = {
      {"TAB", VK_TAB},        {"ENTER", VK_RETURN},  {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE},
      {"ESC", VK_ESCAPE},     {"UP", VK_UP},         {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT},
      {"RIGHT", VK_RIGHT},    {"HOME", VK_HOME},     {"END", VK_END},       {"DELETE", VK_DELETE},
      {"BACKSPACE", VK_BACK}, {"INSERT", VK_INSERT}, {"PAGEUP", VK_PRIOR},  {"PAGEDOWN", VK_NEXT},
      {"SPACE", VK_SPACE}};
  String Upper = UpperCase(KeyText);
  if (auto It = Named.find(Upper); It != Named.end()) {
    Key = It->second;
    return true;
  }
  if (Upper.size() == 1 && ((Upper[0] >= 'A' && Upper[0] <= 'Z') || (Upper[0] >= '0' && Upper[0] <= '9'))) {
    Key = static_cast<Word>(Upper[0]);
    return true;
  }
  if (Upper.size() >= 2 && Upper[0] == 'F') {
    int N = 0;
    if (TryStrToInt(Upper.substr(1), N) && N >= 1 && N <= 12) {
      Key = static_cast<Word>(VK_F1 + N - 1);
      return true;
    }
  }
  return false;
}

struct TScriptError {
  std::string Message;
};

// Runs one script line; raises TScriptError for a line the demo does not understand.
void RunLine(TDemo& Demo, const String& Line) {
  String Command = Line, Rest;
  if (size_t Space = Line.find(' '); Space != String::npos) {
    Command = Line.substr(0, Space);
    Rest = Line.substr(Space + 1);
  }
  auto Control = [&](const String& Name) -> TWinControl* {
    auto It = Demo.Controls.find(Name);
    if (It == Demo.Controls.end()) throw TScriptError{"no control named '" + Name + "'"};
    return It->second;
  };
  if (Command == "focus") {
    Control(Trim(Rest))->SetFocus();
  } else if (Command == "type") {
    TypeText(Demo.Focused(), Rest);
  } else if (Command == "key") {
    Word Key = 0;
    TShiftState Shift;
    if (!ParseKey(Trim(Rest), Key, Shift)) throw TScriptError{"unknown key '" + Trim(Rest) + "'"};
    SendKey(Demo.Focused(), Key, Shift);
  } else if (Command == "first") {
    Demo.Data->First();
  } else if (Command == "prior") {
    Demo.Data->Prior();
  } else if (Command == "next") {
    Demo.Data->Next();
  } else if (Command == "last") {
    Demo.Data->Last();
  } else if (Command == "post") {
    Demo.Data->CheckBrowseMode();
  } else if (Command == "cancel") {
    Demo.Data->Cancel();
  } else if (Command == "expect") {
    size_t Space = Rest.find(' ');
    String Name = Space == String::npos ? Rest : Rest.substr(0, Space);
    String Want = Space == String::npos ? String() : Rest.substr(Space + 1);
    String Got = Control(Name)->GetText();
    if (Got != Want)
      throw TScriptError{"expected " + Name + " to show '" + Want + "', it shows '" + Got + "'"};
  } else if (Command == "screenshot") {
    if (Trim(Rest).empty()) throw TScriptError{"screenshot needs a file name"};
    Demo.SavePicture(Trim(Rest));
  } else {
    throw TScriptError{"unknown command '" + Command + "'"};
  }
}

} // namespace

int main(int argc, char** argv) {
  String ScriptName = "built-in script", Png = "demo.png";
  String Script = BuiltInScript;
  for (int I = 1; I < argc; ++I) {
    String Arg = argv[I];
    if (Arg == "--png" && I + 1 < argc) {
      Png = argv[++I];
    } else if (Arg == "--help" || Arg == "-h") {
      std::printf("usage: demo [SCRIPT] [--png FILE]\n");
      return 0;
    } else {
      std::ifstream In(Arg);
      if (!In) {
        std::fprintf(stderr, "demo: cannot read script '%s'\n", Arg.c_str());
        return 2;
      }
      std::stringstream Buffer;
      Buffer << In.rdbuf();
      Script = Utf8ToAnsi(Buffer.str());
      ScriptName = Arg;
    }
  }

  FormatSettings = DefaultFormatSettings();
  TPrintingDialogs Dialogs;
  qbase::SetDialogService(&Dialogs);
  int Status = 0;
  {
    TDemo Demo;
    std::printf("%s: %s\n", qdb::RuntimePackageDescription().c_str(), ScriptName.c_str());
    Demo.PrintState(0, "start");
    std::istringstream Lines(Script);
    String Line;
    int LineNo = 0, Step = 0;
    while (std::getline(Lines, Line)) {
      ++LineNo;
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      String Trimmed = Trim(Line);
      if (Trimmed.empty() || Trimmed[0] == '#') continue;
      try {
        RunLine(Demo, Trimmed);
      } catch (const TScriptError& E) {
        std::fprintf(stderr, "%s:%d: %s\n", ScriptName.c_str(), LineNo, E.Message.c_str());
        Status = 2;
        break;
      } catch (const Exception& E) {
        // What the event loop would show: the control keeps the focus, the script goes on.
        std::printf("    error: %s\n", AnsiToUtf8(E.Message()).c_str());
      }
      Demo.PrintState(++Step, Trimmed);
    }
    if (Status == 0) Demo.SavePicture(Png);
  }
  qbase::SetDialogService(nullptr);
  return Status;
}
