/*
 * Checks that components are written to form text and read back from it. The test-only classes
 * cover the shapes the filer meets: TItem has a property of each kind, TBox nests its children
 * through the parent hook, TPair exposes an owned part as a sub-object, TLabelLike carries a real
 * font, and TTestForm serves as the root, offering named handlers and choosing which components
 * are written at the top level. Most tests build or read a form, write it with WriteComponentText,
 * and then read that text into a fresh root with ReadBack. ReadBack also requires that writing the
 * new root again gives the identical text.
 */
#include "vcl/vcl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vcl;

namespace st {

// TSize is stored in a uint8_t and is written by its identifiers. TSizes is a set over it and is
// written as a bracketed list of those identifiers.
VCL_ENUM(TSize, uint8_t, szNone, szSmall, szLarge)
VCL_SET_TYPEINFO(TSizes, TSize)

std::vector<String>& LoadedLog() {
  // The log is a function-local static, so every component's Loaded appends to the same vector.
  // SetUp clears it, so within one test the log holds the order of the Loaded calls from the reads
  // that test makes.
  static std::vector<String> Log;
  return Log;
}

// An integer type whose well-known values have names, as colours do.
PTypeInfo TintType() {
  // Only these three values have names. Any other value, such as 12345 below, is written as a
  // plain number, and a plain number is read back just as well.
  static const std::pair<const char*, int64_t> Names[] = {
      {"tnRed", 0xFF}, {"tnBlue", 0xFF0000}, {"tnNone", -1}};
  static const TTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "TTint";
    T.Kind = tkInteger;
    T.MinValue = INT32_MIN;
    T.MaxValue = INT32_MAX;
    // Identifiers are matched with SameIdent, so the reader takes TNBLUE as well as tnBlue.
    T.IdentToInt = [](const String& Ident, int64_t& V) {
      for (auto& [N, Val] : Names) {
        if (!SameIdent(N, Ident)) continue;
        V = Val;
        return true;
      }
      return false;
    };
    // Conversion back looks for an exact value, so 0xFF is written as tnRed and -1 as tnNone.
    T.IntToIdent = [](int64_t V, String& Ident) {
      for (auto& [N, Val] : Names) {
        if (Val != V) continue;
        Ident = N;
        return true;
      }
      return false;
    };
    return T;
  }();
  return &Info;
}

// A sub-object with published properties, as a font is.
class TStyle : public TPersistent {
  VCL_DECLARE_CLASS(TStyle, TPersistent)
public:
  int32_t GetTint() const { return FTint; }
  void SetTint(int32_t V) { FTint = V; }
  int32_t GetSize() const { return FSize; }
  void SetSize(int32_t V) { FSize = V; }
  // TItem::SetStyle copies through this method, so an item keeps its own TStyle object and only
  // the two fields change. Any source that is not a TStyle is passed to the base class.
  void Assign(const TPersistent* Source) override {
    if (auto* S = dynamic_cast<const TStyle*>(Source)) {
      FTint = S->FTint;
      FSize = S->FSize;
    } else {
      inherited::Assign(Source);
    }
  }

private:
  int32_t FTint = -1;
  int32_t FSize = 8;
};

VCL_IMPLEMENT_CLASS(TStyle, false) {
  // The defaults match the field initialisers (-1 and 8), so an untouched style writes nothing. A
  // changed field appears as a dotted line, such as Style.Tint or Style.Size.
  P.Property("Tint", &TStyle::GetTint, &TStyle::SetTint, TintType()).Default(-1);
  P.Property("Size", &TStyle::GetSize, &TStyle::SetSize).Default(8);
}

// TItem refers to TBox through ParentBox before TBox is defined, so this forward declaration is
// needed.
class TBox;

// A component with a property of every kind the form files carry.
class TItem : public TComponent {
  VCL_DECLARE_CLASS(TItem, TComponent)
public:
  explicit TItem(TComponent* AOwner) : TComponent(AOwner) {}
  ~TItem() override;

  int32_t GetCount() const { return FCount; }
  void SetCount(int32_t V) {
    // Each call records whether both csLoading and csReading were set at that moment. This lets a
    // test prove that the reader calls the setter while the read is still in progress, and count
    // how many times it does so.
    LoadingSeen.push_back(IsLoading() && GetComponentState().Contains(csReading));
    FCount = V;
  }
  int64_t GetBig() const { return FBig; }
  void SetBig(int64_t V) { FBig = V; }
  uint32_t GetMask() const { return FMask; }
  void SetMask(uint32_t V) { FMask = V; }
  bool GetFlag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  TSize GetSize() const { return FSize; }
  void SetSize(TSize V) { FSize = V; }
  TSizes GetSizes() const { return FSizes; }
  void SetSizes(TSizes V) { FSizes = V; }
  char GetLetter() const { return FLetter; }
  void SetLetter(char V) { FLetter = V; }
  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& V) {
    // This setter throws on one value so that a failing setter can be tested. The reader must
    // report the failure with its line number and undo what it has already assigned.
    if (V == "boom") throw EConvertError("Caption refused");
    FCaption = V;
  }
  long double GetRatio() const { return FRatio; }
  void SetRatio(long double V) { FRatio = V; }
  double GetScale() const { return FScale; }
  void SetScale(double V) { FScale = V; }
  float GetSpeed() const { return FSpeed; }
  void SetSpeed(float V) { FSpeed = V; }
  Currency GetAmount() const { return FAmount; }
  void SetAmount(Currency V) { FAmount = V; }
  double GetWhen() const { return FWhen; }
  void SetWhen(double V) { FWhen = V; }
  int32_t GetTint() const { return FTint; }
  void SetTint(int32_t V) { FTint = V; }
  int32_t GetHidden() const { return FHidden; }
  void SetHidden(int32_t V) { FHidden = V; }
  TStyle* GetStyle() const { return FStyle.get(); }
  void SetStyle(TStyle* V) { FStyle->Assign(V); }
  TStrings* GetLines() const { return FLines.get(); }
  void SetLines(TStrings* V) { FLines->Assign(V); }
  TComponent* GetPeer() const { return FPeer; }
  // The early return stops the free notification from being registered twice for the same peer.
  // The old peer is unregistered before the new one is registered, so Notification only ever has
  // to clear the current peer.
  void SetPeer(TComponent* V) {
    if (V == FPeer) return;
    if (FPeer) FPeer->RemoveFreeNotification(this);
    FPeer = V;
    if (FPeer) FPeer->FreeNotification(this);
  }
  // There is no setter, so Version is published read-only. Reading a value for it fails with
  // "Property Version is read-only".
  String GetVersion() const { return "1.0"; }

  TNotifyEvent FOnChange;
  TNotifyEvent FOnClick;
  // There is one entry for each SetCount call. A component read with a single Count line therefore
  // ends with exactly {true}.
  std::vector<bool> LoadingSeen;
  bool LoadingInLoaded = false;

  TBox* ParentBox = nullptr;
  // HasParent is true only while the item sits in a box. TTestForm::GetChildren relies on this to
  // leave boxed items out of the top level.
  bool HasParent() const override { return ParentBox != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

protected:
  void Loaded() override {
    // When Loaded runs, the reader has already cleared csReading but csLoading is still set. This
    // flag records that order.
    LoadingInLoaded = IsLoading() && !GetComponentState().Contains(csReading);
    inherited::Loaded();
    LoadedLog().push_back(GetName());
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    // The base class handles the notification first. Then FPeer is cleared if the peer is being
    // destroyed, so GetPeer never returns a dangling pointer.
    if (Operation == opRemove && AComponent == FPeer) FPeer = nullptr;
  }

private:
  int32_t FCount = 0;
  int64_t FBig = 0;
  uint32_t FMask = 0;
  bool FFlag = false;
  TSize FSize = szNone;
  TSizes FSizes;
  char FLetter = 'a';
  String FCaption;
  long double FRatio = 0;
  double FScale = 1;
  float FSpeed = 0;
  Currency FAmount;
  double FWhen = 0;
  int32_t FTint = -1;
  int32_t FHidden = 0;
  // The style and the string list are owned by the item and live as long as it does. The property
  // setters copy into them and never replace them.
  std::unique_ptr<TStyle> FStyle = std::make_unique<TStyle>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  TComponent* FPeer = nullptr;
};

