/*
 * Turns a component tree into indented text and reads such text back into a live root component.
 * It also keeps a locked registry of named form texts and a settable global component finder.
 * TTextWriter walks the root and writes one object…end block per component, with one line per
 * stored published property; run-time type info picks each value's text form. TLexer tokenizes the
 * text and TTextReader parses it, assigning each property as soon as it is read and deferring
 * component references to fixups resolved after the whole text. On any error the reader restores
 * recorded values, deletes the components it created and resets loading state. On success, all
 * loaded components get EndReading before any of them gets Loaded.
 */
#include "vcl/Streaming.h"

#include "vcl/TypInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace vcl {

namespace {

// Sub-objects nest rarely more than two levels; the limit only stops a getter that returns
// an object of its own class from recursing without end.
constexpr int MaxSubObjectDepth = 8;
// Longer strings are split into pieces of this many characters joined with `+`.
constexpr size_t StringPieceLength = 64;

// Lowercases only A to Z and leaves every other byte alone, so "TForm1" and "tform1" become the
// same resource key.
String LowerAscii(const String& S) {
  String R = S;
  for (char& C : R)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return R;
}

// A published component held by a read-only property of the component that owns it is a part
// of that component (a composite's button): it is streamed as a sub-object with dotted names.
// Every other component value is a reference, streamed by name.
bool IsSubComponent(const TObject* Instance, PPropInfo P, const TComponent* Value) {
  // A null Value is never a sub-component. A component owned by Instance but reachable through a
  // writable property is still treated as a reference.
  return Value && Value->GetOwner() == Instance && !P->SetObj;
}

// ---------------------------------------------------------------------------------------------
// Writing

String EncodeString(const String& S) {
  // Switches between quoted runs and #nnn codes as the bytes require. For example, it's followed
  // by a tab encodes as 'it''s'#9.
  String R;
  bool InQuote = false;
  for (char C : S) {
    unsigned char U = static_cast<unsigned char>(C);
    // Only printable ASCII goes between quotes, so a form file is plain ASCII whatever the
    // encoding of the editor that opens it.
    if (U >= 32 && U < 127) {
      if (!InQuote) {
        R += '\'';
        InQuote = true;
      }
      // A quote inside a quoted run is doubled, which ReadString turns back into one quote.
      if (C == '\'') R += '\'';
      R += C;
    } else {
      if (InQuote) {
        R += '\'';
        InQuote = false;
      }
      // Control bytes and bytes from 127 up are written as decimal codes, which ReadString accepts
      // up to 255.
      R += '#';
      R += std::to_string(U);
    }
  }
  if (InQuote) R += '\'';
  // An empty input produced no parts, so the quoted empty string is written in their place.
  if (R.empty()) R = "''";
  return R;
}

std::vector<String> EncodePieces(const String& S) {
  std::vector<String> Pieces;
  // Strings of up to 64 characters stay in one piece. Longer ones are cut every 64 source bytes
  // before encoding, so 130 bytes give pieces of 64, 64 and 2; the cut counts raw bytes, not
  // encoded length.
  if (S.size() <= StringPieceLength) {
    Pieces.push_back(EncodeString(S));
    return Pieces;
  }
  for (size_t I = 0; I < S.size(); I += StringPieceLength)
    Pieces.push_back(EncodeString(S.substr(I, StringPieceLength)));
  return Pieces;
}

// Raw holds a fixed-point value with four decimals. For example, -12345 gives -1.2345, 150000
// gives 15.0 and 5 gives 0.0005.
String CurrencyText(int64_t Raw) {
  bool Negative = Raw < 0;
  // Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
  uint64_t Abs = Negative ? uint64_t(0) - static_cast<uint64_t>(Raw) : static_cast<uint64_t>(Raw);
  String Frac = std::to_string(Abs % 10000);
  // The fraction is left-padded to four digits, and then trailing zeros are trimmed down to at
  // least one digit.
  Frac.insert(0, 4 - Frac.size(), '0');
  while (Frac.size() > 1 && Frac.back() == '0') Frac.pop_back();
  return (Negative ? "-" : "") + std::to_string(Abs / 10000) + "." + Frac;
}

// The shortest text that reads back to exactly the same value of the property's float type,
// with a decimal point (1.5, 0.125, 2.0) or an exponent (1E20, 1.5E-7).
String FloatText(Extended V, TFloatType Type) {
  // These words come back through the lexer as identifiers, and ParseFloat maps them back to the
  // special values; -INF arrives as a minus symbol followed by an identifier.
  if (std::isnan(V)) return "NAN";
  if (std::isinf(V)) return V < 0 ? "-INF" : "INF";
  if (Type == ftCurr) return CurrencyText(Currency::FromExtended(V).Value);
  char Buf[128];
  std::to_chars_result R;
  switch (Type) {
  case ftSingle:
    // Formatting at the property's own width gives the shortest digits for that width, so a Single
    // 0.1 prints as 0.1 and not with the extra digits of its widened value.
    R = std::to_chars(Buf, Buf + sizeof Buf, static_cast<float>(V));
    break;
  case ftDouble:
    R = std::to_chars(Buf, Buf + sizeof Buf, static_cast<double>(V));
    break;
  default:
    R = std::to_chars(Buf, Buf + sizeof Buf, V);
    break;
  }
  String S(Buf, R.ptr);
  size_t E = S.find('e');
  // to_chars writes exponents such as e+20 or e-07, and stoi drops the plus sign and the leading
  // zero, giving 1E20 and 1.5E-7.
  if (E != String::npos) return S.substr(0, E) + "E" + std::to_string(std::stoi(S.substr(E + 1)));
  // A whole number such as 2 gets .0 so the text is visibly a float. ParseFloat would accept the
  // bare integer too.
  if (S.find('.') == String::npos) S += ".0";
  return S;
}

// Builds the entire text in FOut in one pass. Calling Run a second time would append a second
// copy.
class TTextWriter {
public:
  explicit TTextWriter(TComponent* Root) : FRoot(Root) {}

