// Published properties of the combo boxes: what each class publishes, defaults and stored rules,
// and a form-file round trip.

#include "runtime/qdbrun5.h"
#include "vcl/Forms.h"
#include "vcl/Streaming.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using qdb::TVYKDBComboBox;
using qdb::TVYKDBDOWComboBox;
using qdb::TVYKDBMonthComboBox;

namespace {

// Only settings and format are reset here; each test builds its own controls, with no dataset
// involved.
class ComboStreamingTest : public ::testing::Test {
protected:
  void SetUp() override {
    FormatSettings = DefaultFormatSettings();
    qbase::TVYKSettings::Defaults().Apply();
  }
  void TearDown() override {
    Settings.reset();
    FormatSettings = SavedFormat;
  }
  // Captured before SetUp replaces the global format, and restored in TearDown.
  TFormatSettings SavedFormat = FormatSettings;
  std::unique_ptr<qbase::TVYKSettingsScope> Settings = std::make_unique<qbase::TVYKSettingsScope>();
};

// Each concrete class can be looked up by name and derives from the common custom base.
TEST_F(ComboStreamingTest, ConcreteClassesAreRegistered) {
  for (const char* Name : {"TVYKDBComboBox", "TVYKDBMonthComboBox", "TVYKDBDOWComboBox"}) {
    SCOPED_TRACE(Name);
    TClass C = GetClass(Name);
    ASSERT_NE(C, nullptr);
    EXPECT_TRUE(C->InheritsFrom(qdb::TVYKCustomDbComboBox::StaticClass()));
  }
}

struct Publication {
  TClass Class;
  std::vector<const char*> Published;
  std::vector<const char*> Hidden;
};

// The base class publishes only Base. Each concrete class adds the Inherited list and its own
// properties. The names in NeverPublished stay hidden on all four classes. The date combos also
// hide Items and Sorted, and each hides the other's value property.
TEST_F(ComboStreamingTest, WhatEachClassPublishes) {
  const std::vector<const char*> Base = {
      "Width",        "ColorFontHighlight", "ColorFontList", "ColorHighlight", "ColorList", "ColorRO",
      "DataField",    "DataSource",         "ReadOnly",      "Version",        "OnEnter",   "OnExit",
      "OnMouseEnter", "OnMouseExit"};
  const std::vector<const char*> Inherited = {
      "TabStop",        "Anchors",        "BiDiMode",      "Constraints",    "Ctl3D",       "DragCursor",
      "DragKind",       "DragMode",       "DropDownCount", "Enabled",        "Font",        "ImeMode",
      "ImeName",        "ItemHeight",     "MaxLength",     "ParentBiDiMode", "ParentCtl3D", "ParentFont",
      "ParentShowHint", "PopupMenu",      "ShowHint",      "TabOrder",       "Visible",     "OnChange",
      "OnClick",        "OnContextPopup", "OnDblClick",    "OnDragDrop",     "OnDragOver",  "OnDrawItem",
      "OnDropDown",     "OnEndDock",      "OnEndDrag",     "OnKeyDown",      "OnKeyPress",  "OnKeyUp",
      "OnMeasureItem",  "OnStartDock",    "OnStartDrag"};
  const std::vector<const char*> NeverPublished = {"Style",     "Color",    "ParentColor", "Text",
                                                   "ItemIndex", "Align",    "OnMouseDown", "OnMouseMove",
                                                   "OnMouseUp", "OnResize", "OnSelect",    "OnCloseUp"};
  // A is taken by value, so every Join returns a new vector and leaves Base, Inherited and
  // NeverPublished unchanged for the next case.
  auto Join = [](std::vector<const char*> A, const std::vector<const char*>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
  };
  const Publication Cases[] = {
      {qdb::TVYKCustomDbComboBox::StaticClass(), Base,
       Join(NeverPublished, {"Items", "Sorted", "DropDownCount"})},
      {TVYKDBComboBox::StaticClass(), Join(Join(Base, Inherited), {"Sorted", "Items"}),
       Join(NeverPublished, {"Month", "DOW"})},
      {TVYKDBMonthComboBox::StaticClass(),
       Join(Join(Base, Inherited), {"Month", "MonthFormat", "MonthShort", "MonthLong"}),
       Join(NeverPublished, {"Items", "Sorted", "DOW"})},
      {TVYKDBDOWComboBox::StaticClass(),
       Join(Join(Base, Inherited), {"ISO8601", "DOW", "DOWFormat", "DOWShort", "DOWLong"}),
       Join(NeverPublished, {"Items", "Sorted", "Month"})},
  };
  for (const Publication& C : Cases) {
    SCOPED_TRACE(C.Class->Name);
    for (const char* Name : C.Published) EXPECT_TRUE(IsPublishedProp(C.Class, Name)) << Name;
    for (const char* Name : C.Hidden) EXPECT_FALSE(IsPublishedProp(C.Class, Name)) << Name;
  }
}

// Property type names as reported through RTTI, not the names of their underlying ordinal types.
TEST_F(ComboStreamingTest, PropertyTypesKeepTheirNames) {
  EXPECT_EQ(GetPropInfo(TVYKDBComboBox::StaticClass(), "ColorRO")->PropType->Name, "TColor");
  EXPECT_EQ(GetPropInfo(TVYKDBComboBox::StaticClass(), "DataSource")->PropType->Name, "TDataSource");
  EXPECT_EQ(GetPropInfo(TVYKDBMonthComboBox::StaticClass(), "Month")->PropType->Name, "Word");
  EXPECT_EQ(GetPropInfo(TVYKDBMonthComboBox::StaticClass(), "MonthFormat")->PropType->Name,
            "TVYKMonthFormatType");
  EXPECT_EQ(GetPropInfo(TVYKDBDOWComboBox::StaticClass(), "DOWFormat")->PropType->Name, "TVYKDOWFormatType");
  EXPECT_EQ(GetPropInfo(TVYKDBDOWComboBox::StaticClass(), "ISO8601")->PropType->Name, "Boolean");
}

TEST_F(ComboStreamingTest, IsoNumberingIsReadBeforeTheDay) {
  const auto Props = GetPropList(TVYKDBDOWComboBox::StaticClass());
  // Gives the index in the property list using SameIdent, or -1 when the property is absent. The
  // test requires the order ISO8601, then DOW, then DOWFormat.
  auto Position = [&](const char* Name) {
    for (size_t I = 0; I < Props.size(); ++I)
      if (SameIdent(Props[I]->Name, Name)) return static_cast<int>(I);
    return -1;
  };
  ASSERT_GE(Position("ISO8601"), 0);
  EXPECT_LT(Position("ISO8601"), Position("DOW"));
  EXPECT_LT(Position("DOW"), Position("DOWFormat"));
}

struct StoredCase {
  const char* Name;
  // Change runs against the freshly created control before IsStoredProp is checked.
  std::function<void(TComponent*)> Change; // null: the fresh control
  const char* Prop;
  bool Stored;
};

TEST_F(ComboStreamingTest, DefaultsAndStoredRules) {
  auto Combo = [](TComponent* C) { return static_cast<qdb::TVYKCustomDbComboBox*>(C); };
  const StoredCase Cases[] = {
      {"width at its default", nullptr, "Width", false},
      {"width changed", [](TComponent* C) { static_cast<TControl*>(C)->SetWidth(120); }, "Width", true},
      {"list colour at its default", nullptr, "ColorList", false},
      {"list colour changed", [&](TComponent* C) { Combo(C)->SetColorList(clYellow); }, "ColorList", true},
      {"highlight colours at their default", nullptr, "ColorHighlight", false},
      {"font highlight at its default", nullptr, "ColorFontHighlight", false},
      {"font list colour at its default", nullptr, "ColorFontList", false},
      {"read-only colour at its default", nullptr, "ColorRO", false},
      {"read-only colour changed", [&](TComponent* C) { Combo(C)->SetColorRO(clSilver); }, "ColorRO", true},
      {"read-only off", nullptr, "ReadOnly", false},
      {"read-only on", [&](TComponent* C) { Combo(C)->SetReadOnly(true); }, "ReadOnly", true},
      {"read-only control leaves the tab order", [&](TComponent* C) { Combo(C)->SetReadOnly(true); },
       "TabStop", true},
      {"tab stop at its default", nullptr, "TabStop", false},
      {"version", nullptr, "Version", false},
  };
  // Every case is checked on all three concrete classes, each created from its class reference
  // with no owner and freed by the unique_ptr.
  for (const StoredCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (TClass Class : {TVYKDBComboBox::StaticClass(), TVYKDBMonthComboBox::StaticClass(),
                         TVYKDBDOWComboBox::StaticClass()}) {
      std::unique_ptr<TComponent> Control(Class->Create(nullptr));
      if (C.Change) C.Change(Control.get());
      EXPECT_EQ(IsStoredProp(Control.get(), C.Prop), C.Stored) << Class->Name;
    }
  }
}

// A new combo takes its read-only colour from the global setting, and since that value is not the
// class default, ColorRO is stored.
TEST_F(ComboStreamingTest, ReadOnlyColourFromTheSettingIsStoredWhenItDiffersFromTheClassicDefault) {
  qbase::VYKROColor = 0x00112233;
  TVYKDBComboBox Combo(nullptr);
  EXPECT_TRUE(IsStoredProp(&Combo, "ColorRO"));
}

// Month and DOW are stored even when untouched, while the formats and ISO8601 are stored only
// after they change. The name properties are never stored.
TEST_F(ComboStreamingTest, ValueAndFormatStoredRules) {
  TVYKDBMonthComboBox Month(nullptr);
  EXPECT_TRUE(IsStoredProp(&Month, "Month"));
  EXPECT_FALSE(IsStoredProp(&Month, "MonthFormat"));
  EXPECT_FALSE(IsStoredProp(&Month, "MonthShort"));
  EXPECT_FALSE(IsStoredProp(&Month, "MonthLong"));
  Month.SetMonthFormat(qbase::vmfNumber);
  EXPECT_TRUE(IsStoredProp(&Month, "MonthFormat"));

  TVYKDBDOWComboBox DOW(nullptr);
  EXPECT_TRUE(IsStoredProp(&DOW, "DOW"));
  EXPECT_FALSE(IsStoredProp(&DOW, "ISO8601"));
  EXPECT_FALSE(IsStoredProp(&DOW, "DOWFormat"));
  EXPECT_FALSE(IsStoredProp(&DOW, "DOWShort"));
  EXPECT_FALSE(IsStoredProp(&DOW, "DOWLong"));
  DOW.SetISO8601(true);
  DOW.SetDOWFormat(qbase::vdwShortName);
  EXPECT_TRUE(IsStoredProp(&DOW, "ISO8601"));
  EXPECT_TRUE(IsStoredProp(&DOW, "DOWFormat"));
}

// With ISO set first, DOW 7 names Sunday, and "Wed" sets DOW to 3 in ISO numbering. Writing
// Version has no effect, so the fixed string reads back.
TEST_F(ComboStreamingTest, TypInfoReachesTheProperties) {
  TVYKDBDOWComboBox DOW(nullptr);
  SetOrdProp(&DOW, "ISO8601", 1);
  SetOrdProp(&DOW, "DOW", 7);
  EXPECT_EQ(GetStrProp(&DOW, "DOWLong"), "Sunday");
  SetStrProp(&DOW, "DOWShort", "Wed");
  EXPECT_EQ(GetOrdProp(&DOW, "DOW"), 3);
  SetStrProp(&DOW, "Version", "0.0.0");
  EXPECT_EQ(GetStrProp(&DOW, "Version"), "1.2.3");
  TVYKDBMonthComboBox Month(nullptr);
  SetEnumProp(&Month, "MonthFormat", "vmfShortName");
  SetOrdProp(&Month, "Month", 12);
  EXPECT_EQ(GetStrProp(&Month, "MonthShort"), "Dec");
}

TEST_F(ComboStreamingTest, FormFileRoundTrip) {
  int Entered = 0;
  // Both forms get the same name, handler registry entry and data source Src, so names written by
  // one resolve when read into the other. Both handlers capture Entered by reference.
  auto MakeForm = [&] {
    auto F = std::make_unique<TForm>(nullptr);
    F->SetName("ComboForm");
    F->RegisterHandler("FruitEnter", TNotifyEvent([&](TObject*) { ++Entered; }));
    auto* Src = new TDataSource(F.get());
    Src->SetName("Src");
    return F;
  };

  auto Original = MakeForm();
  auto* Fruit = new TVYKDBComboBox(Original.get());
  Fruit->SetName("FruitCombo");
  Fruit->SetParent(Original.get());
  for (const char* Item : {"Apple", "Banana", "It's ripe"}) Fruit->GetItems()->Add(Item);
  Fruit->SetColorList(clYellow);
  Fruit->SetColorHighlight(clNavy);
  Fruit->SetColorFontList(clBlue);
  Fruit->SetColorFontHighlight(clWhite);
  Fruit->SetColorRO(clSilver);
  Fruit->SetReadOnly(true);
  Fruit->SetDropDownCount(12);
  Fruit->SetWidth(140);
  Fruit->SetDataSource(static_cast<TDataSource*>(Original->FindComponent("Src")));
  Fruit->SetDataField("FRUIT");
  // The handler name is what gets streamed; OnEnter is also assigned from the registry so the live
  // event matches it.
  Fruit->SetEventHandlerName("OnEnter", "FruitEnter");
  Fruit->OnEnter = *std::any_cast<TNotifyEvent>(Original->FindHandler("FruitEnter"));

  auto* Month = new TVYKDBMonthComboBox(Original.get());
  Month->SetName("MonthCombo");
  Month->SetParent(Original.get());
  Month->SetMonthFormat(qbase::vmfShortName);
  Month->SetMonth(4);
  Month->SetDataField("M");

  auto* DOW = new TVYKDBDOWComboBox(Original.get());
  DOW->SetName("DOWCombo");
  DOW->SetParent(Original.get());
  DOW->SetISO8601(true);
  DOW->SetDOW(7);
  DOW->SetDOWFormat(qbase::vdwNumber);

  // The written text must leave out Version and the derived name properties, and must hold
  // ISO8601, Month and the handler name. The third item contains an apostrophe, and the item list
  // must survive the round trip unchanged.
  const String Text = WriteComponentText(Original.get());
  SCOPED_TRACE(Text);
  EXPECT_EQ(Text.find("Version"), String::npos);
  EXPECT_EQ(Text.find("MonthShort"), String::npos);
  EXPECT_EQ(Text.find("DOWLong"), String::npos);
  EXPECT_NE(Text.find("ISO8601 = True"), String::npos);
  EXPECT_NE(Text.find("Month = 4"), String::npos);
  EXPECT_NE(Text.find("OnEnter = FruitEnter"), String::npos);

  auto Copy = MakeForm();
  // Reading into the second skeleton form creates the three combos and resolves Src and FruitEnter
  // by name within that form.
  ReadComponentText(Copy.get(), Text);
  auto* Fruit2 = dynamic_cast<TVYKDBComboBox*>(Copy->FindComponent("FruitCombo"));
  auto* Month2 = dynamic_cast<TVYKDBMonthComboBox*>(Copy->FindComponent("MonthCombo"));
  auto* DOW2 = dynamic_cast<TVYKDBDOWComboBox*>(Copy->FindComponent("DOWCombo"));
  ASSERT_NE(Fruit2, nullptr);
  ASSERT_NE(Month2, nullptr);
  ASSERT_NE(DOW2, nullptr);

  EXPECT_EQ(Fruit2->GetItems()->GetText(), Fruit->GetItems()->GetText());
  EXPECT_EQ(Fruit2->GetColorList(), clYellow);
  EXPECT_EQ(Fruit2->GetColorHighlight(), clNavy);
  EXPECT_EQ(Fruit2->GetColorFontList(), clBlue);
  EXPECT_EQ(Fruit2->GetColorFontHighlight(), clWhite);
  EXPECT_EQ(Fruit2->GetColorRO(), clSilver);
  EXPECT_TRUE(Fruit2->GetReadOnly());
  // The tab stop is off only because read-only was restored.
  EXPECT_FALSE(Fruit2->GetTabStop());
  EXPECT_EQ(Fruit2->GetDropDownCount(), 12);
  EXPECT_EQ(Fruit2->GetWidth(), 140);
  EXPECT_EQ(Fruit2->GetDataSource(), Copy->FindComponent("Src"));
  EXPECT_EQ(Fruit2->GetDataField(), "FRUIT");
  EXPECT_TRUE(Fruit2->GetItemsLoaded());
  ASSERT_TRUE(static_cast<bool>(Fruit2->OnEnter));
  // Only this call runs a handler, so Entered reaching 1 shows the copy's OnEnter was bound to the
  // registered handler.
  Fruit2->OnEnter(Fruit2);
  EXPECT_EQ(Entered, 1);

  EXPECT_EQ(Month2->GetMonthFormat(), qbase::vmfShortName);
  EXPECT_EQ(Month2->GetMonth(), 4);
  EXPECT_EQ(Month2->GetText(), "Apr");
  EXPECT_EQ(Month2->GetDataField(), "M");

  EXPECT_TRUE(DOW2->GetISO8601());
  EXPECT_EQ(DOW2->GetDOW(), 7);
  EXPECT_EQ(DOW2->GetDOWFormat(), qbase::vdwNumber);
  EXPECT_EQ(DOW2->GetDOWLong(), "Sunday");
  // Number format shows the ISO number 7 as the text.
  EXPECT_EQ(DOW2->GetText(), "7");

  // Writing the copy must give exactly the text it was read from.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

} // namespace