VCL_IMPLEMENT_CLASS(TItem, true) {
  // Each default equals the field's initial value, so a new item writes only the Hidden line.
  // Item3 in the first test shows this.
  P.Property("Count", &TItem::GetCount, &TItem::SetCount).Default(0);
  P.Property("Big", &TItem::GetBig, &TItem::SetBig).Default(0);
  P.Property("Mask", &TItem::GetMask, &TItem::SetMask).Default(0);
  P.Property("Flag", &TItem::GetFlag, &TItem::SetFlag).Default(false);
  P.Property("Size", &TItem::GetSize, &TItem::SetSize).Default(szNone);
  P.Property("Sizes", &TItem::GetSizes, &TItem::SetSizes).Default(0);
  P.Property("Letter", &TItem::GetLetter, &TItem::SetLetter).Default('a');
  P.Property("Caption", &TItem::GetCaption, &TItem::SetCaption).DefaultStr("");
  P.Property("Ratio", &TItem::GetRatio, &TItem::SetRatio).DefaultFloat(0);
  P.Property("Scale", &TItem::GetScale, &TItem::SetScale).DefaultFloat(1);
  P.Property("Speed", &TItem::GetSpeed, &TItem::SetSpeed).DefaultFloat(0);
  P.Property("Amount", &TItem::GetAmount, &TItem::SetAmount).DefaultFloat(0);
  P.Property("When", &TItem::GetWhen, &TItem::SetWhen, TypeInfos::TDateTime()).DefaultFloat(0);
  P.Property("Tint", &TItem::GetTint, &TItem::SetTint, TintType()).Default(-1);
  // Stored only while Count is not 7; no default, so written whenever stored.
  P.Property("Hidden", &TItem::GetHidden, &TItem::SetHidden).Stored([](const TObject* O) {
    return static_cast<const TItem*>(O)->GetCount() != 7;
  });
  // Style, Lines and Peer have no default. A style or string list that is left unchanged writes
  // nothing, and a null Peer is not written, as Item3's output shows.
  P.Property("Style", &TItem::GetStyle, &TItem::SetStyle);
  P.Property("Lines", &TItem::GetLines, &TItem::SetLines);
  P.Property("Peer", &TItem::GetPeer, &TItem::SetPeer);
  // With a getter only, Version can be written but never assigned by the reader.
  P.Property("Version", &TItem::GetVersion);
  // An event is written only when a handler name has been set for it with SetEventHandlerName. A
  // handler assigned in code alone leaves the event out of the text.
  P.Event("OnChange", &TItem::FOnChange);
  P.Event("OnClick", &TItem::FOnClick);
}

// A container: items read inside it become its children, and it writes them nested.
class TBox : public TItem {
  VCL_DECLARE_CLASS(TBox, TItem)
public:
  using TItem::TItem;
  ~TBox() override {
    // The children are detached before the vector is destroyed, so a child destroyed later does
    // not erase itself from a box that no longer exists.
    for (TItem* C : Children) C->ParentBox = nullptr;
  }
  std::vector<TItem*> Children;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    // Only children owned by Root are offered. A boxed item owned by some other component is
    // therefore not written inside this box.
    for (TItem* C : Children)
      if (C->GetOwner() == Root) Proc(C);
  }
};

VCL_IMPLEMENT_CLASS(TBox, true) {}

TItem::~TItem() {
  // An item that is destroyed while it is in a box removes itself, so Children never holds a
  // pointer to a freed item.
  if (ParentBox) std::erase(ParentBox->Children, this);
}

TComponent* TItem::GetParentComponent() const { return ParentBox; }

void TItem::SetParentComponent(TComponent* Value) {
  // Any value that is not a TBox casts to null and simply detaches the item. The reader calls this
  // for each object nested inside a box, and the item is appended to that box's Children.
  auto* Box = dynamic_cast<TBox*>(Value);
  if (Box == ParentBox) return;
  if (ParentBox) std::erase(ParentBox->Children, this);
  ParentBox = Box;
  if (Box) Box->Children.push_back(this);
}

// A composite: its part is owned by it and published read-only, so it streams as a sub-object.
class TPair : public TComponent {
  VCL_DECLARE_CLASS(TPair, TComponent)
public:
  // The part is created and named in the constructor and is owned by the pair. When a pair is
  // read, its part already exists, so the Part.* lines are read into it rather than creating a new
  // component.
  explicit TPair(TComponent* AOwner) : TComponent(AOwner), FPart(new TItem(this)) { FPart->SetName("Part"); }
  TItem* GetPart() const { return FPart; }

private:
  TItem* FPart;
};

