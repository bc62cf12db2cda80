/*
 * Tests the typed data-aware edit base through TCountEdit, a small integer descendant that counts
 * its conversions and displays and checks bounds of 1 to 10. The fixture posts one record with QTY
 * = 5, binds Qty to QTY and places a second edit, Other, to take the focus. Most tests focus Qty,
 * type into it and then focus Other, because leaving Qty runs exit validation, conversion, the
 * bounds check and the write-back. Each test then checks the stored field, the active control, the
 * recorded dialogs and the counters.
 */
#include "DbTestSupport.h"

#include "runtime/DbEdit.h"
#include "vcl/EventCounter.h"
#include "vcl/Input.h"

using namespace vcl;
using namespace qdb;

namespace {

// A small typed edit over an integer field: enough of a descendant to drive the typed base's
// conversion, display, exit and bounds machinery.
class TCountEdit : public TVYKDbBaseEdit {
  VCL_DECLARE_CLASS(TCountEdit, TVYKDbBaseEdit)
public:
  explicit TCountEdit(TComponent* AOwner) : TVYKDbBaseEdit(AOwner) {}

  // The parsed value, kept between conversion and write-back; UpdateData writes it to the field.
  int Value = 0;
  // Inclusive limits for DoBoundsValidation, so 1 and 10 pass while 0 and 11 fail.
  int Lower = 1, Upper = 10;
  // Counters that tests read before and after an action; ExitConversions counts only the
  // conversions made while the base is validating an exit.
  int Conversions = 0, ExitConversions = 0, Displays = 0;

  // Empty text becomes 0. Unparsable text throws only during exit validation and otherwise leaves
  // Value as it was, so typing "8" then "x" keeps Value at 8.
  void Convert2Value() override {
    ++Conversions;
    if (GetExitValidation()) ++ExitConversions;
    String T = Trim(GetStrValue());
    int Parsed = 0;
    if (T.empty()) {
      Value = 0;
    } else if (TryStrToInt(T, Parsed)) {
      Value = Parsed;
    } else if (GetExitValidation()) {
      throw EConvertError("'" + T + "' is not a valid integer value");
    }
  }
  // A null value falls back to the base display, which shows the null text; any other value is
  // shown as the integer.
  void DisplayText() override {
    ++Displays;
    if (GetNull())
      inherited::DisplayText();
    else
      SetStrValue(IntToStr(Value));
  }
  // Value and the null flag are loaded from the field before the base display runs, so DisplayText
  // sees the new value.
  void DataChange(TObject* Sender) override {
    if (TField* F = GetField()) {
      Value = F->IsNull() ? 0 : F->GetAsInteger();
      SetNull(F->IsNull());
    }
    inherited::DataChange(Sender);
  }
  // Writes only a non-null value that differs from the field, so an unchanged value does not
  // modify the record.
  void UpdateData(TObject*) override {
    if (TField* F = GetField(); F && !GetNull() && (F->IsNull() || F->GetAsInteger() != Value))
      F->SetAsInteger(Value);
  }
  void DoBoundsValidation() override {
    if (!GetBoundsEnabled()) return;
    // The code is 1 below the range, 2 above it and 0 within it. For example 0 gives 1, 11 gives 2
    // and 10 gives 0. The limits are passed as text for the message.
    FBoundsError = Value < Lower ? 1 : Value > Upper ? 2 : 0;
    ReportBoundsError(IntToStr(Lower), IntToStr(Upper));
  }
  void SetDataField(const String& V) override {
    // Binding is refused unless the named field is an integer field; the same check runs again in
    // ActiveChange when the dataset opens.
    SetCheckedDataField(V, &TVYKDbBaseEdit::IsIntegerField, "Only Integer type Fields permitted.");
  }
  void ActiveChange(TObject*) override {
    // Covers a field bound while the dataset was closed: opening the dataset throws if the field
    // has the wrong type.
    CheckActiveField(&TVYKDbBaseEdit::IsIntegerField, "Only Integer type Fields permitted.");
  }
};
VCL_IMPLEMENT_CLASS(TCountEdit, false) {}

// The typed base as it is, with its own bounds report.
class TPlainTypedEdit : public TVYKDbBaseEdit {
public:
  using TVYKDbBaseEdit::TVYKDbBaseEdit;
};

class DbBaseEditTest : public qdbtest::TDbFormFixture {
protected:
  // Field definitions must come before CreateDataset, and the edit is bound only after the record
  // is posted so that it shows 5.
  void SetUp() override {
    TDbFormFixture::SetUp();
    Data->GetFieldDefs()->Add("QTY", ftInteger);
    Data->GetFieldDefs()->Add("NAME", ftString, 20);
    Data->CreateDataset();
    Data->Append();
    Data->FieldByName("QTY")->SetAsInteger(5);
    Data->Post();
    Qty = Place<TCountEdit>("Qty");
    Qty->SetDataSource(Source.get());
    Qty->SetDataField("QTY");
    Other = Place<TEdit>("Other");
    Form->Show();
  }