  String Run() {
    WriteComponent(FRoot, 0);
    return FOut;
  }

private:
  // Two spaces per level. The lexer skips blanks, so indentation only helps a human reader.
  void Line(int Indent, const String& S) {
    FOut.append(static_cast<size_t>(Indent) * 2, ' ');
    FOut += S;
    FOut += '\n';
  }

  void WriteComponent(TComponent* C, int Indent) {
    String Header = "object ";
    // An unnamed component is written as `object TClass`, the one-word header form that ReadHeader
    // accepts.
    if (!C->GetName().empty()) Header += C->GetName() + ": ";
    Line(Indent, Header + C->ClassName());
    WriteProperties(C, C, "", Indent + 1, 0);
    // Children are whatever GetChildren reports with FRoot as the root argument; each one is
    // nested one level deeper and written before this block's end line.
    C->GetChildren([&](TComponent* Child) { WriteComponent(Child, Indent + 1); }, FRoot);
    Line(Indent, "end");
  }

  // The root and the components it owns are written by bare name. Others are qualified by their
  // owner, as in Form2.Button1, which Resolve walks back through FindGlobalComponent. An empty
  // result means the reference is not written.
  String ReferenceName(const TComponent* C) const {
    if (C->GetName().empty()) return {};
    if (C == FRoot || C->GetOwner() == FRoot) return C->GetName();
    const TComponent* Owner = C->GetOwner();
    if (Owner && !Owner->GetName().empty()) return Owner->GetName() + "." + C->GetName();
    // An owner with an empty name gives an empty reference. A component with no owner is written
    // by its bare name.
    return Owner ? String() : C->GetName();
  }

  // One piece goes on the property line. Several pieces go on the following lines, one level
  // deeper, with every piece but the last ending in + for ReadStringRest to join.
  void WriteStringProp(int Indent, const String& Head, const String& S) {
    std::vector<String> Pieces = EncodePieces(S);
    if (Pieces.size() == 1) {
      Line(Indent, Head + " = " + Pieces[0]);
      return;
    }
    Line(Indent, Head + " =");
    for (size_t I = 0; I < Pieces.size(); ++I)
      Line(Indent + 1, Pieces[I] + (I + 1 < Pieces.size() ? " +" : ""));
  }

  // Each item may span several +-joined pieces, and the closing paren follows the last piece of
  // the last item. The only caller skips empty lists, because with no items no line would carry
  // that paren.
  void WriteStrings(int Indent, const String& Head, const TStrings* L) {
    Line(Indent, Head + ".Strings = (");
    for (int I = 0; I < L->Count(); ++I) {
      std::vector<String> Pieces = EncodePieces(L->Strings(I));
      for (size_t J = 0; J < Pieces.size(); ++J) {
        String Text = Pieces[J];
        if (J + 1 < Pieces.size())
          Text += " +";
        else if (I + 1 == L->Count())
          Text += ")";
        Line(Indent + 1, Text);
      }
    }
  }

  // Comp is the component whose block is being written and Instance is the object whose properties
  // are listed. They are the same at the top level; when recursing, Instance is a nested
  // persistent object and Prefix holds its dotted path, such as Font.
  void WriteProperties(TComponent* Comp, TObject* Instance, const String& Prefix, int Indent, int Depth) {
    for (PPropInfo P : GetPropList(Instance)) {
      if (!P->IsStored(Instance)) continue;
      String Head = Prefix + P->Name;
      TTypeKind Kind = P->PropType->Kind;
      if (Kind == tkClass) {
        if (!P->GetObj) continue;
        TObject* Value = P->GetObj(Instance);
        if (!Value) continue;
        auto* Component = dynamic_cast<TComponent*>(Value);
        // A reference is written only when the property can be set back and ReferenceName yields a
        // name; otherwise the line is dropped.
        if (Component && !IsSubComponent(Instance, P, Component)) {
          String Ref = ReferenceName(Component);
          if (P->SetObj && !Ref.empty()) Line(Indent, Head + " = " + Ref);
        } else if (auto* List = dynamic_cast<TStrings*>(Value)) {
          // An empty list writes nothing, and reading leaves the list untouched.
          if (List->Count() > 0) WriteStrings(Indent, Head, List);
        } else if (dynamic_cast<TPersistent*>(Value) && Depth < MaxSubObjectDepth) {
          // Other persistent objects, including owned sub-components, are expanded inline with
          // dotted names, up to MaxSubObjectDepth levels.
          WriteProperties(Comp, Value, Head + ".", Indent, Depth + 1);
        }
        continue;
      }
      if (Kind == tkMethod) {
        // Handler names are kept per component; a handler set in code has no name to write.
        if (Instance != Comp || !IsStoredProp(Instance, P)) continue;
        String Handler = Comp->GetEventHandlerName(P->Name);
        if (!Handler.empty()) Line(Indent, Head + " = " + Handler);
        continue;
      }
      // A value that cannot be set again is not written: reading it back would fail.
      if (!P->IsWritable() || !IsStoredProp(Instance, P)) continue;
      PTypeInfo T = P->PropType;
      switch (Kind) {
      case tkInteger:
      case tkInt64: {
        int64_t V = P->GetOrd(Instance);
        String Ident;
        // An integer that has a symbolic name through the type's IntToIdent is written as that
        // identifier, and Assign turns it back with IdentToInt.
        if (T->IntToIdent && T->IntToIdent(V, Ident))
          Line(Indent, Head + " = " + Ident);
        else
          Line(Indent, Head + " = " + std::to_string(V));
        break;
      }
      case tkChar:
      case tkWChar:
        // Written as a one-character string. Assign accepts either that form or a number from 0 to
        // 255.
        Line(Indent, Head + " = " + EncodeString(String(1, static_cast<char>(P->GetOrd(Instance)))));
        break;
      case tkEnumeration: {
        int64_t V = P->GetOrd(Instance);
        String Name = T->EnumName(V);
        // A value with no enum name is written as its number.
        Line(Indent, Head + " = " + (Name.empty() ? std::to_string(V) : Name));
        break;
      }
      case tkSet: {
        uint64_t Bits = static_cast<uint64_t>(P->GetOrd(Instance));
        String Items;
        if (T->CompType)
          for (size_t I = 0; I < T->CompType->EnumNames.size() && I < 64; ++I)
            if (Bits & (uint64_t{1} << I)) Items += (Items.empty() ? "" : ", ") + T->CompType->EnumNames[I];
        Line(Indent, Head + " = [" + Items + "]");
        break;
      }
      case tkFloat:
        Line(Indent, Head + " = " + FloatText(P->GetFloat(Instance), T->FloatType));
        break;
      case tkString:
      case tkLString:
      case tkWString:
        WriteStringProp(Indent, Head, P->GetStr(Instance));
        break;
      default:
        break;
      }
    }
  }