// The Part property has a getter only, so the pair writes it as a sub-object with dotted names
// such as Part.Count, and never as a reference or a separate object.
VCL_IMPLEMENT_CLASS(TPair, true) { P.Property("Part", &TPair::GetPart); }

// A component with a real font, to check the colour names and the font's own stored rules.
class TLabelLike : public TComponent {
  VCL_DECLARE_CLASS(TLabelLike, TComponent)
public:
  using TComponent::TComponent;
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* V) { FFont->Assign(V); }

private:
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

// The Font property has no default. The font's own stored rules decide which of its fields are
// written, and colours are written by name, as in Font.Color = clRed.
VCL_IMPLEMENT_CLASS(TLabelLike, true) { P.Property("Font", &TLabelLike::GetFont, &TLabelLike::SetFont); }

// TTestForm is the root that every test reads into. It supplies the handlers that the reader binds
// events to by name.
class TTestForm : public TComponent {
  VCL_DECLARE_CLASS(TTestForm, TComponent)
public:
  explicit TTestForm(TComponent* AOwner = nullptr) : TComponent(AOwner) {
    // Registered handlers are what "OnChange = ItemChange" resolves against. ItemChange counts its
    // calls and keeps the sender, so a test can see which component fired it.
    RegisterHandler("ItemChange", TNotifyEvent([this](TObject* Sender) {
                      LastSender = Sender;
                      ++Changes;
                    }));
    RegisterHandler("ItemClick", TNotifyEvent([this](TObject*) { ++Clicks; }));
    // This handler has the wrong signature for TNotifyEvent. It exists to produce the "is not a
    // TNotifyEvent" error.
    RegisterHandler("NotAnEvent", std::function<void(int)>([](int) {}));
  }
  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  TItem* GetActiveItem() const { return FActiveItem; }
  // This follows the same pattern as TItem::SetPeer. The free notification lets Notification clear
  // ActiveItem when that item is destroyed, for example when a failed read discards the item.
  void SetActiveItem(TItem* V) {
    if (V == FActiveItem) return;
    if (FActiveItem) FActiveItem->RemoveFreeNotification(this);
    FActiveItem = V;
    if (FActiveItem) FActiveItem->FreeNotification(this);
  }
  TNotifyEvent FOnShow;
  int Changes = 0, Clicks = 0;
  TObject* LastSender = nullptr;
  bool LoadingInLoaded = false;

  // Only items without a parent box are written at the top level.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    // Only components without a parent are offered. Boxed items are left to their box's
    // GetChildren, which writes them nested. Root is not used.
    for (int I = 0; I < GetComponentCount(); ++I)
      if (!GetComponents(I)->HasParent()) Proc(GetComponents(I));
    (void)Root;
  }

protected:
  void Loaded() override {
    // IsLoading is still true here. The StreamingTest fixture below checks this, together with the
    // log order in which the root comes first.
    LoadingInLoaded = IsLoading();
    inherited::Loaded();
    LoadedLog().push_back(GetName());
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FActiveItem) FActiveItem = nullptr;
  }

private:
  String FCaption;
  TItem* FActiveItem = nullptr;
};

VCL_IMPLEMENT_CLASS(TTestForm, false) {
  P.Property("Caption", &TTestForm::GetCaption, &TTestForm::SetCaption).DefaultStr("");
  P.Property("ActiveItem", &TTestForm::GetActiveItem, &TTestForm::SetActiveItem);
  P.Event("OnShow", &TTestForm::FOnShow);
}

} // namespace st

using namespace st;

namespace {

class StreamingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The reader creates objects by class name, so these classes must be registered before any
    // text that names them is read.
    RegisterClasses(
        {TItem::StaticClass(), TBox::StaticClass(), TPair::StaticClass(), TLabelLike::StaticClass()});
    LoadedLog().clear();
  }
  // The hook set by a test captures one of that test's local variables. Clearing it afterwards
  // stops a later read from calling into a destroyed object.
  void TearDown() override { SetFindGlobalComponent(nullptr); }

  TItem* Add(TComponent* Owner, const String& Name, TClass Cls = TItem::StaticClass()) {
    // Components are created through the class factory, the same way the reader creates them. The
    // cast assumes that Cls is TItem or one of its descendants.
    auto* C = static_cast<TItem*>(Cls->Create(Owner));
    C->SetName(Name);
    return C;
  }

  static TItem* Item(TComponent* Root, const String& Name) {
    // Item returns null both when no component has that name and when the component found is not a
    // TItem.
    return dynamic_cast<TItem*>(Root->FindComponent(Name));
  }

  // Reads Text into a fresh form and checks that writing it again gives Text back.
  std::unique_ptr<TTestForm> ReadBack(const String& Text) {
    // A fresh root is used here, not the one the text was written from, so references and handlers
    // must resolve against newly created objects.
    auto Form = std::make_unique<TTestForm>();
    ReadComponentText(Form.get(), Text);
    EXPECT_EQ(WriteComponentText(Form.get()), Text);
    return Form;
  }
};

