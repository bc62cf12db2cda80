// Month and day-of-week combo boxes: generated lists, numbers in and out of integer fields, ISO
// 8601 numbering, value 0 and null, and the refusal of fields of other types.

#include "runtime/qdbrun5.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using qdb::TVYKDBDOWComboBox;
using qdb::TVYKDBMonthComboBox;

namespace {

// Each test gets a fresh in-memory dataset holding two posted records, (M 3, D 2, "March") and (M
// 11, D 7, "Sunday"), with the cursor on the first. It also gets a month combo bound to M, a day
// combo bound to D, and an edit box that only receives focus. Global format settings and VYK
// settings are reset to defaults in SetUp and restored in TearDown, so locale edits in one test do
// not leak into the next.
class DateTimeComboTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Defaults are applied before any control exists, because the generated lists read their names
    // from FormatSettings when they are built.
    FormatSettings = DefaultFormatSettings();
    qbase::TVYKSettings::Defaults().Apply();
    Data = std::make_unique<TMemDataset>(nullptr);
    // M, D, BIG and W cover the four integer field kinds the combos accept; NAME and RATE exist
    // only so the refusal tests have a string and a float field to bind.
    Data->GetFieldDefs()->Add("M", ftInteger);
    Data->GetFieldDefs()->Add("D", ftSmallint);
    Data->GetFieldDefs()->Add("BIG", ftLargeint);
    Data->GetFieldDefs()->Add("W", ftWord);
    Data->GetFieldDefs()->Add("NAME", ftString, 20);
    Data->GetFieldDefs()->Add("RATE", ftFloat);
    Data->CreateDataset();
    AddRecord(3, 2, "March");
    AddRecord(11, 7, "Sunday");
    // Moving back to the first record puts the cursor on M = 3, which is why tests start from item
    // index 2 and the text "March".
    Data->First();
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Data.get());

    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 320, 200);
    // The controls are created with the form as owner and are never deleted by the tests;
    // Form.reset() in TearDown frees them.
    Month = new TVYKDBMonthComboBox(Form.get());
    Month->SetName("MonthCombo");
    Month->SetParent(Form.get());
    Month->SetDataSource(Source.get());
    Month->SetDataField("M");
    DOW = new TVYKDBDOWComboBox(Form.get());
    DOW->SetName("DOWCombo");
    DOW->SetParent(Form.get());
    DOW->SetTop(30);
    DOW->SetDataSource(Source.get());
    DOW->SetDataField("D");
    // Tests move focus to this edit box to make a combo lose focus before they check what was
    // written to the field.
    Next = new TEdit(Form.get());
    Next->SetParent(Form.get());
    Next->SetTop(60);
    Form->Show();
  }

  // The form, and the controls that point at Source, go first so nothing refers to the data source
  // or dataset after they are freed. The settings scope is dropped before the saved format is put
  // back.
  void TearDown() override {
    Form.reset();
    Source.reset();
    Data.reset();
    Settings.reset();
    FormatSettings = SavedFormat;
  }

  // Only M, D and NAME are set, so BIG, W and RATE start null on both records.
  void AddRecord(int M, int D, const char* Name) {
    Data->Append();
    Data->FieldByName("M")->SetAsInteger(M);
    Data->FieldByName("D")->SetAsInteger(D);
    Data->FieldByName("NAME")->SetAsString(Name);
    Data->Post();
  }
  // Null for the value INT32_MIN.
  void SetField(const char* Name, int Value) {
    // Edit followed by Post on the current record lets the bound controls see the new value
    // through their data link, as a user edit would.
    Data->Edit();
    if (Value == INT32_MIN)
      Data->FieldByName(Name)->Clear();
    else
      Data->FieldByName(Name)->SetAsInteger(Value);
    Data->Post();
  }
  // Reads the current record, which is the first one unless a test has moved the cursor.
  int FieldValue(const char* Name) { return Data->FieldByName(Name)->GetAsInteger(); }

  // Member initializers run before SetUp, so this captures the global format settings as they were
  // before SetUp overwrites them.
  TFormatSettings SavedFormat = FormatSettings;
  qbase::TDialogRecorder Dialogs;
  // The recorder is installed as the dialog service for the fixture's lifetime; the open-time
  // refusal test checks that nothing was shown through it.
  qbase::TDialogServiceScope DialogScope{&Dialogs};
  std::unique_ptr<qbase::TVYKSettingsScope> Settings = std::make_unique<qbase::TVYKSettingsScope>();
  std::unique_ptr<TMemDataset> Data;
  std::unique_ptr<TDataSource> Source;
  std::unique_ptr<TForm> Form;
  TVYKDBMonthComboBox* Month = nullptr;
  TVYKDBDOWComboBox* DOW = nullptr;
  TEdit* Next = nullptr;
};