  int Stored() { return Data->FieldByName("QTY")->GetAsInteger(); }

  TCountEdit* Qty = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(DbBaseEditTest, ConstructionDefaults) {
  // The fixture's placement gives 120, while a fresh control keeps its own default of 81.
  EXPECT_EQ(Qty->GetWidth(), 120); // placed by the fixture
  TPlainTypedEdit Fresh(nullptr);
  EXPECT_EQ(Fresh.GetWidth(), 81);
  EXPECT_FALSE(Fresh.GetBoundsEnabled());
  EXPECT_EQ(Fresh.GetBoundsErrorCode(), 0);
  EXPECT_EQ(Fresh.GetColorFontNeg(), clWindowText);
  EXPECT_EQ(Fresh.GetColorFontPos(), clWindowText);
}

// Each typed character triggers a change, so "42" converts at least twice. Leaving the edit
// converts once more as a validating exit and writes 42.
TEST_F(DbBaseEditTest, TypingConvertsOnEveryChangeAndExitWritesTheValue) {
  Qty->SetFocus();
  int Before = Qty->Conversions;
  TypeText(Qty, "42");
  EXPECT_GE(Qty->Conversions, Before + 2);
  EXPECT_EQ(Qty->Value, 42);
  Other->SetFocus();
  EXPECT_EQ(Stored(), 42);
  EXPECT_EQ(Qty->ExitConversions, 1);
}

// With IgnoreConvertError set, OnExitStart still fires, but there is no exit conversion and no
// bounds report although 99 is above 10. The 99 converted while typing is still written.
TEST_F(DbBaseEditTest, IgnoreConvertErrorSkipsConversionAndValidationButNotOnExitStart) {
  int ExitStarts = 0;
  Qty->OnExitStart = [&](TObject*, String&, bool&) { ++ExitStarts; };
  Qty->SetIgnoreConvertError(true);
  Qty->SetBoundsValidation(true);
  Qty->SetFocus();
  TypeText(Qty, "99");
  Other->SetFocus();
  EXPECT_EQ(ExitStarts, 1);
  EXPECT_EQ(Qty->ExitConversions, 0);
  EXPECT_TRUE(Dialogs.Calls.empty());
  EXPECT_EQ(Stored(), 99);
}

// The handler replaces the text with "77" and turns validation off. The text is converted and
// stored, but not as a validating exit, so the bound of 10 is never checked.
TEST_F(DbBaseEditTest, ExitStartMayReplaceTheTextAndSwitchValidationOff) {
  Qty->SetBoundsValidation(true);
  Qty->OnExitStart = [](TObject*, String& S, bool& Validate) {
    S = "77";
    Validate = false;
  };
  Qty->SetFocus(); // no typing: the handler alone puts the dataset into edit mode
  Other->SetFocus();
  EXPECT_EQ(Qty->GetText(), "77");
  EXPECT_EQ(Stored(), 77);
  EXPECT_EQ(Qty->Conversions > 0, true);
  EXPECT_EQ(Qty->ExitConversions, 0); // converted, but not as a validating exit
  EXPECT_TRUE(Dialogs.Calls.empty()); // 77 is above the bound, yet nothing is reported
}

// With no OnConvertError handler, the EConvertError escapes from the focus move. Qty keeps the
// focus, the field keeps 5 and the exit-validation flag is cleared again.
TEST_F(DbBaseEditTest, ConversionErrorOnExitWithoutHandlerKeepsFocusAndWritesNothing) {
  Qty->SetFocus();
  TypeText(Qty, "4x");
  EXPECT_THROW(Other->SetFocus(), EConvertError);
  EXPECT_EQ(Form->GetActiveControl(), Qty);
  EXPECT_EQ(Stored(), 5);
  EXPECT_FALSE(Qty->GetExitValidation());
}

// "8" converts while typing and "x" fails silently. On exit the handler receives the whole text
// "8x" instead of an exception, the focus returns to Qty, the held 8 is written and no bounds
// check follows.
TEST_F(DbBaseEditTest, ConversionErrorOnExitWithHandlerReturnsTheFocusAndWritesTheHeldValue) {
  String Reported;
  Qty->OnConvertError = [&](TObject*, const String& Text) { Reported = Text; };
  Qty->SetBoundsValidation(true);
  Qty->SetFocus();
  TypeText(Qty, "8");
  TypeText(Qty, "x");
  EXPECT_NO_THROW(Other->SetFocus());
  EXPECT_EQ(Reported, "8x");
  EXPECT_EQ(Form->GetActiveControl(), Qty);
  EXPECT_EQ(Stored(), 8);
  EXPECT_TRUE(Dialogs.Calls.empty()); // no bounds validation after a conversion error
}

struct TBoundsCase {
  const char* Typed;
  Byte Code;
  const char* Message;
};

class DbBaseEditBounds : public DbBaseEditTest, public ::testing::WithParamInterface<TBoundsCase> {};

// Out-of-range values are still written. A failure gives one error dialog and the focus back on
// Qty, while a pass leaves the focus on Other with no dialog.
TEST_P(DbBaseEditBounds, FailuresAreReportedAndTheFocusReturnsButTheValueIsWritten) {
  const TBoundsCase& C = GetParam();
  Qty->SetBoundsValidation(true);
  Qty->SetFocus();
  TypeText(Qty, C.Typed);
  Other->SetFocus();
  EXPECT_EQ(Qty->GetBoundsErrorCode(), C.Code);
  EXPECT_EQ(Stored(), StrToInt(C.Typed));
  if (C.Code == 0) {
    EXPECT_TRUE(Dialogs.Calls.empty());
    EXPECT_EQ(Form->GetActiveControl(), Other);
  } else {
    ASSERT_EQ(Dialogs.Calls.size(), 1u);
    EXPECT_EQ(Dialogs.Calls[0].Kind, qbase::TDialogCall::dkError);
    EXPECT_EQ(Dialogs.Calls[0].Text, C.Message);
    EXPECT_EQ(Form->GetActiveControl(), Qty);
  }
}

// Below, above and both inclusive edges of the 1 to 10 range.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DbBaseEditBounds,
    ::testing::Values(TBoundsCase{"0", 1, "Your entered Value is below the acceptable limit of 1"},
                      TBoundsCase{"11", 2, "Your entered Value is above the acceptable limit of 10"},
                      TBoundsCase{"1", 0, ""}, TBoundsCase{"10", 0, ""}));

// The handler receives the typed text and the code (for "12", code 2) in place of the dialog, and
// the focus is not pulled back.
TEST_F(DbBaseEditTest, BoundsHandlerReplacesTheMessageAndLeavesTheFocusAlone) {
  std::vector<std::pair<String, Byte>> Reports;
  Qty->OnBoundsError = [&](TObject*, const String& Text, Byte Code) { Reports.emplace_back(Text, Code); };
  Qty->SetBoundsValidation(true);
  Qty->SetFocus();
  TypeText(Qty, "12");
  Other->SetFocus();
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_EQ(Reports[0], (std::pair<String, Byte>("12", 2)));
  EXPECT_TRUE(Dialogs.Calls.empty());
  EXPECT_EQ(Form->GetActiveControl(), Other);
}

// An undescended base has no range of its own: it shows the general message, lets the focus go and
// hands a handler code 0.
TEST_F(DbBaseEditTest, BaseValidationReportsTheGeneralMessageWithoutRefocusing) {
  auto* Plain = Place<TPlainTypedEdit>("Plain");
  Plain->SetBoundsValidation(true);
  Plain->SetFocus();
  Other->SetFocus();
  ASSERT_EQ(Dialogs.Calls.size(), 1u);
  EXPECT_EQ(Dialogs.Calls[0].Text, "Your entered Value is not acceptable!");
  EXPECT_EQ(Form->GetActiveControl(), Other);

  Byte Seen = 99;
  Plain->OnBoundsError = [&](TObject*, const String&, Byte Code) { Seen = Code; };
  Plain->SetFocus();
  Other->SetFocus();
  EXPECT_EQ(Seen, 0);
}

// Setting an equal string is a no-op, so the conversion count stays the same.
TEST_F(DbBaseEditTest, SettingTheSameStrValueDoesNotConvertAgain) {
  Qty->SetStrValue("6");
  int Conversions = Qty->Conversions;
  Qty->SetStrValue("6");
  EXPECT_EQ(Qty->Conversions, Conversions);
  EXPECT_EQ(Qty->GetStrValue(), "6");
}

// Each display setter redisplays when its value changes; setting clGreen a second time causes no
// redisplay.
TEST_F(DbBaseEditTest, DisplaySettersRedisplayAtOnce) {
  int Displays = Qty->Displays;
  Qty->SetMaxLength(4);
  EXPECT_GT(Qty->Displays, Displays);
  EXPECT_EQ(Qty->GetMaxLength(), 4);
  Displays = Qty->Displays;
  Qty->SetColorFontNeg(clRed);
  EXPECT_GT(Qty->Displays, Displays);
  Displays = Qty->Displays;
  Qty->SetColorFontPos(clGreen);
  EXPECT_GT(Qty->Displays, Displays);
  Displays = Qty->Displays;
  Qty->SetColorFontPos(clGreen);
  EXPECT_EQ(Qty->Displays, Displays);
}

// While loading, a text change neither converts nor fires OnChange. EndReading followed by Loaded
// restores normal change handling.
TEST_F(DbBaseEditTest, NothingHappensOnChangeWhileLoading) {
  TEventCounter Changes(Qty, "OnChange");
  int Conversions = Qty->Conversions;
  Qty->BeginLoading();
  Qty->SetText("3");
  EXPECT_EQ(Qty->Conversions, Conversions);
  EXPECT_EQ(Changes.Count(), 0);
  Qty->EndReading();
  Qty->Loaded();
  Qty->SetText("4");
  EXPECT_EQ(Changes.Count(), 1);
}

// The null text reaches both Text and StrValue; BlankWhenNull then shows empty text instead.
TEST_F(DbBaseEditTest, NullShowsTheNullTextThroughStrValue) {
  Qty->SetNullStr("n/a");
  Qty->SetNull(true);
  EXPECT_EQ(Qty->GetText(), "n/a");
  EXPECT_EQ(Qty->GetStrValue(), "n/a");
  Qty->SetBlankWhenNull(true);
  EXPECT_EQ(Qty->GetText(), "");
}

// While the dataset is open, a string field is refused and the old binding stays. While it is
// closed the name is accepted, and the check fires when the dataset opens.
TEST_F(DbBaseEditTest, RefusesAFieldOfTheWrongType) {
  try {
    Qty->SetDataField("NAME");
    FAIL() << "a string field must be refused";
  } catch (const qbase::EInvalidFieldType& E) {
    EXPECT_EQ(E.Message(), "Only Integer type Fields permitted.");
  }
  EXPECT_EQ(Qty->GetDataField(), "QTY");

  Data->Close();
  Qty->SetDataField("NAME"); // no check while the dataset is closed
  EXPECT_EQ(Qty->GetDataField(), "NAME");
  EXPECT_THROW(Data->Open(), qbase::EInvalidFieldType);
}

class DbFieldPredicates : public qdbtest::TDbFormFixture {};

// Each column lists the predicates that should accept it. Currency also accepts ftFloat and Time
// also accepts ftDateTime, which the checks add outside the letter table.
TEST_F(DbFieldPredicates, AnswerByTheFieldsDataType) {
  struct Col {
    const char* Name;
    TFieldType Type;
    const char* Accepted; // I integer, F float, C currency, V suite currency, D date, T time, X date-time
  };
  const Col Cols[] = {{"SI", ftSmallint, "I"}, {"IN", ftInteger, "IV"},   {"WO", ftWord, "I"},
                      {"LI", ftLargeint, "I"}, {"AI", ftAutoInc, ""},     {"FL", ftFloat, "FC"},
                      {"BC", ftBCD, "F"},      {"CU", ftCurrency, "C"},   {"DA", ftDate, "D"},
                      {"TI", ftTime, "T"},     {"DT", ftDateTime, "DTX"}, {"ST", ftString, ""}};
  // Only the string column needs a size (10); the others take 0.
  for (const Col& C : Cols) Data->GetFieldDefs()->Add(C.Name, C.Type, C.Type == ftString ? 10 : 0);
  Data->CreateDataset();
  auto* E = Place<TPlainTypedEdit>("E");
  // With no data source every predicate answers false.
  EXPECT_FALSE(E->IsIntegerField("IN")); // no data source yet
  E->SetDataSource(Source.get());
  for (const Col& C : Cols) {
    String A = C.Accepted;
    auto Has = [&](char K) { return A.find(K) != String::npos; };
    EXPECT_EQ(E->IsIntegerField(C.Name), Has('I')) << C.Name;
    EXPECT_EQ(E->IsFloatField(C.Name), Has('F')) << C.Name;
    EXPECT_EQ(E->IsCurrencyField(C.Name), Has('C') || C.Type == ftFloat) << C.Name;
    EXPECT_EQ(E->IsVYKCurrencyField(C.Name), Has('V')) << C.Name;
    EXPECT_EQ(E->IsDateField(C.Name), Has('D')) << C.Name;
    EXPECT_EQ(E->IsTimeField(C.Name), Has('T') || C.Type == ftDateTime) << C.Name;
    EXPECT_EQ(E->IsDateTimeField(C.Name), Has('X')) << C.Name;
  }
  // An empty name is false, an unknown name throws from the field lookup, and a closed dataset
  // answers false.
  EXPECT_FALSE(E->IsIntegerField(""));
  EXPECT_THROW(E->IsIntegerField("MISSING"), EDatabaseError);
  Data->Close();
  EXPECT_FALSE(E->IsIntegerField("IN"));
}

} // namespace