// The expected text shows each encoding rule. '\t' becomes #9, and the quote in It's is doubled.
// The raw currency -123456 appears as -12.3456, four decimal places. Tint 0xFF becomes tnRed.
// Hidden = 0 is written because it has no default. OnClick is left out because it has no handler
// name. Item2's Count of 7 hides Hidden.
TEST_F(StreamingTest, WritesOnlyStoredNonDefaultValuesInTheClassicLayout) {
  TTestForm Form;
  Form.SetName("Form1");
  Form.SetCaption("Main");
  TItem* A = Add(&Form, "Item1");
  A->SetCount(-5);
  A->SetBig(-9000000000LL);
  A->SetMask(4000000000u);
  A->SetFlag(true);
  A->SetSize(szLarge);
  A->SetSizes({szSmall, szLarge});
  A->SetLetter('\t');
  A->SetCaption("It's");
  A->SetRatio(1.5L);
  A->SetScale(0.125);
  A->SetAmount(Currency::FromRaw(-123456));
  A->SetTint(0xFF);
  A->GetStyle()->SetTint(0xFF0000);
  A->GetLines()->SetCommaText("one,two");
  A->FOnChange = [](TObject*) {};
  A->SetEventHandlerName("OnChange", "ItemChange");
  A->FOnClick = [](TObject*) {}; // bound in code, no name: not written
  TItem* B = Add(&Form, "Item2");
  B->SetCount(7); // hides Hidden
  B->SetTint(12345);
  B->GetStyle()->SetSize(10);
  A->SetPeer(B);
  B->SetPeer(&Form);
  Form.SetActiveItem(B);
  Add(&Form, "Item3"); // all defaults
  const String Expected = "object Form1: TTestForm\n"
                          "  Caption = 'Main'\n"
                          "  ActiveItem = Item2\n"
                          "  object Item1: TItem\n"
                          "    Count = -5\n"
                          "    Big = -9000000000\n"
                          "    Mask = 4000000000\n"
                          "    Flag = True\n"
                          "    Size = szLarge\n"
                          "    Sizes = [szSmall, szLarge]\n"
                          "    Letter = #9\n"
                          "    Caption = 'It''s'\n"
                          "    Ratio = 1.5\n"
                          "    Scale = 0.125\n"
                          "    Amount = -12.3456\n"
                          "    Tint = tnRed\n"
                          "    Hidden = 0\n"
                          "    Style.Tint = tnBlue\n"
                          "    Lines.Strings = (\n"
                          "      'one'\n"
                          "      'two')\n"
                          "    Peer = Item2\n"
                          "    OnChange = ItemChange\n"
                          "  end\n"
                          "  object Item2: TItem\n"
                          "    Count = 7\n"
                          "    Tint = 12345\n"
                          "    Style.Size = 10\n"
                          "    Peer = Form1\n"
                          "  end\n"
                          "  object Item3: TItem\n"
                          "    Hidden = 0\n"
                          "  end\n"
                          "end\n";
  EXPECT_EQ(WriteComponentText(&Form), Expected);

  // ReadBack also checks that writing the read form gives Expected again. The asserts below then
  // check the values that are easiest to get wrong, such as the unsigned mask above the int32
  // range and references that point forward.
  auto Back = ReadBack(Expected);
  EXPECT_EQ(Back->GetName(), "Form1");
  TItem* A2 = Item(Back.get(), "Item1");
  ASSERT_NE(A2, nullptr);
  EXPECT_EQ(A2->GetMask(), 4000000000u);
  EXPECT_EQ(A2->GetSizes(), (TSizes{szSmall, szLarge}));
  EXPECT_EQ(A2->GetLetter(), '\t');
  EXPECT_EQ(A2->GetAmount().Value, -123456);
  EXPECT_EQ(A2->GetStyle()->GetTint(), 0xFF0000);
  EXPECT_EQ(A2->GetLines()->GetCommaText(), "one,two");
  EXPECT_EQ(A2->GetPeer(), Item(Back.get(), "Item2"));
  EXPECT_EQ(Back->GetActiveItem(), Item(Back.get(), "Item2"));
  EXPECT_EQ(Item(Back.get(), "Item2")->GetPeer(), Back.get());
}

TEST_F(StreamingTest, ReferencesResolveForwardBackwardAndAcrossRoots) {
  TTestForm Other;
  Other.SetName("Other");
  TItem* Far = Add(&Other, "Far");
  // The lookup resolves only the name Other. A qualified reference such as Other.Far is then
  // looked up among Other's components.
  SetFindGlobalComponent(
      [&](const String& Name) -> TComponent* { return SameIdent(Name, "Other") ? &Other : nullptr; });
  // Item1 refers to Item2, and ActiveItem refers to Item3, before either has been read. References
  // therefore have to be resolved once all objects exist, not when their line is read.
  auto Form = ReadBack("object Form1: TTestForm\n"
                       "  ActiveItem = Item3\n"
                       "  object Item1: TItem\n"
                       "    Hidden = 0\n"
                       "    Peer = Item2\n"
                       "  end\n"
                       "  object Item2: TItem\n"
                       "    Hidden = 0\n"
                       "    Peer = Other.Far\n"
                       "  end\n"
                       "  object Item3: TItem\n"
                       "    Hidden = 0\n"
                       "    Peer = Item1\n"
                       "  end\n"
                       "end\n");
  EXPECT_EQ(Item(Form.get(), "Item1")->GetPeer(), Item(Form.get(), "Item2"));
  EXPECT_EQ(Item(Form.get(), "Item2")->GetPeer(), Far);
  EXPECT_EQ(Item(Form.get(), "Item3")->GetPeer(), Item(Form.get(), "Item1"));
  EXPECT_EQ(Form->GetActiveItem(), Item(Form.get(), "Item3"));

  // The root's own name qualifies its components too; nil clears a reference.
  auto Again = std::make_unique<TTestForm>();
  // Form1.B is qualified by the name the root takes from this text, and it resolves to B in this
  // same root. Writing nil leaves B's Peer null.
  ReadComponentText(Again.get(), "object Form1: TTestForm\n"
                                 "  object A: TItem\n    Peer = Form1.B\n  end\n"
                                 "  object B: TItem\n    Peer = nil\n  end\nend\n");
  EXPECT_EQ(Item(Again.get(), "A")->GetPeer(), Item(Again.get(), "B"));
  EXPECT_EQ(Item(Again.get(), "B")->GetPeer(), nullptr);
}

TEST_F(StreamingTest, EventsAreBoundByHandlerName) {
  // The handler names are looked up among the root's registered handlers. Calling the item's
  // events then runs the root's lambdas, which update Changes, LastSender and Clicks.
  auto Form = ReadBack("object Form1: TTestForm\n"
                       "  object Item1: TItem\n"
                       "    Hidden = 0\n"
                       "    OnChange = ItemChange\n"
                       "    OnClick = ItemClick\n"
                       "  end\n"
                       "end\n");
  TItem* A = Item(Form.get(), "Item1");
  ASSERT_TRUE(A->FOnChange && A->FOnClick);
  A->FOnChange(A);
  A->FOnClick(A);
  EXPECT_EQ(Form->Changes, 1);
  EXPECT_EQ(Form->LastSender, A);
  EXPECT_EQ(Form->Clicks, 1);
  EXPECT_EQ(A->GetEventHandlerName("OnClick"), "ItemClick");
}