// Sentinel passed to SetField to clear the field instead of storing a number.
constexpr int Null = INT32_MIN;

// Unowned, unbound controls start on today's month and weekday. The month name arrays are indexed
// by month number, so ThisMonth indexes them directly.
TEST_F(DateTimeComboTest, FreshControlsHoldTodaysMonthAndDay) {
  auto FreshMonth = std::make_unique<TVYKDBMonthComboBox>(nullptr);
  const Word ThisMonth = qbase::ThisMonth();
  EXPECT_EQ(FreshMonth->GetMonth(), ThisMonth);
  EXPECT_EQ(FreshMonth->GetMonthLong(), FormatSettings.LongMonthNames[ThisMonth]);
  EXPECT_EQ(FreshMonth->GetMonthShort(), FormatSettings.ShortMonthNames[ThisMonth]);
  EXPECT_EQ(FreshMonth->GetMonthFormat(), qbase::vmfLongName);
  auto FreshDOW = std::make_unique<TVYKDBDOWComboBox>(nullptr);
  EXPECT_EQ(FreshDOW->GetDOW(), DayOfWeek(Date()));
  EXPECT_FALSE(FreshDOW->GetISO8601());
  EXPECT_EQ(FreshDOW->GetDOWFormat(), qbase::vdwLongName);
}

// Item index is month minus one, so index 9 in number format shows "10". The non-ISO day list
// starts on Sunday, putting Saturday at index 6.
TEST_F(DateTimeComboTest, ListsFollowTheFormat) {
  ASSERT_EQ(Month->GetItems()->Count(), 12);
  EXPECT_EQ(Month->GetItems()->Strings(0), "January");
  EXPECT_EQ(Month->GetItems()->Strings(11), "December");
  Month->SetMonthFormat(qbase::vmfShortName);
  EXPECT_EQ(Month->GetItems()->Strings(2), "Mar");
  Month->SetMonthFormat(qbase::vmfNumber);
  EXPECT_EQ(Month->GetItems()->Strings(9), "10");
  ASSERT_EQ(DOW->GetItems()->Count(), 7);
  EXPECT_EQ(DOW->GetItems()->Strings(0), "Sunday");
  DOW->SetDOWFormat(qbase::vdwShortName);
  EXPECT_EQ(DOW->GetItems()->Strings(6), "Sat");
}

// The locale is changed after the list already exists; SetMonthFormat rebuilds it, so item 2 picks
// up "Mrz". GetMonthLong also reads the locale, giving "Marzo".
TEST_F(DateTimeComboTest, NamesAreReadFromTheLocaleWhenTheListIsMade) {
  FormatSettings.LongMonthNames[3] = "Marzo";
  FormatSettings.ShortMonthNames[3] = "Mrz";
  Month->SetMonthFormat(qbase::vmfShortName);
  EXPECT_EQ(Month->GetItems()->Strings(2), "Mrz");
  EXPECT_EQ(Month->GetText(), "Mrz");
  EXPECT_EQ(Month->GetMonthLong(), "Marzo");
}

struct MonthShown {
  int Value;
  qbase::TVYKMonthFormatType Format;
  int ItemIndex;
  const char* Text;
};