  // Not owned; it is the top of the written tree and the base for short reference names.
  TComponent* FRoot;
  String FOut;
};

// ---------------------------------------------------------------------------------------------
// Reading

[[noreturn]] void SyntaxError(int Line, const String& Msg) {
  throw EReadError("Line " + std::to_string(Line) + ": " + Msg);
}

enum class TTok { Eof, Ident, Integer, Float, String, Symbol };

struct TToken {
  TTok Kind = TTok::Eof;
  // For a String token, Text already holds the decoded bytes of one quote/code run, without the +
  // joins.
  String Text; // identifier, number text, decoded string, symbol
  int Line = 1;
};

class TLexer {
public:
  explicit TLexer(const String& Text) : FText(Text) {}

  // Produces one token per call. At the end it keeps returning Eof, because FPos no longer moves.
  TToken Next() {
    SkipBlanks();
    TToken T;
    // The end of the text is reported on the line of the last token, not on a line after it.
    T.Line = FPos >= FText.size() ? FLastLine : FLine;
    FLastLine = FLine;
    if (FPos >= FText.size()) return T;
    char C = FText[FPos];
    if (IsIdentStart(C)) {
      size_t Start = FPos;
      while (FPos < FText.size() && (IsIdentStart(FText[FPos]) || IsDigit(FText[FPos]))) ++FPos;
      T.Kind = TTok::Ident;
      T.Text = FText.substr(Start, FPos - Start);
    } else if (IsDigit(C) || (C == '-' && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1])) || C == '$') {
      ReadNumber(T);
    } else if (C == '\'' || C == '#') {
      T.Kind = TTok::String;
      T.Text = ReadString();
    } else if (String("=:.,[]()+-<>{}").find(C) != String::npos) {
      T.Kind = TTok::Symbol;
      T.Text = String(1, C);
      ++FPos;
    } else {
      unsigned char U = static_cast<unsigned char>(C);
      // Printable characters are quoted in the message, and other bytes are shown as #code.
      SyntaxError(FLine, U >= 32 && U < 127 ? "Invalid character '" + String(1, C) + "'"
                                            : "Invalid character #" + std::to_string(U));
    }
    return T;
  }

private:
  static bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
  static bool IsDigit(char C) { return C >= '0' && C <= '9'; }
  static bool IsHex(char C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }

  // CR LF counts as one line: the CR is passed without counting when an LF follows, and the LF
  // then counts. A lone CR counts as a line break of its own.
  void SkipBlanks() {
    while (FPos < FText.size()) {
      char C = FText[FPos];
      if (C == '\n') {
        ++FLine;
      } else if (C == '\r') {
        if (FPos + 1 >= FText.size() || FText[FPos + 1] != '\n') ++FLine;
      } else if (C != ' ' && C != '\t') {
        return;
      }
      ++FPos;
    }
  }

  // Traces: -1.5E-7 reads the sign, 1, .5 (now a Float) and E-7. 3.x stays Integer 3 and leaves
  // the dot, because no digit follows it. 2E leaves the E unread, and that E then fails the letter
  // check.
  void ReadNumber(TToken& T) {
    size_t Start = FPos;
    T.Kind = TTok::Integer;
    if (FText[FPos] == '$') {
      ++FPos;
      while (FPos < FText.size() && IsHex(FText[FPos])) ++FPos;
      // A $ with no hex digit after it is rejected.
      if (FPos == Start + 1) SyntaxError(FLine, "Invalid number");
    } else {
      if (FText[FPos] == '-') ++FPos;
      while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
      // A dot counts as a decimal point only when a digit follows, so Form1.Tag-style dots after
      // numbers stay symbols.
      if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
        T.Kind = TTok::Float;
        ++FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
      }
      if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
        size_t E = FPos + 1;
        if (E < FText.size() && (FText[E] == '+' || FText[E] == '-')) ++E;
        if (E < FText.size() && IsDigit(FText[E])) {
          T.Kind = TTok::Float;
          FPos = E;
          while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        }
      }
    }
    T.Text = FText.substr(Start, FPos - Start);
    // A letter glued to a number, as in 12px, is an error rather than two tokens.
    if (FPos < FText.size() && IsIdentStart(FText[FPos])) SyntaxError(FLine, "Invalid number");
  }

  // A run of quoted parts and #nnn character codes with nothing between them.
  String ReadString() {
    String R;
    while (FPos < FText.size()) {
      char C = FText[FPos];
      if (C == '\'') {
        ++FPos;
        for (;;) {
          if (FPos >= FText.size() || FText[FPos] == '\r' || FText[FPos] == '\n')
            SyntaxError(FLine, "Unterminated string");
          char D = FText[FPos++];
          if (D == '\'') {
            if (FPos < FText.size() && FText[FPos] == '\'') {
              R += '\'';
              ++FPos;
              continue;
            }
            break;
          }
          R += D;
        }
      } else if (C == '#') {
        ++FPos;
        bool Hex = FPos < FText.size() && FText[FPos] == '$';
        if (Hex) ++FPos;
        size_t Start = FPos;
        while (FPos < FText.size() && (Hex ? IsHex(FText[FPos]) : IsDigit(FText[FPos]))) ++FPos;
        String Digits = FText.substr(Start, FPos - Start);
        unsigned Code = 0;
        auto Res = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Code, Hex ? 16 : 10);
        // Digits too long for unsigned make from_chars report an out-of-range error, which is
        // rejected here as well.
        if (Digits.empty() || Res.ec != std::errc() || Code > 255)
          SyntaxError(FLine, "Invalid character code #" + String(Hex ? "$" : "") + Digits);
        R += static_cast<char>(Code);
      } else {
        // Anything else, a blank included, ends the run, so 'a' #9 written with a space gives two
        // separate string tokens.
        break;
      }
    }
    return R;
  }

  // Only a reference: the text passed to the constructor must outlive the lexer. In TTextReader it
  // is the Text argument of ReadComponentText.
  const String& FText;
  size_t FPos = 0;
  int FLine = 1;
  int FLastLine = 1;
};