TEST_F(StreamingTest, LoadingStateDuringReadAndLoadedOnEveryComponentRootFirst) {
  TTestForm Form;
  ReadComponentText(&Form, "object Form1: TTestForm\n"
                           "  object B: TItem\n    Count = 1\n  end\n"
                           "  object A: TItem\n    Count = 2\n  end\n"
                           "end\n");
  // Loaded runs on the root first and then on the components in the order they were read, B before
  // A, not sorted by name.
  EXPECT_EQ(LoadedLog(), (std::vector<String>{"Form1", "B", "A"}));
  EXPECT_TRUE(Form.LoadingInLoaded);
  for (const char* Name : {"A", "B"}) {
    TItem* I = Item(&Form, Name);
    EXPECT_EQ(I->LoadingSeen, std::vector<bool>{true}) << Name;
    // LoadingSeen equals {true}, which shows that SetCount ran exactly once while csReading was
    // set. Once the read has returned, both flags are clear on every component.
    EXPECT_TRUE(I->LoadingInLoaded) << Name; // csLoading still set, csReading already cleared
    EXPECT_FALSE(I->IsLoading());
    EXPECT_FALSE(I->GetComponentState().Contains(csReading));
  }
  EXPECT_FALSE(Form.IsLoading());
  EXPECT_FALSE(Form.GetComponentState().Contains(csReading));
}

TEST_F(StreamingTest, ChildrenFollowTheParentHook) {
  TTestForm Form;
  Form.SetName("Form1");
  auto* Box = static_cast<TBox*>(Add(&Form, "Box1", TBox::StaticClass()));
  TItem* Inner = Add(&Form, "Inner");
  // Inner stays owned by the form but is parented to the box. The writer must therefore nest it
  // inside Box1 and leave it out of the top level.
  Inner->SetParentComponent(Box);
  Add(&Form, "Outer");
  const String Text = WriteComponentText(&Form);
  EXPECT_EQ(Text, "object Form1: TTestForm\n"
                  "  object Box1: TBox\n"
                  "    Hidden = 0\n"
                  "    object Inner: TItem\n"
                  "      Hidden = 0\n"
                  "    end\n"
                  "  end\n"
                  "  object Outer: TItem\n"
                  "    Hidden = 0\n"
                  "  end\n"
                  "end\n");
  auto Back = ReadBack(Text);
  auto* Box2 = dynamic_cast<TBox*>(Back->FindComponent("Box1"));
  ASSERT_NE(Box2, nullptr);
  // On reading, the nested object is attached to its box through SetParentComponent, while its
  // owner is still the root.
  EXPECT_EQ(Box2->Children, std::vector<TItem*>{Item(Back.get(), "Inner")});
  // The fixture gives each test a new 400 by 300 form with one edit at (10,10). This lets tests
  // tell controls that take focus from those that leave it on the edit.
  EXPECT_EQ(Item(Back.get(), "Inner")->GetOwner(), Back.get());
  EXPECT_EQ(Item(Back.get(), "Outer")->ParentBox, nullptr);
}

TEST_F(StreamingTest, PartsOfACompositeStreamWithDottedNames) {
  // The edit is created before any control a test adds, and Show focuses it.
  TTestForm Form;
  Form.SetName("F");
  auto* Pair = static_cast<TPair*>(TPair::StaticClass()->Create(&Form));
  Pair->SetName("Pair1");
  // Every control is owned by the form, so it is destroyed with the form even when it is parented
  // elsewhere. SetBounds runs after SetParent, so the bounds are in the parent's coordinates.
  Pair->GetPart()->SetCount(3);
  const String Text = WriteComponentText(&Form);
  // The part appears only as dotted lines inside Pair1. Part.Hidden = 0 is written because Hidden
  // has no default.
  EXPECT_EQ(Text, "object F: TTestForm\n"
                  "  object Pair1: TPair\n"
                  "    Part.Count = 3\n"
                  "    Part.Hidden = 0\n"
                  "  end\n"
                  "end\n");
  auto Back = ReadBack(Text);
  auto* Pair2 = dynamic_cast<TPair*>(Back->FindComponent("Pair1"));
  ASSERT_NE(Pair2, nullptr);
  EXPECT_EQ(Pair2->GetPart()->GetCount(), 3);
  // The count is 1 because the part is owned by the pair, not by the form. Reading fills the
  // pair's existing part and creates no new component.
  EXPECT_EQ(Back->GetComponentCount(), 1);
}

// At packs client coordinates into the LPARAM that the mouse messages sent through Perform expect.
TEST_F(StreamingTest, FontsWriteColoursByName) {
  TTestForm Form;
  Form.SetName("F");
  auto* Label = static_cast<TLabelLike*>(TLabelLike::StaticClass()->Create(&Form));
  // Speed button events are logged through Perform, which delivers messages to the button
  // directly. The expected order is OnMouseDown, then OnMouseUp, then OnClick. State is bsDown
  // only between press and release.
  Label->SetName("Label1");
  Label->GetFont()->SetColor(clRed);
  Label->GetFont()->SetStyle({fsBold});
  const String Text = WriteComponentText(&Form);
  EXPECT_NE(Text.find("    Font.Color = clRed\n"), String::npos) << Text;
  EXPECT_NE(Text.find("    Font.Style = [fsBold]\n"), String::npos) << Text;
  auto Back = ReadBack(Text);
  auto* Label2 = dynamic_cast<TLabelLike*>(Back->FindComponent("Label1"));
  ASSERT_NE(Label2, nullptr);
  EXPECT_EQ(Label2->GetFont()->GetColor(), clRed);
  EXPECT_TRUE(Label2->GetFont()->GetStyle().Contains(fsBold));
}