// Each case first writes 5, so the write of C.Value is always a change the control has to follow.
// Both 0 and null give index -1 and empty text. Because GetMonth is the index plus one, it reads 0
// in those cases.
TEST_F(DateTimeComboTest, MonthFieldSelectsAndShowsByFormat) {
  const MonthShown Cases[] = {
      {3, qbase::vmfNumber, 2, "3"},       {3, qbase::vmfShortName, 2, "Mar"},
      {3, qbase::vmfLongName, 2, "March"}, {12, qbase::vmfLongName, 11, "December"},
      {1, qbase::vmfNumber, 0, "1"},       {0, qbase::vmfLongName, -1, ""},
      {0, qbase::vmfNumber, -1, ""},       {Null, qbase::vmfLongName, -1, ""},
      {Null, qbase::vmfShortName, -1, ""},
  };
  for (const MonthShown& C : Cases) {
    SCOPED_TRACE(testing::Message() << "value " << C.Value << " format " << int(C.Format));
    Month->SetMonthFormat(C.Format);
    SetField("M", 5);
    SetField("M", C.Value);
    EXPECT_EQ(Month->GetItemIndex(), C.ItemIndex);
    EXPECT_EQ(Month->GetText(), C.Text);
    EXPECT_EQ(Month->GetMonth(), C.ItemIndex + 1);
  }
}

// Values outside 1..12, including 70000 which does not fit a Word, clear the selection and read as
// month 0. The field keeps the raw value.
TEST_F(DateTimeComboTest, OutOfRangeFieldValuesShowNoMonth) {
  for (int Value : {13, 255, -1, 70000}) {
    SCOPED_TRACE(Value);
    SetField("M", 4);
    Data->Edit();
    Data->FieldByName("M")->SetAsInteger(Value);
    Data->Post();
    EXPECT_EQ(Month->GetItemIndex(), -1);
    EXPECT_EQ(Month->GetText(), "");
    EXPECT_EQ(Month->GetMonth(), 0);
    EXPECT_EQ(FieldValue("M"), Value); // nothing was written back
  }
}

// Item 4 is May, and the field is only checked after focus has left the combo.
TEST_F(DateTimeComboTest, PickedMonthIsWrittenAsItsNumber) {
  Month->SetFocus();
  SelectItem(Month, 4);
  EXPECT_EQ(Month->GetMonth(), 5);
  EXPECT_EQ(Month->GetMonthLong(), "May");
  Next->SetFocus();
  EXPECT_EQ(FieldValue("M"), 5);
}

// Calling Modified on the data link while the dataset is in edit mode makes the control write its
// value on Post. With nothing selected it stores 0, so the field is no longer null.
TEST_F(DateTimeComboTest, NoSelectionIsWrittenAsZeroNotNull) {
  SetField("M", Null);
  ASSERT_EQ(Month->GetItemIndex(), -1);
  Data->Edit();
  Month->GetDataLink()->Modified();
  Data->Post();
  EXPECT_FALSE(Data->FieldByName("M")->IsNull());
  EXPECT_EQ(FieldValue("M"), 0);
}

// The same Month control is rebound to each field in turn. Picking item 7 (August) writes 8
// whatever the integer kind.
TEST_F(DateTimeComboTest, IntegerFieldKindsAreAccepted) {
  for (const char* Name : {"M", "D", "BIG", "W"}) {
    SCOPED_TRACE(Name);
    Data->Edit();
    Data->FieldByName(Name)->SetAsInteger(6);
    Data->Post();
    EXPECT_NO_THROW(Month->SetDataField(Name));
    EXPECT_EQ(Month->GetMonth(), 6);
    Month->SetFocus();
    SelectItem(Month, 7);
    Next->SetFocus();
    EXPECT_EQ(FieldValue(Name), 8);
  }
}

// 13 is ignored and July stays. Name lookup ignores case ("feb"). An unknown long name clears the
// selection, and GetMonth then reads 0.
TEST_F(DateTimeComboTest, SetMonthRulesAndTheNameProperties) {
  Month->SetMonth(7);
  EXPECT_EQ(Month->GetItemIndex(), 6);
  EXPECT_EQ(Month->GetText(), "July");
  Month->SetMonth(13);
  EXPECT_EQ(Month->GetMonth(), 7);
  EXPECT_EQ(Month->GetText(), "July");
  Month->SetMonthShort("feb");
  EXPECT_EQ(Month->GetMonth(), 2);
  Month->SetMonthLong("October");
  EXPECT_EQ(Month->GetMonth(), 10);
  EXPECT_EQ(Month->GetMonthShort(), "Oct");
  Month->SetMonthLong("Brumaire");
  EXPECT_EQ(Month->GetMonth(), 0);
  EXPECT_EQ(Month->GetItemIndex(), -1);
  EXPECT_EQ(Month->GetText(), "");
  EXPECT_EQ(Month->GetMonthLong(), "");
}