// A property value as written, before the property's type gives it a meaning.
struct TValue {
  // The kind records the written form only. Assign decides whether that form fits the target
  // property.
  enum class TKind { Integer, Float, String, Ident, Set, List } Kind = TKind::Integer;
  String Text;               // number text, decoded string, identifier (dotted for references)
  std::vector<String> Items; // set elements, list strings
};

// The state of a property before the read changed it, kept for the root and for components
// that existed before the read so that a failed read can put it back.
struct TUndo {
  // Every getter the property has is captured, but Rollback restores only the field that matches
  // the property's kind.
  TObject* Instance = nullptr;
  PPropInfo Prop = nullptr; // null for a strings list
  int64_t Ord = 0;
  Extended Float = 0;
  String Str;
  TObject* Obj = nullptr;
  std::any Method;
  String HandlerName;
  // For a strings list, List is the live list and Saved holds a copy of its items taken before it
  // was cleared.
  TStrings* List = nullptr;
  std::shared_ptr<TStringList> Saved;
};

// One deferred component reference. Ref is the dotted name as written, and Undoable says whether
// the old value must be recorded before it is set.
struct TFixup {
  TObject* Instance;
  PPropInfo Prop;
  String Ref;
  String Context; // "Edit1.DataSource" for messages
  int Line;
  bool Undoable;
};

// Reads into an existing root in a single pass. It keeps the lists that Run needs afterwards:
// loaded components for EndReading and Loaded, created ones and undo entries for Rollback, and
// fixups for the second pass.
class TTextReader {
public:
  TTextReader(TComponent* Root, const String& Text) : FRoot(Root), FLexer(Text) {}

  void Run() {
    // Remembered so that a rollback cancels loading only when this read started it.
    bool RootWasLoading = FRoot->IsLoading();
    try {
      ReadRoot();
      ResolveFixups();
    } catch (...) {
      Rollback(RootWasLoading);
      throw;
    }
    // The read is now kept. All EndReading calls come before any Loaded, root first and then
    // components in file order.
    for (TComponent* C : FLoaded) C->EndReading();
    // Every component gets its Loaded even when one of them raises; the first error goes on.
    std::exception_ptr First;
    for (TComponent* C : FLoaded) {
      try {
        C->Loaded();
      } catch (...) {
        if (!First) First = std::current_exception();
        // The component whose Loaded failed has its loading cancelled; the remaining components
        // still get their Loaded.
        C->CancelLoading();
      }
    }
    if (First) std::rethrow_exception(First);
  }

private:
  // A one-token lookahead: Peek fills FPeek, and the next Next hands it out instead of lexing
  // again.
  TToken Next() {
    if (FHasPeek) {
      FHasPeek = false;
      return FPeek;
    }
    return FLexer.Next();
  }
  const TToken& Peek() {
    if (!FHasPeek) {
      FPeek = FLexer.Next();
      FHasPeek = true;
    }
    return FPeek;
  }
  static bool IsIdent(const TToken& T, const char* Word) {
    return T.Kind == TTok::Ident && SameIdent(T.Text, Word);
  }
  // Symbol tokens always hold exactly one character, so checking the first one is enough.
  static bool IsSymbol(const TToken& T, char C) { return T.Kind == TTok::Symbol && T.Text[0] == C; }

  TToken ExpectIdent(const String& What) {
    TToken T = Next();
    if (T.Kind != TTok::Ident) SyntaxError(T.Line, What + " expected");
    return T;
  }

  // `object Name: TClass` or `object TClass`; the `object` word is already read.
  void ReadHeader(String& Name, String& ClassName, int& Line) {
    TToken First = ExpectIdent("Component name");
    Line = First.Line;
    if (IsSymbol(Peek(), ':')) {
      Next();
      Name = First.Text;
      ClassName = ExpectIdent("Class name").Text;
    } else {
      ClassName = First.Text;
    }
  }

  void ReadRoot() {
    TToken T = Next();
    if (!IsIdent(T, "object")) SyntaxError(T.Line, "'object' expected");
    String Name, ClassName;
    int Line;
    ReadHeader(Name, ClassName, Line);
    // The header's class must match the root's class or one of its ancestors by name, so text
    // saved for a base class can be read into a derived instance.
    TClass Matching = FRoot->ClassType();
    while (Matching && !SameIdent(Matching->Name, ClassName)) Matching = Matching->Parent;
    if (!Matching) SyntaxError(Line, "Root class " + ClassName + " does not match " + FRoot->ClassName());
    FRootFileName = Name;
    FRoot->BeginLoading();
    FLoaded.push_back(FRoot);
    // A root that already has a name keeps it (a second instance of a form).
    if (!Name.empty() && FRoot->GetName().empty()) {
      FRootOldName = FRoot->GetName();
      FRenamedRoot = true;
      Guard(Line, Name, [&] { FRoot->SetName(Name); });
    }
    // Root properties are always undoable, because the root survives a failed read.
    ReadBody(FRoot, true, Name.empty() ? FRoot->ClassName() : Name);
    T = Next();
    if (T.Kind != TTok::Eof) SyntaxError(T.Line, "End of file expected");
  }

  // Properties and child objects may be mixed in any order until end. Undoable is true only for
  // the root and for components that existed before the read, since new ones are simply deleted on
  // rollback.
  void ReadBody(TComponent* C, bool Undoable, const String& Context) {
    for (;;) {
      TToken T = Next();
      if (T.Kind == TTok::Eof) SyntaxError(T.Line, "Missing 'end' of object " + Context);
      if (IsIdent(T, "end")) return;
      if (IsIdent(T, "object")) {
        ReadChild(C);
      } else if (T.Kind == TTok::Ident) {
        ReadProperty(C, Undoable, Context, T);
      } else {
        SyntaxError(T.Line, "Property name expected");
      }
    }
  }