TEST_F(StreamingTest, StringsWithQuotesControlAndNonAsciiCharacters) {
  struct Case {
    String Value;
    const char* Encoded;
  };
  // Empty text equals Caption's default, so its line is omitted altogether. Bytes that need a code
  // leave the quotes as #n. A run of printable characters goes back into quotes, as in
  // 'a'#13#10'b'.
  const Case Cases[] = {
      {"", "''"},
      {"It's", "'It''s'"},
      {"''", "''''''"},
      {"a\r\nb", "'a'#13#10'b'"},
      {"\t", "#9"},
      {String("Caf\xE9 \x80") + "5", "'Caf'#233' '#128'5'"},
      {String(1, '\0') + "x", "#0'x'"},
      {"\x7F", "#127"},
  };
  for (const Case& C : Cases) {
    // A disabled speed button logs nothing, not even Down.
    TTestForm Form;
    Form.SetName("F");
    Form.SetCaption(C.Value);
    String Text = WriteComponentText(&Form);
    // An empty value produces no Caption line, so the expected text is just the object and its
    // end.
    String Line = C.Value.empty() ? String() : "  Caption = " + String(C.Encoded) + "\n";
    EXPECT_EQ(Text, "object F: TTestForm\n" + Line + "end\n") << C.Encoded;
    TTestForm Back;
    // The bottom-left pixel of the glyph is olive, so olive becomes the transparent colour. Only
    // the red square inside it should be drawn.
    ReadComponentText(&Back, Text);
    EXPECT_EQ(Back.GetCaption(), C.Value) << C.Encoded;
  }
  // Raw Windows-1252 bytes and hexadecimal codes are accepted too.
  TTestForm Back;
  // Raw bytes inside quotes are taken as they are. The #$ prefix gives a character code in
  // hexadecimal.
  ReadComponentText(&Back, "object F: TTestForm\n  Caption = 'Gr\xFC\xDF'#$41\nend");
  EXPECT_EQ(Back.GetCaption(), "Gr\xFC\xDF"
                               "A");
}

TEST_F(StreamingTest, LongStringsAreSplitWithPlus) {
  TTestForm Form;
  // At converts coordinates on the button into coordinates on the form's surface, by adding the
  // form's border width and the button's offset of (200,10).
  Form.SetName("F");
  String Long;
  // The text is 150 characters long, cycling through the lowercase letters, so it has to be split.
  for (int I = 0; I < 150; ++I) Long += static_cast<char>('a' + I % 26);
  // (22,21) is the last pixel of the 23 by 22 button. A raised face draws its dark shadow there
  // and its highlight at (0,0).
  Form.SetCaption(Long);
  TItem* A = Add(&Form, "A");
  A->GetLines()->Add(Long);
  A->GetLines()->Add("short");
  String Text = WriteComponentText(&Form);
  // The text is split into chunks of 64, 64 and 22 characters. Each chunk except the last ends
  // with " +", and the continuation lines are indented one step further. A split caption starts on
  // the line after "Caption =", and the first string in Lines is split the same way inside the
  // list.
  String P1 = Long.substr(0, 64), P2 = Long.substr(64, 64), P3 = Long.substr(128);
  EXPECT_EQ(Text, "object F: TTestForm\n"
                  "  Caption =\n"
                  "    '" +
                      P1 +
                      "' +\n"
                      "    '" +
                      P2 +
                      "' +\n"
                      "    '" +
                      P3 +
                      "'\n"
                      "  object A: TItem\n"
                      "    Hidden = 0\n"
                      "    Lines.Strings = (\n"
                      "      '" +
                      P1 +
                      "' +\n"
                      "      '" +
                      P2 +
                      "' +\n"
                      "      '" +
                      P3 +
                      "'\n"
                      "      'short')\n"
                      "  end\n"
                      "end\n");
  auto Back = ReadBack(Text);
  EXPECT_EQ(Back->GetCaption(), Long);
  EXPECT_EQ(Item(Back.get(), "A")->GetLines()->Strings(0), Long);
}

TEST_F(StreamingTest, FloatsReadBackExactlyInTheirOwnPrecision) {
  struct Case {
    const char* Prop;
    long double Value;
    const char* Text;
  };
  // Each value is written as the shortest text that reads back to the same value at its own
  // precision. A long double 1/3 needs 20 digits, while the double needs 16. A whole number keeps
  // ".0", very large or small values switch to E notation, and infinities are written as INF or
  // -INF.
  const Case Cases[] = {
      {"Ratio", 1.5L, "1.5"},
      {"Ratio", 0.1L, "0.1"},
      {"Ratio", -2.0L, "-2.0"},
      {"Ratio", 1.0L / 3.0L, "0.33333333333333333334"},
      {"Ratio", 1e300L, "1E300"},
      {"Ratio", 1.5e-7L, "1.5E-7"},
      {"Scale", 0.1, "0.1"}, // a Double: shortest text of the double, not of its long double
      {"Scale", 0.0, "0.0"},
      {"Scale", 1.0 / 3.0, "0.3333333333333333"},
      {"Speed", 0.1f, "0.1"},
      {"Speed", -1234.5f, "-1234.5"},
      {"Amount", 12.3456L, "12.3456"},
      {"Amount", 0.5L, "0.5"},
      {"Amount", -900000000000.0001L, "-900000000000.0001"},
      {"When", 45292.75, "45292.75"},
      {"Ratio", std::numeric_limits<long double>::infinity(), "INF"},
      {"Ratio", -std::numeric_limits<long double>::infinity(), "-INF"},
  };
  for (const Case& C : Cases) {
    TTestForm Form;
    Form.SetName("F");
    TItem* A = Add(&Form, "A");
    SetFloatProp(A, C.Prop, C.Value);
    String Text = WriteComponentText(&Form);
    String Line = String("    ") + C.Prop + " = " + C.Text + "\n";
    EXPECT_NE(Text.find(Line), String::npos) << Text;
    auto Back = ReadBack(Text);
    long double Got = GetFloatProp(Item(Back.get(), "A"), C.Prop);
    long double Want = GetFloatProp(A, C.Prop);
    // The stored bytes are compared, not the values, so text that reads back close to the value
    // but not to the identical value fails.
    EXPECT_EQ(std::memcmp(&Got, &Want, 10), 0) << C.Text; // the same bits, not merely close
  }
  // Integers, hexadecimal numbers and NAN are accepted for floats.
  TTestForm Form;
  ReadComponentText(
      &Form, "object F: TTestForm\n object A: TItem\n  Ratio = 3\n  Scale = $10\n  Speed = NAN\n end\nend");
  EXPECT_EQ(Item(&Form, "A")->GetRatio(), 3.0L);
  EXPECT_EQ(Item(&Form, "A")->GetScale(), 16.0);
  // The runner stands in for ShowModal's loop. It returns mrNone, so the result comes from the
  // clicked button, which sets the form's ModalResult. The previous runner is restored at the end.
  EXPECT_TRUE(std::isnan(Item(&Form, "A")->GetSpeed()));
}