// Setting the index directly is reflected by GetMonth: index 8 reads as 9, "Sep".
TEST_F(DateTimeComboTest, ReadingTheMonthTakesTheSelectionOver) {
  Month->SetItemIndex(8);
  EXPECT_EQ(Month->GetMonth(), 9);
  EXPECT_EQ(Month->GetMonthShort(), "Sep");
}

// Resetting the link reloads the same value 3, so the index stays at 2 and no invalidate is
// counted.
TEST_F(DateTimeComboTest, ReloadWithTheHeldValueLeavesTheSelectionAlone) {
  const int Paints = Month->GetInvalidateCount();
  Month->GetDataLink()->Reset();
  EXPECT_EQ(Month->GetItemIndex(), 2);
  EXPECT_EQ(Month->GetInvalidateCount(), Paints);
}

// Down moves from March (2) to April (3). Escape restores the field's value, and leaving the
// control then writes the unchanged 3.
TEST_F(DateTimeComboTest, EscapeBringsAChangedSelectionBackToTheField) {
  Month->SetFocus();
  SendKey(Month, VK_DOWN);
  ASSERT_EQ(Month->GetItemIndex(), 3);
  SendKey(Month, VK_ESCAPE);
  EXPECT_EQ(Month->GetItemIndex(), 2);
  EXPECT_EQ(Month->GetText(), "March");
  Next->SetFocus();
  EXPECT_EQ(FieldValue("M"), 3);
}

// A key press in the combo is enough to put the dataset into edit state. Cancel then shows the
// stored 3 again.
TEST_F(DateTimeComboTest, CancelledEditShowsTheFieldAgain) {
  Month->SetFocus();
  SendKey(Month, VK_DOWN);
  ASSERT_EQ(Data->GetState(), dsEdit);
  Data->Cancel();
  EXPECT_EQ(Month->GetItemIndex(), 2);
}

// On a read-only control the pick is undone at once, and the field keeps 3.
TEST_F(DateTimeComboTest, ReadOnlyMonthSnapsBack) {
  Month->SetReadOnly(true);
  Month->SetFocus();
  SelectItem(Month, 0);
  EXPECT_EQ(Month->GetItemIndex(), 2);
  Next->SetFocus();
  EXPECT_EQ(FieldValue("M"), 3);
}

// A combo with no data source keeps month 6 across losing and regaining focus.
TEST_F(DateTimeComboTest, UnboundMonthKeepsThePickAcrossFocusMoves) {
  auto* Picker = new TVYKDBMonthComboBox(Form.get());
  Picker->SetParent(Form.get());
  Picker->SetTop(90);
  Picker->SetMonth(1);
  Picker->SetFocus();
  SelectItem(Picker, 5);
  Next->SetFocus();
  EXPECT_EQ(Picker->GetMonth(), 6);
  Picker->SetFocus();
  EXPECT_EQ(Picker->GetMonth(), 6);
  EXPECT_EQ(Picker->GetText(), "June");
}

TEST_F(DateTimeComboTest, ClosingTheDatasetClearsTheMonth) {
  Data->Close();
  EXPECT_EQ(Month->GetItemIndex(), -1);
  EXPECT_EQ(Month->GetMonth(), 0);
}

struct DOWCase {
  bool ISO;
  int Value;
  const char* Shown;
};