  // Runs Action, turning any error of a setter or constructor into a read error with the line.
  template <class F>
  void Guard(int Line, const String& Context, F Action) {
    try {
      Action();
    } catch (const EFilerError&) { throw; } catch (const std::exception& E) {
      SyntaxError(Line, "Error reading " + Context + ": " + E.what());
    }
  }

  // A named child that the root already owns, with the same class and not yet read in this pass,
  // is reused and updated. Otherwise a new instance owned by the root is created from the class
  // registry, so a name that appears twice is never reused a second time.
  void ReadChild(TComponent* Parent) {
    String Name, ClassName;
    int Line;
    ReadHeader(Name, ClassName, Line);
    String Context = Name.empty() ? ClassName : Name;
    TComponent* C = nullptr;
    bool Existing = false;
    if (!Name.empty()) {
      TComponent* Found = FRoot->FindComponent(Name);
      if (Found && SameIdent(Found->ClassName(), ClassName) &&
          std::find(FLoaded.begin(), FLoaded.end(), Found) == FLoaded.end()) {
        C = Found;
        Existing = true;
      }
    }
    if (!C) {
      TClass Cls = GetClass(ClassName);
      // Thrown directly rather than through SyntaxError, so callers can tell a missing class apart
      // from other read errors.
      if (!Cls) throw EClassNotFound("Line " + std::to_string(Line) + ": Class " + ClassName + " not found");
      if (!Cls->Create) SyntaxError(Line, "Class " + ClassName + " cannot be created by name");
      Guard(Line, Context, [&] { C = Cls->Create(FRoot); });
      // Recorded so that Rollback deletes it.
      FCreated.push_back(C);
    }
    // The earlier loading flag is kept so that rollback cancels loading only on components that
    // were not loading before.
    if (Existing) FExistingWasLoading.push_back({C, C->IsLoading()});
    C->BeginLoading();
    FLoaded.push_back(C);
    Guard(Line, Context, [&] {
      // A new component gets its name before its parent is set; a reused one keeps its name.
      if (!Existing && !Name.empty()) C->SetName(Name);
      C->SetParentComponent(Parent);
    });
    ReadBody(C, Existing, Context);
  }

  // Reads one value without knowing the target type. Numbers keep their text, strings join their +
  // pieces, identifiers join their dotted parts, [a, b] gives a set and ( 'x' 'y' ) gives a list.
  TValue ReadValue(const String& Context) {
    TToken T = Next();
    TValue V;
    switch (T.Kind) {
    case TTok::Integer:
      V.Kind = TValue::TKind::Integer;
      V.Text = T.Text;
      return V;
    case TTok::Float:
      V.Kind = TValue::TKind::Float;
      V.Text = T.Text;
      return V;
    case TTok::String:
      V.Kind = TValue::TKind::String;
      V.Text = ReadStringRest(T);
      return V;
    case TTok::Ident:
      V.Kind = TValue::TKind::Ident;
      V.Text = ReadDotted(T);
      return V;
    case TTok::Symbol:
      // A minus before an identifier becomes a single identifier such as -INF, because the lexer
      // treats a minus without a digit after it as a symbol.
      if (T.Text == "-" && Peek().Kind == TTok::Ident) {
        V.Kind = TValue::TKind::Ident;
        V.Text = "-" + Next().Text;
        return V;
      }
      if (T.Text == "[") {
        V.Kind = TValue::TKind::Set;
        // [] is the empty set.
        if (IsSymbol(Peek(), ']')) {
          Next();
          return V;
        }
        for (;;) {
          TToken E = Next();
          if (E.Kind != TTok::Ident)
            SyntaxError(E.Line, "Error reading " + Context + ": Invalid property value");
          V.Items.push_back(E.Text);
          TToken S = Next();
          if (IsSymbol(S, ']')) return V;
          if (!IsSymbol(S, ',')) SyntaxError(S.Line, "',' or ']' expected");
        }
      }
      if (T.Text == "(") {
        V.Kind = TValue::TKind::List;
        for (;;) {
          TToken E = Next();
          // () gives an empty list, which clears the target strings list.
          if (IsSymbol(E, ')')) return V;
          if (E.Kind != TTok::String) {
            if (E.Kind == TTok::Eof) SyntaxError(E.Line, "')' expected");
            SyntaxError(E.Line, "Error reading " + Context + ": Invalid property value");
          }
          V.Items.push_back(ReadStringRest(E));
        }
      }
      break;
    case TTok::Eof:
      SyntaxError(T.Line, "Property value expected");
    }
    // Reached by any other symbol, such as = or ), where a value should start.
    SyntaxError(T.Line, "Error reading " + Context + ": Invalid property value");
  }

  // Pieces of a long string joined with `+`.
  String ReadStringRest(const TToken& First) {
    String S = First.Text;
    while (IsSymbol(Peek(), '+')) {
      Next();
      TToken T = Next();
      if (T.Kind != TTok::String) SyntaxError(T.Line, "String expected after '+'");
      S += T.Text;
    }
    return S;
  }

  // Joins identifiers separated by dots, as in Form2.Button1 or Font.Style. A trailing dot with no
  // identifier after it is a syntax error.
  String ReadDotted(const TToken& First) {
    String S = First.Text;
    while (IsSymbol(Peek(), '.')) {
      Next();
      S += "." + ExpectIdent("Identifier").Text;
    }
    return S;
  }