TEST_F(StreamingTest, IdentifiersNumbersAndSetsAreReadByPropertyType) {
  TTestForm Form;
  // Values are interpreted by each property's type. $7F is read as 127, and TRUE, SZSMALL and
  // TNBLUE match case-insensitively. Style.Tint takes the number -2 because that value has no
  // name. Empty brackets and empty parentheses give an empty set and an empty list.
  ReadComponentText(&Form, "object F: TTestForm\n"
                           "  object A: TItem\n"
                           "    Count = $7F\n"
                           "    Flag = TRUE\n"
                           "    Size = SZSMALL\n"
                           "    Sizes = []\n"
                           "    Letter = 'z'\n"
                           "    Tint = TNBLUE\n"
                           "    Style.Tint = -2\n"
                           "    Lines.Strings = ()\n"
                           "  end\n"
                           "end\n");
  TItem* A = Item(&Form, "A");
  EXPECT_EQ(A->GetCount(), 127);
  EXPECT_TRUE(A->GetFlag());
  EXPECT_EQ(A->GetSize(), szSmall);
  EXPECT_TRUE(A->GetSizes().Empty());
  EXPECT_EQ(A->GetLetter(), 'z');
  EXPECT_EQ(A->GetTint(), 0xFF0000);
  EXPECT_EQ(A->GetStyle()->GetTint(), -2);
  EXPECT_EQ(A->GetLines()->Count(), 0);
}

TEST_F(StreamingTest, AComponentTheRootAlreadyOwnsIsReadInto) {
  // Unlike a speed button, a TButton takes focus when clicked, so Space then clicks it again.
  TTestForm Form;
  TItem* Made = Add(&Form, "Made");
  // Made already exists with that name, so the reader fills it in place instead of adding a second
  // component. Made still appears in the Loaded log.
  ReadComponentText(&Form, "object Form1: TTestForm\n  object Made: TItem\n    Count = 4\n  end\nend\n");
  EXPECT_EQ(Form.GetComponentCount(), 1);
  EXPECT_EQ(Made->GetCount(), 4);
  // A release at x=500 falls outside the 75-pixel width. The pressed look is cleared without a
  // click.
  EXPECT_EQ(LoadedLog(), (std::vector<String>{"Form1", "Made"}));
}

// Every error names its line; the read leaves the root as it was.
TEST_F(StreamingTest, ErrorsNameTheLineAndLeaveNothingBehind) {
  // A non-zero ModalResult on the button is copied to the form when the button is clicked.
  struct Case {
    const char* Body; // inserted after line 2 of a form that already sets Caption and creates an item
    const char* Message;
    bool ClassNotFound = false;
  };
  const Case Cases[] = {
      {"  object E: TItem\n    Foo = 1\n  end\n", "Line 4: Error reading E.Foo: Property Foo does not exist"},
      {"  object E: TItem\n    Style.Foo = 1\n  end\n",
       "Line 4: Error reading E.Style.Foo: Property Style.Foo does not exist"},
      {"  object E: TItem\n    Peer.Tag = 1\n  end\n",
       "Line 4: Error reading E.Peer.Tag: Invalid property path"},
      {"  object E: TFoo\n  end\n", "Line 3: Class TFoo not found", true},
      {"  object E: TItem\n    Count = 'x'\n  end\n",
       "Line 4: Error reading E.Count: Invalid property value"},
      {"  object E: TItem\n    Count = 3000000000\n  end\n",
       "Line 4: Error reading E.Count: Invalid property value"},
      {"  object E: TItem\n    Size = szHuge\n  end\n",
       "Line 4: Error reading E.Size: Invalid property value"},
      {"  object E: TItem\n    Sizes = [szSmall, szHuge]\n  end\n",
       "Line 4: Error reading E.Sizes: Invalid property value"},
      {"  object E: TItem\n    Scale = abc\n  end\n",
       "Line 4: Error reading E.Scale: Invalid property value"},
      {"  object E: TItem\n    Letter = 'ab'\n  end\n",
       "Line 4: Error reading E.Letter: Invalid property value"},
      {"  object E: TItem\n    Caption = 'open\n  end\n", "Line 4: Unterminated string"},
      {"  object E: TItem\n    Caption = 'boom'\n  end\n",
       "Line 4: Error reading E.Caption: Caption refused"},
      {"  object E: TItem\n    Version = '2'\n  end\n",
       "Line 4: Error reading E.Version: Property Version is read-only"},
      {"  object E: TItem\n    Peer = Nobody\n  end\n",
       "Line 4: Error reading E.Peer: Component Nobody not found"},
      {"  object E: TItem\n    OnChange = Missing\n  end\n",
       "Line 4: Error reading E.OnChange: Event handler Missing not found"},
      {"  object E: TItem\n    OnChange = NotAnEvent\n  end\n",
       "Line 4: Error reading E.OnChange: Event handler NotAnEvent is not a TNotifyEvent"},
      {"  object E: TItem\n  end\n  object E: TItem\n  end\n",
       "Line 5: Error reading E: A component named E already exists"},
      {"  object E: TItem\n    Count = 1\n", "Line 10: Missing 'end' of object Form1"},
      {"  object E: TItem\n    Count 1\n  end\n", "Line 4: '=' expected"},
      {"  Caption = 'x' ?\n", "Line 3: Invalid character '?'"},
      {"  Caption = #300\n", "Line 3: Invalid character code #300"},
      {"  object E: TItem\n    Lines.Strings = ('a' 1)\n  end\n",
       "Line 4: Error reading E.Lines.Strings: Invalid property value"},
  };
  // Each case is read twice. In pass 1 the error comes after the caption and Kept have been read,
  // so the reader must undo those assignments. Only pass 0 compares the message, because the line
  // numbers change in pass 1.
  for (const Case& C : Cases) {
    TTestForm Form;
    Form.SetName("Form1");
    Form.SetCaption("before");
    TItem* Kept = Add(&Form, "Kept");
    Kept->SetCount(9);
    Kept->GetLines()->Add("old");
    TItem* Gone = nullptr;
    // Kept's original OnClick sets Gone. If the reader left ItemClick bound, calling OnClick would
    // instead leave Gone null and increase Form.Clicks.
    Kept->FOnClick = [&](TObject*) { Gone = Kept; };
    // The & is removed from the displayed caption and marks N as the accelerator.
    const int CountBefore = Form.GetComponentCount();
    String Text = String("object Form1: TTestForm\n  Caption = 'after'\n") + C.Body +
                  "  object Kept: TItem\n    Count = 1\n    Lines.Strings = ('new')\n    OnClick = "
                  "ItemClick\n  end\nend\n";
    // The second pass reads the existing item and the root first, so the error has assignments to undo.
    for (int Pass = 0; Pass < 2; ++Pass) {
      String Input = Text;
      if (Pass == 1)
        Input = String("object Form1: TTestForm\n  Caption = 'after'\n") +
                "  object Kept: TItem\n    Count = 1\n    Lines.Strings = ('new')\n    OnClick = ItemClick\n "
                " end\n" +
                C.Body + "end\n";
      try {
        // Deleting Other sends the label a free notification, which clears FocusControl.
        ReadComponentText(&Form, Input);
        ADD_FAILURE() << "no error for: " << C.Body;
      } catch (const EFilerError& E) {
        if (Pass == 0) { EXPECT_EQ(E.Message(), C.Message); }
        EXPECT_EQ(dynamic_cast<const EClassNotFound*>(&E) != nullptr, C.ClassNotFound) << C.Body;
      }
      EXPECT_EQ(Form.GetComponentCount(), CountBefore) << C.Body;
      // Whatever the case, the form must still hold only Kept, with its old caption, count, lines
      // and handler, and its name. No loading or reading flag may remain set.
      EXPECT_EQ(Form.GetComponents(0), Kept);
      EXPECT_EQ(Form.GetCaption(), "before") << C.Body;
      EXPECT_EQ(Kept->GetCount(), 9) << C.Body;
      EXPECT_EQ(Kept->GetLines()->GetCommaText(), "old") << C.Body;
      ASSERT_TRUE(Kept->FOnClick);
      Kept->FOnClick(Kept);
      // The default bevel is raised: highlight at (0,0), shadow at (99,39), the last pixel of 100
      // by 40, and face colour inside.
      EXPECT_EQ(Gone, Kept) << "the old handler is back: " << C.Body;
      EXPECT_EQ(Form.Clicks, 0);
      EXPECT_FALSE(Form.IsLoading() || Form.GetComponentState().Contains(csReading)) << C.Body;
      EXPECT_FALSE(Kept->IsLoading() || Kept->GetComponentState().Contains(csReading)) << C.Body;
      EXPECT_EQ(Form.GetName(), "Form1");
    }
  }
}