// In non-ISO numbering 1 is Sunday and 7 is Saturday; in ISO numbering 1 is Monday and 7 is
// Sunday. The values 0, null and 8 show nothing, and GetDOWLong always matches the shown text.
TEST_F(DateTimeComboTest, DayNumbersFollowTheNumbering) {
  const DOWCase Cases[] = {
      {false, 1, "Sunday"}, {false, 2, "Monday"},  {false, 7, "Saturday"},
      {true, 1, "Monday"},  {true, 6, "Saturday"}, {true, 7, "Sunday"},
      {true, 0, ""},        {false, Null, ""},     {true, 8, ""},
  };
  for (const DOWCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "ISO " << C.ISO << " value " << C.Value);
    DOW->SetISO8601(C.ISO);
    SetField("D", 4);
    SetField("D", C.Value);
    EXPECT_EQ(DOW->GetText(), C.Shown);
    EXPECT_EQ(DOW->GetDOWLong(), C.Shown);
  }
}

// ISO order moves Sunday from first to last; in number format the items are "1" to "7" in that
// order.
TEST_F(DateTimeComboTest, IsoListPutsSundayLast) {
  DOW->SetISO8601(true);
  EXPECT_EQ(DOW->GetItems()->Strings(0), "Monday");
  EXPECT_EQ(DOW->GetItems()->Strings(6), "Sunday");
  DOW->SetDOWFormat(qbase::vdwNumber);
  EXPECT_EQ(DOW->GetItems()->Strings(0), "1");
  EXPECT_EQ(DOW->GetItems()->Strings(6), "7");
}

// IndexOf finds Sunday at 0 in the non-ISO list and at 6 in the ISO list. The written number is 1
// or 7 to match the numbering.
TEST_F(DateTimeComboTest, ChoosingSundayWritesItsNumberInEitherNumbering) {
  for (bool ISO : {false, true}) {
    SCOPED_TRACE(ISO);
    DOW->SetISO8601(ISO);
    DOW->SetFocus();
    SelectItem(DOW, DOW->GetItems()->IndexOf("Sunday"));
    Next->SetFocus();
    EXPECT_EQ(FieldValue("D"), ISO ? 7 : 1);
  }
}

// The switch keeps the number 1, so the same value now names Monday.
TEST_F(DateTimeComboTest, SwitchingIsoKeepsTheNumber) {
  SetField("D", 1);
  ASSERT_EQ(DOW->GetText(), "Sunday");
  DOW->SetISO8601(true);
  EXPECT_EQ(DOW->GetDOW(), 1);
  EXPECT_EQ(DOW->GetText(), "Monday");
  EXPECT_EQ(DOW->GetDOWLong(), "Monday");
  EXPECT_EQ(DOW->GetDOWShort(), "Mon");
}

TEST_F(DateTimeComboTest, SwitchingIsoBeforeTheListIsLoadedRenamesTheHeldDay) {
  auto Fresh = std::make_unique<TVYKDBDOWComboBox>(nullptr);
  Fresh->SetDOW(1);
  EXPECT_EQ(Fresh->GetDOWLong(), "Sunday");
  Fresh->SetISO8601(true);
  EXPECT_EQ(Fresh->GetDOW(), 1);
  EXPECT_EQ(Fresh->GetDOWLong(), "Monday");
}

// "Sun" gives 1 in non-ISO numbering; after switching, lower-case "sunday" gives 7. An unknown
// name gives 0, and SetDOW(8) leaves the day at 0.
TEST_F(DateTimeComboTest, DayNamePropertiesUseTheNumbering) {
  DOW->SetDOWShort("Sun");
  EXPECT_EQ(DOW->GetDOW(), 1);
  DOW->SetISO8601(true);
  DOW->SetDOWLong("sunday");
  EXPECT_EQ(DOW->GetDOW(), 7);
  EXPECT_EQ(DOW->GetText(), "Sunday");
  DOW->SetDOWLong("Caturday");
  EXPECT_EQ(DOW->GetDOW(), 0);
  EXPECT_EQ(DOW->GetText(), "");
  DOW->SetDOW(8);
  EXPECT_EQ(DOW->GetDOW(), 0);
}

// Field-type refusals, for both classes.
template <class TCombo>
struct RefusalCase {
  // The combo is owned and parented by the form, so the form frees it unless the test deletes it
  // first.
  static TCombo* Make(TForm* Form) {
    auto* C = new TCombo(Form);
    C->SetParent(Form);
    return C;
  }
};