  // Path Font.Size splits into Font and Size. Every part but the last must name a persistent
  // object, and it may be a component only when it is a sub-component, so a reference property can
  // never be walked into.
  void ReadProperty(TComponent* C, bool Undoable, const String& CompContext, const TToken& First) {
    int Line = First.Line;
    String Path = ReadDotted(First);
    String Context = CompContext + "." + Path;
    auto NotFound = [&] {
      SyntaxError(Line, "Error reading " + Context + ": Property " + Path + " does not exist");
    };
    // Walk to the object that holds the last name: sub-objects (Font) and sub-components.
    TObject* Instance = C;
    std::vector<String> Parts;
    for (size_t Start = 0;;) {
      size_t Dot = Path.find('.', Start);
      Parts.push_back(Path.substr(Start, Dot == String::npos ? String::npos : Dot - Start));
      if (Dot == String::npos) break;
      Start = Dot + 1;
    }
    for (size_t I = 0; I + 1 < Parts.size(); ++I) {
      PPropInfo P = GetPropInfo(Instance, Parts[I]);
      if (!P) NotFound();
      TObject* Sub = (P->PropType->Kind == tkClass && P->GetObj) ? P->GetObj(Instance) : nullptr;
      auto* SubComp = dynamic_cast<TComponent*>(Sub);
      if (!dynamic_cast<TPersistent*>(Sub) || (SubComp && !IsSubComponent(Instance, P, SubComp)))
        SyntaxError(Line, "Error reading " + Context + ": Invalid property path");
      Instance = Sub;
    }
    Expect('=');
    // A path ending in .Strings on a strings object takes the parenthesised list written by
    // WriteStrings. A bare Strings directly on the component goes through GetPropInfo instead.
    if (auto* List = dynamic_cast<TStrings*>(Instance);
        List && Parts.size() > 1 && SameIdent(Parts.back(), "Strings")) {
      TValue V = ReadValue(Context);
      if (V.Kind != TValue::TKind::List) InvalidValue(Line, Context);
      AssignStrings(List, V, Undoable, Line, Context);
      return;
    }
    PPropInfo P = GetPropInfo(Instance, Parts.back());
    if (!P) NotFound();
    TValue V = ReadValue(Context);
    // Type checks and undo recording happen inside Assign; this only supplies the resolved holder
    // object.
    Assign(C, Instance, P, V, Undoable, Line, Context);
  }

  void Expect(char C) {
    TToken T = Next();
    if (!IsSymbol(T, C)) SyntaxError(T.Line, "'" + String(1, C) + "' expected");
  }

  [[noreturn]] static void InvalidValue(int Line, const String& Context) {
    SyntaxError(Line, "Error reading " + Context + ": Invalid property value");
  }

  // Does nothing for components created in this read, because Rollback deletes them rather than
  // restoring their values.
  void Remember(TObject* Instance, PPropInfo P, bool Undoable) {
    if (!Undoable) return;
    TUndo U;
    U.Instance = Instance;
    U.Prop = P;
    if (P->GetOrd) U.Ord = P->GetOrd(Instance);
    if (P->GetFloat) U.Float = P->GetFloat(Instance);
    if (P->GetStr) U.Str = P->GetStr(Instance);
    if (P->GetObj) U.Obj = P->GetObj(Instance);
    if (P->GetMethod) U.Method = P->GetMethod(Instance);
    // The handler name is kept along with the method value, so a rollback restores what the writer
    // would later emit.
    if (auto* C = dynamic_cast<TComponent*>(Instance); C && P->PropType->Kind == tkMethod)
      U.HandlerName = C->GetEventHandlerName(P->Name);
    FUndo.push_back(std::move(U));
  }

  // The old items are copied before the list is cleared. EndUpdate is called on both paths, so
  // BeginUpdate stays balanced even when Add throws.
  void AssignStrings(TStrings* List, const TValue& V, bool Undoable, int Line, const String& Context) {
    if (Undoable) {
      TUndo U;
      U.List = List;
      U.Saved = std::make_shared<TStringList>();
      U.Saved->Assign(List);
      FUndo.push_back(std::move(U));
    }
    Guard(Line, Context, [&] {
      List->BeginUpdate();
      try {
        List->Clear();
        for (const String& S : V.Items) List->Add(S);
      } catch (...) {
        List->EndUpdate();
        throw;
      }
      List->EndUpdate();
    });
  }

  // Text starting with $ is parsed as unsigned hex and then cast, so $FFFFFFFFFFFFFFFF yields -1.
  // Decimal text must fit int64 and may start with a minus. Any trailing character makes it fail.
  static bool ParseInt(const String& Text, int64_t& Out) {
    const char* B = Text.data();
    const char* E = B + Text.size();
    int Base = 10;
    if (!Text.empty() && Text[0] == '$') {
      ++B;
      Base = 16;
      uint64_t U;
      auto R = std::from_chars(B, E, U, Base);
      if (R.ec != std::errc() || R.ptr != E) return false;
      Out = static_cast<int64_t>(U);
      return true;
    }
    auto R = std::from_chars(B, E, Out, Base);
    return R.ec == std::errc() && R.ptr == E;
  }

  template <class F>
  static bool ParseFloatAs(const String& Text, Extended& Out) {
    F V;
    auto R = std::from_chars(Text.data(), Text.data() + Text.size(), V);
    if (R.ec != std::errc() || R.ptr != Text.data() + Text.size()) return false;
    Out = static_cast<Extended>(V);
    return true;
  }

  // The identifiers INF, -INF and NAN give the special values. A $ hex integer is accepted as a
  // whole number, and any other non-numeric value fails.
  static bool ParseFloat(const TValue& V, TFloatType Type, Extended& Out) {
    if (V.Kind == TValue::TKind::Ident) {
      if (SameIdent(V.Text, "INF"))
        Out = std::numeric_limits<Extended>::infinity();
      else if (SameIdent(V.Text, "-INF"))
        Out = -std::numeric_limits<Extended>::infinity();
      else if (SameIdent(V.Text, "NAN"))
        Out = std::numeric_limits<Extended>::quiet_NaN();
      else
        return false;
      return true;
    }
    if (V.Kind != TValue::TKind::Integer && V.Kind != TValue::TKind::Float) return false;
    if (V.Text[0] == '$') {
      int64_t I;
      if (!ParseInt(V.Text, I)) return false;
      Out = static_cast<Extended>(I);
      return true;
    }
    // Parsed in the property's own precision, so a Double reads back without double rounding.
    switch (Type) {
    case ftSingle:
      return ParseFloatAs<float>(V.Text, Out);
    case ftDouble:
      return ParseFloatAs<double>(V.Text, Out);
    default:
      return ParseFloatAs<long double>(V.Text, Out);
    }
  }