TEST_F(StreamingTest, ErrorsAfterTheExistingComponentsWereReadUndoThem) {
  TTestForm Form;
  TItem* Kept = Add(&Form, "Kept");
  // bsSingle shows up as the WS_BORDER window style, not as painted pixels.
  Kept->SetCount(9);
  const String Text = "object Form1: TTestForm\n"
                      "  Caption = 'after'\n"
                      "  ActiveItem = New\n"
                      "  object Kept: TItem\n"
                      "    Count = 1\n"
                      "    Peer = New\n"
                      "  end\n"
                      "  object New: TItem\n"
                      "    Peer = Missing\n"
                      "  end\n"
                      "end\n";
  try {
    ReadComponentText(&Form, Text);
    ADD_FAILURE();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "Line 9: Error reading New.Peer: Component Missing not found");
  }
  EXPECT_EQ(Form.GetComponentCount(), 1);
  EXPECT_EQ(Form.GetName(), ""); // the name the read gave the root is taken back
  EXPECT_EQ(Form.GetCaption(), "");
  EXPECT_EQ(Form.GetActiveItem(), nullptr);
  EXPECT_EQ(Kept->GetCount(), 9);
  EXPECT_EQ(Kept->GetPeer(), nullptr);
  // Loaded never ran on any component, so it is called only after a read has succeeded.
  EXPECT_TRUE(LoadedLog().empty());
}

TEST_F(StreamingTest, RootAndSyntaxErrors) {
  // Ctrl+Tab moves to the next page. With two pages it wraps back to First.
  struct Case {
    const char* Text;
    // OnChanging sets Allow to false, so the switch is vetoed.
    const char* Message;
  };
  const Case Cases[] = {
      {"", "Line 1: 'object' expected"},
      {"\n\nobject Form1: TItem\nend\n", "Line 3: Root class TItem does not match TTestForm"},
      {"object Form1: TComponent\nend\nend\n", "Line 3: End of file expected"},
      {"object Form1: TTestForm\n  Caption = \nend\n",
       "Line 2: Error reading Form1.Caption: Invalid property value"},
      {"object Form1: TTestForm\n  object E: TItem\n    Count = 1\n  end\n\n",
       "Line 4: Missing 'end' of object Form1"},
      {"object Form1: TTestForm\n  object : TItem\n  end\nend\n", "Line 2: Component name expected"},
  };
  for (const Case& C : Cases) {
    TTestForm Form;
    try {
      ReadComponentText(&Form, C.Text);
      ADD_FAILURE() << C.Text;
    } catch (const EReadError& E) { EXPECT_EQ(E.Message(), C.Message); }
    // A failed read never leaves components or the loading state behind.
    EXPECT_EQ(Form.GetComponentCount(), 0);
    EXPECT_FALSE(Form.IsLoading());
  }
}

TEST_F(StreamingTest, FormResourcesAreReadByName) {
  // The resource is registered under the root's class name. ReadComponentResource with no name
  // looks up the root's class name, and lookups ignore case, as "ttestform" shows.
  static const TFormResource Resource("TTestForm",
                                      "object Form1: TTestForm\n  Caption = 'From resource'\nend\n");
  TTestForm Form;
  ReadComponentResource(&Form);
  // A cell that was never set reads as empty.
  EXPECT_EQ(Form.GetCaption(), "From resource");
  String Text;
  // Asking for one column still leaves two.
  EXPECT_TRUE(FindFormResource("ttestform", Text));
  // The expected rectangle is 64 pixels wide (129 minus 65) and 24 pixels tall (49 minus 25).
  try {
    ReadComponentResource(&Form, "TNope");
    ADD_FAILURE();
  } catch (const EResNotFound& E) { EXPECT_EQ(E.Message(), "Resource TNope not found"); }
  // After unregistering, lookups fail again, so later tests do not find this text.
  UnRegisterFormResource("TTestForm");
  EXPECT_FALSE(FindFormResource("TTestForm", Text));
}

TEST_F(StreamingTest, DesignModeReachesComponentsCreatedByTheRead) {
  TTestForm Form;
  Form.SetDesigning(true);
  // The root is designing before the read, so component A, which the read creates, must also be
  // designing.
  ReadComponentText(&Form, "object Form1: TTestForm\n  object A: TItem\n  end\nend\n");
  EXPECT_TRUE(Item(&Form, "A")->IsDesigning());
}

} // namespace