using ComboMaker = qdb::TVYKCustomDbComboBox* (*)(TForm*);
// Each entry creates one of the two date combos as the common base type, so the refusal tests run
// the same checks on both classes.
const ComboMaker Makers[] = {
    [](TForm* F) -> qdb::TVYKCustomDbComboBox* { return RefusalCase<TVYKDBMonthComboBox>::Make(F); },
    [](TForm* F) -> qdb::TVYKCustomDbComboBox* { return RefusalCase<TVYKDBDOWComboBox>::Make(F); },
};

// While the dataset is open, binding NAME or RATE throws EInvalidFieldType and leaves the combo on
// M. An unknown field name throws EDatabaseError. An empty name unbinds without raising.
TEST_F(DateTimeComboTest, OtherFieldTypesAreRefusedWhileTheDatasetIsOpen) {
  for (ComboMaker Make : Makers) {
    for (const char* Name : {"NAME", "RATE"}) {
      auto* Combo = Make(Form.get());
      SCOPED_TRACE(testing::Message() << Combo->ClassName() << " " << Name);
      Combo->SetDataSource(Source.get());
      Combo->SetDataField("M");
      try {
        Combo->SetDataField(Name);
        ADD_FAILURE() << "no exception";
      } catch (const qbase::EInvalidFieldType& E) {
        EXPECT_EQ(E.Message(), "Only Integer type Fields permitted.");
      }
      EXPECT_EQ(Combo->GetDataField(), "M");
      EXPECT_EQ(Combo->GetField(), Data->FieldByName("M"));
      EXPECT_THROW(Combo->SetDataField("NOPE"), EDatabaseError);
      EXPECT_NO_THROW(Combo->SetDataField(""));
    }
  }
}

// With the dataset closed the binding is accepted; the type check happens in Open, which throws
// without going through the dialog service. The dataset is still active afterwards.
TEST_F(DateTimeComboTest, OtherFieldTypesAreRefusedWhenTheDatasetOpens) {
  for (ComboMaker Make : Makers) {
    for (const char* Name : {"NAME", "RATE"}) {
      Data->Close();
      auto* Combo = Make(Form.get());
      SCOPED_TRACE(testing::Message() << Combo->ClassName() << " " << Name);
      Combo->SetDataSource(Source.get());
      EXPECT_NO_THROW(Combo->SetDataField(Name));
      try {
        Data->Open();
        ADD_FAILURE() << "no exception";
      } catch (const qbase::EInvalidFieldType& E) {
        EXPECT_EQ(E.Message(), "Only Integer type Fields permitted.");
      }
      EXPECT_TRUE(Dialogs.Calls.empty());
      // The control stays usable: it shows no value, scrolling does not raise, and leaving it
      // after a pick writes nothing into the refused field.
      ASSERT_TRUE(Data->GetActive());
      EXPECT_EQ(Combo->GetItemIndex(), -1);
      EXPECT_NO_THROW(Data->Next());
      EXPECT_NO_THROW(Data->First());
      EXPECT_EQ(Combo->GetItemIndex(), -1);
      const String Before = Data->FieldByName(Name)->GetAsString();
      Combo->SetFocus();
      SelectItem(Combo, 2);
      EXPECT_NO_THROW(Next->SetFocus());
      EXPECT_EQ(Form->GetActiveControl(), Next);
      // Posts only if the pick left the record in edit state, so the comparison below sees stored
      // data.
      if (Data->GetState() == dsEdit) Data->Post();
      EXPECT_EQ(Data->FieldByName(Name)->GetAsString(), Before);
      // Deleting the combo here keeps the next iteration's Close and Open from seeing a refused
      // binding left over on this control.
      delete Combo;
    }
  }
}

// After the refused Open, Close does not raise. Rebinding to M and reopening shows the first
// record's month, 3.
TEST_F(DateTimeComboTest, ClosingWithARefusedNameBoundDoesNotRaise) {
  Data->Close();
  Month->SetDataField("NAME");
  EXPECT_THROW(Data->Open(), qbase::EInvalidFieldType);
  EXPECT_NO_THROW(Data->Close());
  Month->SetDataField("M");
  EXPECT_NO_THROW(Data->Open());
  EXPECT_EQ(Month->GetMonth(), 3);
}

} // namespace