  // Each kind checks the value's form and range before Remember and the setter run, so a rejected
  // value leaves nothing to undo.
  void Assign(TComponent* C, TObject* Instance, PPropInfo P, const TValue& V, bool Undoable, int Line,
              const String& Context) {
    PTypeInfo T = P->PropType;
    auto ReadOnly = [&] {
      SyntaxError(Line, "Error reading " + Context + ": Property " + P->Name + " is read-only");
    };
    switch (T->Kind) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet: {
      if (!P->SetOrd) ReadOnly();
      int64_t Value = 0;
      bool Ok = false;
      if (T->Kind == tkEnumeration) {
        // A negative result from EnumValue counts as an unknown name.
        Ok = V.Kind == TValue::TKind::Ident && (Value = T->EnumValue(V.Text)) >= 0;
      } else if (T->Kind == tkSet) {
        Ok = V.Kind == TValue::TKind::Set && T->CompType;
        // Each element name sets its bit, and ordinals past 63 fail. For example, [B, D] with
        // ordinals 1 and 3 gives 10.
        for (size_t I = 0; Ok && I < V.Items.size(); ++I) {
          int64_t E = T->CompType->EnumValue(V.Items[I]);
          Ok = E >= 0 && E < 64;
          if (Ok) Value |= int64_t(1) << E;
        }
      } else if (T->Kind == tkChar || T->Kind == tkWChar) {
        if (V.Kind == TValue::TKind::String) {
          Ok = V.Text.size() == 1;
          if (Ok) Value = static_cast<unsigned char>(V.Text[0]);
        } else if (V.Kind == TValue::TKind::Integer) {
          // A character may also be given as a plain number from 0 to 255.
          Ok = ParseInt(V.Text, Value) && Value >= 0 && Value <= 255;
        }
      } else if (V.Kind == TValue::TKind::Integer) {
        // MinValue above MaxValue is treated as having no range. Int64 values are never
        // range-checked.
        Ok = ParseInt(V.Text, Value) && (T->Kind == tkInt64 || T->MinValue > T->MaxValue ||
                                         (Value >= T->MinValue && Value <= T->MaxValue));
      } else if (V.Kind == TValue::TKind::Ident && T->IdentToInt) {
        // Identifiers for integer properties go through the type's IdentToInt, which must accept
        // the name.
        Ok = T->IdentToInt(V.Text, Value);
      }
      if (!Ok) InvalidValue(Line, Context);
      Remember(Instance, P, Undoable);
      Guard(Line, Context, [&] { P->SetOrd(Instance, Value); });
      return;
    }
    case tkFloat: {
      if (!P->SetFloat) ReadOnly();
      Extended Value = 0;
      if (!ParseFloat(V, T->FloatType, Value)) InvalidValue(Line, Context);
      Remember(Instance, P, Undoable);
      Guard(Line, Context, [&] { P->SetFloat(Instance, Value); });
      return;
    }
    case tkString:
    case tkLString:
    case tkWString:
      if (!P->SetStr) ReadOnly();
      if (V.Kind != TValue::TKind::String) InvalidValue(Line, Context);
      Remember(Instance, P, Undoable);
      Guard(Line, Context, [&] { P->SetStr(Instance, V.Text); });
      return;
    case tkClass:
      if (!P->SetObj) ReadOnly();
      if (V.Kind != TValue::TKind::Ident) InvalidValue(Line, Context);
      if (SameIdent(V.Text, "nil")) {
        Remember(Instance, P, Undoable);
        Guard(Line, Context, [&] { P->SetObj(Instance, nullptr); });
      } else {
        // Resolved once the whole file is read: the component may be defined further down.
        FFixups.push_back({Instance, P, V.Text, Context, Line, Undoable});
      }
      return;
    case tkMethod: {
      if (!P->SetMethod) ReadOnly();
      // Handler names are plain identifiers that the root looks up; a dotted name is rejected.
      if (V.Kind != TValue::TKind::Ident || V.Text.find('.') != String::npos) InvalidValue(Line, Context);
      auto* Comp = dynamic_cast<TComponent*>(Instance);
      Remember(Instance, P, Undoable);
      // nil clears the method when ClearMethod exists, and the stored handler name becomes empty
      // so the writer omits the event.
      if (SameIdent(V.Text, "nil")) {
        if (P->ClearMethod) P->ClearMethod(Instance);
        if (Comp) Comp->SetEventHandlerName(P->Name, "");
        return;
      }
      const std::any* Handler = FRoot->FindHandler(V.Text);
      if (!Handler)
        SyntaxError(Line, "Error reading " + Context + ": Event handler " + V.Text + " not found");
      // SetMethod returns false when the found handler does not fit the event's type.
      if (!P->SetMethod(Instance, *Handler))
        SyntaxError(Line, "Error reading " + Context + ": Event handler " + V.Text + " is not a " + T->Name);
      if (Comp) Comp->SetEventHandlerName(P->Name, V.Text);
      return;
    }
    default:
      InvalidValue(Line, Context);
    }
    (void)C;
  }

  // The root answers both to its current name and to the name in the file header; the two differ
  // when the root kept its own name.
  bool IsRootName(const String& Name) const {
    return SameIdent(Name, FRoot->GetName()) || (!FRootFileName.empty() && SameIdent(Name, FRootFileName));
  }

  // A plain name is the root, a component the root owns, or one from the global finder. A dotted
  // name starts at the root or a global component and looks up each next part with FindComponent;
  // a missing step yields null.
  TComponent* Resolve(const String& Ref) const {
    size_t Dot = Ref.find('.');
    if (Dot == String::npos) {
      if (IsRootName(Ref)) return FRoot;
      if (TComponent* C = FRoot->FindComponent(Ref)) return C;
      return FindGlobalComponent(Ref);
    }
    String Head = Ref.substr(0, Dot);
    TComponent* Owner = IsRootName(Head) ? FRoot : FindGlobalComponent(Head);
    // Deeper paths (Form2.Frame1.Button1) walk down the ownership tree.
    size_t Start = Dot + 1;
    while (Owner) {
      size_t Next = Ref.find('.', Start);
      TComponent* C =
          Owner->FindComponent(Ref.substr(Start, Next == String::npos ? String::npos : Next - Start));
      if (Next == String::npos) return C;
      Owner = C;
      Start = Next + 1;
    }
    return nullptr;
  }

  // Runs in file order after parsing, so references may name components defined further down the
  // file.
  void ResolveFixups() {
    for (const TFixup& F : FFixups) {
      TComponent* Target = Resolve(F.Ref);
      if (!Target) SyntaxError(F.Line, "Error reading " + F.Context + ": Component " + F.Ref + " not found");
      Remember(F.Instance, F.Prop, F.Undoable);
      Guard(F.Line, F.Context, [&] { F.Prop->SetObj(F.Instance, Target); });
    }
  }

  // Undo entries are replayed newest first, so a property set twice ends at its value from before
  // the read.
  void Rollback(bool RootWasLoading) {
    for (auto It = FUndo.rbegin(); It != FUndo.rend(); ++It) {
      try {
        const TUndo& U = *It;
        if (U.List) {
          U.List->Assign(U.Saved.get());
          continue;
        }
        PPropInfo P = U.Prop;
        // Ordinal kinds fall to default and get their integer back through SetOrd.
        switch (P->PropType->Kind) {
        case tkFloat:
          P->SetFloat(U.Instance, U.Float);
          break;
        case tkString:
        case tkLString:
        case tkWString:
          P->SetStr(U.Instance, U.Str);
          break;
        case tkClass:
          P->SetObj(U.Instance, U.Obj);
          break;
        case tkMethod:
          // A method value captured as empty is cleared rather than set.
          if (U.Method.has_value())
            P->SetMethod(U.Instance, U.Method);
          else if (P->ClearMethod)
            P->ClearMethod(U.Instance);
          if (auto* C = dynamic_cast<TComponent*>(U.Instance)) C->SetEventHandlerName(P->Name, U.HandlerName);
          break;
        default:
          P->SetOrd(U.Instance, U.Ord);
          break;
        }
      } catch (...) {
        // Putting back an old value must not hide the error that stopped the read.
      }
    }
    // Newest first: a component created later may sit inside one created earlier. A component
    // that an earlier deletion already took with it is no longer owned by the root.
    for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It) {
      TComponent* C = *It;
      bool StillThere = false;
      // Only components the root still lists are deleted; this also skips one that an earlier
      // delete already took with it.
      for (int I = 0; I < FRoot->GetComponentCount(); ++I)
        if (FRoot->GetComponents(I) == C) StillThere = true;
      if (StillThere) delete C;
    }
    // Reused components that were not loading before the read are taken out of the loading state.
    for (auto& [C, WasLoading] : FExistingWasLoading)
      if (!WasLoading) C->CancelLoading();
    if (FRenamedRoot) {
      try {
        // Errors here are swallowed so that the original read error stays the one rethrown.
        FRoot->SetName(FRootOldName);
      } catch (...) {}
    }
    if (!RootWasLoading) FRoot->CancelLoading();
  }

  TComponent* FRoot;
  TLexer FLexer;
  TToken FPeek;
  bool FHasPeek = false;
  String FRootFileName;
  String FRootOldName;
  bool FRenamedRoot = false;
  // Root first, then children in file order; this is the order of the EndReading and Loaded calls.
  std::vector<TComponent*> FLoaded;
  std::vector<TComponent*> FCreated;
  std::vector<std::pair<TComponent*, bool>> FExistingWasLoading;
  std::vector<TFixup> FFixups;
  std::vector<TUndo> FUndo;
};

// A function-local static is built on first use. One mutex guards both the global finder and the
// resource map.
std::mutex& RegistryMutex() {
  static std::mutex M;
  return M;
}

TFindGlobalComponent& GlobalFinder() {
  static TFindGlobalComponent Finder;
  return Finder;
}

std::unordered_map<String, String>& Resources() {
  static std::unordered_map<String, String> Map;
  return Map;
}

} // namespace

String WriteComponentText(TComponent* Root) {
  if (!Root) throw EWriteError("No component to write");
  return TTextWriter(Root).Run();
}

void ReadComponentText(TComponent* Root, const String& Text) {
  if (!Root) throw EReadError("No component to read into");
  TTextReader(Root, Text).Run();
}

// Swaps in the new finder and returns the previous one so that a caller can put it back.
TFindGlobalComponent SetFindGlobalComponent(TFindGlobalComponent Finder) {
  std::lock_guard Lock(RegistryMutex());
  TFindGlobalComponent Old = std::move(GlobalFinder());
  GlobalFinder() = std::move(Finder);
  return Old;
}

// The finder is copied under the lock and called after the lock is released, so a finder that
// calls into this registry does not deadlock on the non-recursive mutex.
TComponent* FindGlobalComponent(const String& Name) {
  TFindGlobalComponent Finder;
  {
    std::lock_guard Lock(RegistryMutex());
    Finder = GlobalFinder();
  }
  return Finder ? Finder(Name) : nullptr;
}

void RegisterFormResource(const String& ResName, const String& Text) {
  std::lock_guard Lock(RegistryMutex());
  // A name registered again replaces the earlier text; names differing only in ASCII case share
  // one entry.
  Resources()[LowerAscii(ResName)] = Text;
}

void UnRegisterFormResource(const String& ResName) {
  std::lock_guard Lock(RegistryMutex());
  Resources().erase(LowerAscii(ResName));
}

// The text is copied out while the lock is held, so a concurrent unregister cannot affect the
// caller's copy.
bool FindFormResource(const String& ResName, String& Text) {
  std::lock_guard Lock(RegistryMutex());
  auto It = Resources().find(LowerAscii(ResName));
  if (It == Resources().end()) return false;
  Text = It->second;
  return true;
}

void ReadComponentResource(TComponent* Root, const String& ResName) {
  String Text;
  if (!FindFormResource(ResName, Text)) throw EResNotFound("Resource " + ResName + " not found");
  ReadComponentText(Root, Text);
}

// Uses the resource registered under the root's class name, so each form class looks up its own
// text.
void ReadComponentResource(TComponent* Root) {
  if (!Root) throw EReadError("No component to read into");
  ReadComponentResource(Root, Root->ClassName());
}

} // namespace vcl
