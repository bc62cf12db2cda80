/*
 * Tests TVYKDbDateEdit through the TypedEditFixture helpers: the formats it shows and how typed
 * text is parsed on exit and written to the bound field. Further tests cover the date part
 * setters, date arithmetic, the blank and file-time options, bounds messages, the accepted field
 * types and the published properties. Parameterized suites drive most cases from small structs.
 * BoundEdit defines a single DT field, adds one record and binds a new edit to it, so Field("DT")
 * shows what the edit wrote. Retype focuses, types and leaves, because conversion and bounds
 * checks run on exit.
 */
#include "typed_edit_support.h"

#include <optional>

using namespace vcl;
using namespace qdb;
using typed_edit_test::TypedEditFixture;

namespace {

TDateTime D(Word Y, Word M, Word Day) { return EncodeDate(Y, M, Day); }

class DateEditTest : public TypedEditFixture {
protected:
  // One field DT of Type holding Initial (null when absent), a date edit bound to it.
  TVYKDbDateEdit* BoundEdit(std::optional<TDateTime> Initial, TFieldType Type = ftDate) {
    DefineFields({{"DT", Type}});
    AddRecord([&](TDataSet& DS) {
      // Leaving the field unset keeps it null, which the null-state tests rely on.
      if (Initial) DS.FieldByName("DT")->SetAsDateTime(*Initial);
    });
    return Bind(MakeEdit<TVYKDbDateEdit>(), "DT");
  }
  void Retype(TWinControl* Edit, const String& Text) {
    Edit->SetFocus();
    TypeText(Edit, Text);
    Leave();
  }
  void ExpectParts(TVYKDbDateEdit* Edit, Word Y, Word M, Word Day) {
    EXPECT_EQ(Edit->GetYearValue(), Y);
    EXPECT_EQ(Edit->GetMonth(), M);
    EXPECT_EQ(Edit->GetDay(), Day);
  }
};

// ---- construction and display ------------------------------------------------------------------

TEST_F(DateEditTest, ConstructionShowsToday) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  // Without a field the edit starts at today, and both bounds start at today too.
  EXPECT_EQ(Edit->GetDate(), vcl::Date());
  EXPECT_EQ(Edit->GetBoundLower(), vcl::Date());
  EXPECT_EQ(Edit->GetBoundUpper(), vcl::Date());
  EXPECT_EQ(Edit->GetFormatType(), qbase::vdfShort);
  // The expected texts throughout assume this short format, so 5 January 2024 reads "1/5/2024".
  EXPECT_EQ(Edit->GetFormat(), "M/d/yyyy");
  EXPECT_EQ(Edit->GetText(), DateToStr(vcl::Date()));
  EXPECT_EQ(Edit->GetWidth(), 100);
  EXPECT_FALSE(Edit->GetBlankWhenFileTimeIsZero());
}

struct FormatCase {
  qbase::TVYKDateFormatType Type;
  const char* Custom;
  const char* Expected;
};

class DateEditFormats : public DateEditTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DateEditFormats, ShowsTheDateInTheFormat) {
  const FormatCase& C = GetParam();
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetFormatType(C.Type);
  // An empty Custom leaves the format that the format type gives.
  if (*C.Custom) Edit->SetFormat(C.Custom);
  Edit->SetDate(D(2024, 1, 5));
  EXPECT_EQ(Edit->GetText(), C.Expected);
  ExpectParts(Edit, 2024, 1, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateEditFormats,
                         ::testing::Values(FormatCase{qbase::vdfShort, "", "1/5/2024"},
                                           FormatCase{qbase::vdfLong, "", "Friday, January 5, 2024"},
                                           FormatCase{qbase::vdfCustom, "yyyy-mm-dd", "2024-01-05"},
                                           FormatCase{qbase::vdfCustom, "dd mmm yyyy", "05 Jan 2024"}));

TEST_F(DateEditTest, FormatTypeAndFormat) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetFormat("yyyy");
  EXPECT_EQ(Edit->GetFormat(), "M/d/yyyy") << "ignored at run time outside vdfCustom";
  // At run time a rejected SetFormat is silent, while at design time it warns, as the next test
  // shows.
  EXPECT_TRUE(Warnings().empty());
  Edit->SetFormatType(qbase::vdfLong);
  EXPECT_EQ(Edit->GetFormat(), "dddd, MMMM d, yyyy");
  Edit->SetFormatType(qbase::vdfCustom);
  EXPECT_EQ(Edit->GetFormat(), "dddd, MMMM d, yyyy") << "a custom format starts from the one in use";
  Edit->SetFormat("yyyy-mm-dd");
  EXPECT_EQ(Edit->GetFormat(), "yyyy-mm-dd");
  Edit->SetFormat("");
  EXPECT_EQ(Edit->GetFormat(), "M/d/yyyy") << "an empty format stands for the short date format";
  Edit->SetFormatType(qbase::vdfShort);
  FormatSettings.ShortDateFormat = "d.M.yyyy";
  EXPECT_EQ(Edit->GetFormat(), "d.M.yyyy") << "the system formats are read when asked";
}

TEST_F(DateEditTest, FormatOutsideCustomWarnsAtDesignTime) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDesigning(true);
  Edit->SetFormat("yyyy");
  EXPECT_EQ(Warnings(), std::vector<String>{"Format can only be changed for FormatType = vdfCustom"});
  EXPECT_EQ(Edit->GetFormat(), "M/d/yyyy");
}

// ---- typing and parsing ----------------------------------------------------------------------

struct ParseCase {
  // Cutoff is passed to SetYearCutoff, and Shown is the text after the exit conversion has
  // reformatted the value.
  const char* Name;
  qbase::TVYKDateFormatType Type;
  const char* Custom;
  Word Cutoff;
  const char* Typed;
  TDateTime Expected;
  const char* Shown;
};

class DateEditParsing : public DateEditTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DateEditParsing, TypedTextReachesTheField) {
  const ParseCase& C = GetParam();
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5));
  Edit->SetFormatType(C.Type);
  if (*C.Custom) Edit->SetFormat(C.Custom);
  Edit->SetYearCutoff(C.Cutoff);
  Retype(Edit, C.Typed);
  EXPECT_EQ(Edit->GetDate(), C.Expected);
  EXPECT_EQ(Field("DT")->GetAsDateTime(), C.Expected);
  EXPECT_EQ(Edit->GetText(), C.Shown);
  Word Y, M, Day;
  DecodeDate(C.Expected, Y, M, Day);
  ExpectParts(Edit, Y, M, Day);
  EXPECT_TRUE(Errors().empty());
  // This is checked after every case, including the one with the 1940 cutoff, so a parse that
  // leaves the edit's cutoff in the global fails here.
  EXPECT_EQ(qbase::VYK2DigitCutOff, 1950) << "the parser's globals are restored";
  EXPECT_TRUE(qbase::VYKRaiseDateError);
}

// With cutoff 1950, "49" becomes 2049; with the edit's cutoff 1940, it becomes 1949. vdfLong is
// display only, so the typed text is dropped and the starting date of 5 January 2024 is shown
// again.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEditParsing,
    ::testing::Values(
        ParseCase{"Short", qbase::vdfShort, "", 1950, "2/3/2024", D(2024, 2, 3), "2/3/2024"},
        ParseCase{"ShortWithDashes", qbase::vdfShort, "", 1950, "2-3-2024", D(2024, 2, 3), "2/3/2024"},
        ParseCase{"TwoDigitYearBelowCutoff", qbase::vdfShort, "", 1950, "2/3/49", D(2049, 2, 3), "2/3/2049"},
        ParseCase{"TwoDigitYearByTheEditsCutoff", qbase::vdfShort, "", 1940, "2/3/49", D(1949, 2, 3),
                  "2/3/1949"},
        ParseCase{"Custom", qbase::vdfCustom, "dd-mm-yyyy", 1950, "03-02-2024", D(2024, 2, 3), "03-02-2024"},
        ParseCase{"CustomYearFirst", qbase::vdfCustom, "yyyy/mm/dd", 1950, "2024/02/03", D(2024, 2, 3),
                  "2024/02/03"},
        ParseCase{"LongIsDisplayOnly", qbase::vdfLong, "", 1950, "2/3/2024", D(2024, 1, 5),
                  "Friday, January 5, 2024"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DateEditTest, BadTextRaisesOnlyOnExit) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5));
  Edit->SetFocus();
  EXPECT_NO_THROW(TypeText(Edit, "13/45/2024"));
  // The conversion error surfaces only from Leave, not while typing. Focus stays on the edit and
  // the field keeps its old date.
  EXPECT_THROW(Leave(), EConvertError);
  EXPECT_EQ(Active(), Edit);
  EXPECT_EQ(Field("DT")->GetAsDateTime(), D(2024, 1, 5));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DateEditTest, ConvertErrorEventSwallowsTheError) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5));
  std::vector<String> Reported;
  Edit->OnConvertError = [&](TObject*, const String& Text) { Reported.push_back(Text); };
  Edit->SetFocus();
  TypeText(Edit, "13/45/2024");
  EXPECT_NO_THROW(Leave());
  EXPECT_EQ(Reported, std::vector<String>{"13/45/2024"});
  EXPECT_EQ(Active(), Edit);
  // The record receives what the conversions while typing produced: the lenient parser's 0.
  EXPECT_EQ(Field("DT")->GetAsDateTime(), 0);
}

// With IgnoreConvertError the exit still calls OnExitStart once but skips the conversion, so focus
// moves on to Other despite the invalid text.
TEST_F(DateEditTest, IgnoreConvertErrorSkipsTheExitConversion) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5));
  Edit->SetIgnoreConvertError(true);
  int Starts = 0;
  Edit->OnExitStart = [&](TObject*, String&, bool&) { ++Starts; };
  Edit->SetFocus();
  TypeText(Edit, "13/45/2024");
  EXPECT_NO_THROW(Leave());
  EXPECT_EQ(Starts, 1);
  EXPECT_EQ(Active(), Other);
}

TEST_F(DateEditTest, ReadOnlyCustomFormatKeepsItsValue) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetFormatType(qbase::vdfCustom);
  Edit->SetFormat("dd-mm-yyyy");
  Edit->SetDate(D(2024, 1, 5));
  Edit->SetReadOnly(true);
  // SetStrValue is refused while the edit is read only. Once ReadOnly is cleared, "01-03-2030"
  // reads as day-month-year, giving 1 March 2030.
  Edit->SetStrValue("01-02-2030");
  EXPECT_EQ(Edit->GetDate(), D(2024, 1, 5));
  Edit->SetReadOnly(false);
  Edit->SetStrValue("01-03-2030");
  EXPECT_EQ(Edit->GetDate(), D(2030, 3, 1));
}

// ---- values and parts ------------------------------------------------------------------------

TEST_F(DateEditTest, WholeDaysThroughAsDateTimeAndTheShownText) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  // SetAsDateTime and SetAsFloat keep only the day, so 2.75 becomes 2. A format that shows hours
  // and minutes keeps the fraction instead: 0.75 of a day is 18:00.
  Edit->SetAsDateTime(2.75);
  EXPECT_EQ(Edit->GetDate(), 2.0);
  Edit->SetAsFloat(D(2024, 1, 5) + 0.5);
  EXPECT_EQ(Edit->GetDate(), D(2024, 1, 5));
  Edit->SetDate(2.75);
  EXPECT_EQ(Edit->GetDate(), 2.0) << "the short format reads the shown text back";
  Edit->SetFormatType(qbase::vdfCustom);
  Edit->SetFormat("m/d/yyyy hh:nn");
  Edit->SetDate(D(2024, 1, 5) + 0.75);
  EXPECT_EQ(Edit->GetText(), "1/5/2024 18:00");
  EXPECT_EQ(Edit->GetDate(), D(2024, 1, 5) + 0.75);
}

struct PartCase {
  const char* Name;
  Word Y, M, Day; // start
  int Part;       // 0 year, 1 month, 2 day
  Word Value;
};

class DateEditImpossiblePart : public DateEditTest, public ::testing::WithParamInterface<PartCase> {};

// Each impossible part must raise EConvertError and leave the date, text, parts and null state
// exactly as they were.
TEST_P(DateEditImpossiblePart, RaisesAndKeepsEverything) {
  const PartCase& C = GetParam();
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDate(D(C.Y, C.M, C.Day));
  const String Shown = Edit->GetText();
  auto Set = [&] {
    if (C.Part == 0)
      Edit->SetYearValue(C.Value);
    else if (C.Part == 1)
      Edit->SetMonth(C.Value);
    else
      Edit->SetDay(C.Value);
  };
  EXPECT_THROW(Set(), EConvertError);
  EXPECT_EQ(Edit->GetDate(), D(C.Y, C.M, C.Day));
  EXPECT_EQ(Edit->GetText(), Shown);
  ExpectParts(Edit, C.Y, C.M, C.Day);
  EXPECT_FALSE(Edit->GetNull());
}

// FebruaryOf31st moves 31 January into month 2, which has no 31st. LeapDayInCommonYear moves 29
// February 2024 into 2023.
INSTANTIATE_TEST_SUITE_P(Cases, DateEditImpossiblePart,
                         ::testing::Values(PartCase{"Day31InFebruary", 2024, 2, 10, 2, 31},
                                           PartCase{"Day0", 2024, 2, 10, 2, 0},
                                           PartCase{"Month13", 2024, 2, 10, 1, 13},
                                           PartCase{"Month0", 2024, 2, 10, 1, 0},
                                           PartCase{"FebruaryOf31st", 2024, 1, 31, 1, 2},
                                           PartCase{"LeapDayInCommonYear", 2024, 2, 29, 0, 2023},
                                           PartCase{"Year0", 2024, 2, 10, 0, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DateEditTest, PartsReencodeTheDate) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDate(D(2024, 2, 10));
  // Day 31 is refused in February, but once the month is March the same day is accepted, giving
  // 3/31/2025.
  EXPECT_THROW(Edit->SetDay(31), EConvertError);
  Edit->SetYearValue(2025);
  EXPECT_EQ(Edit->GetDate(), D(2025, 2, 10)) << "a refused part does not block the next one";
  Edit->SetMonth(3);
  Edit->SetDay(31);
  EXPECT_EQ(Edit->GetDate(), D(2025, 3, 31));
  EXPECT_EQ(Edit->GetText(), "3/31/2025");
}

TEST_F(DateEditTest, YearOnANullValueEndsTheNullStateWithThePreviousParts) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDate(D(2024, 4, 9));
  DefineFields({{"DT", ftDate}});
  AddRecord([](TDataSet&) {});
  Bind(Edit, "DT");
  // Binding to the record with no value makes the edit null. The year setter then rebuilds the
  // date from the month and day kept from 4/9/2024.
  ASSERT_TRUE(Edit->GetNull());
  EXPECT_EQ(Edit->GetText(), "(null)");
  Edit->SetYearValue(2030);
  EXPECT_FALSE(Edit->GetNull());
  EXPECT_EQ(Edit->GetDate(), D(2030, 4, 9));
  EXPECT_EQ(Edit->GetText(), "4/9/2030");
}

TEST_F(DateEditTest, NullFieldIsNotWrittenBack) {
  TVYKDbDateEdit* Edit = BoundEdit(std::nullopt);
  EXPECT_TRUE(Edit->GetNull());
  EXPECT_EQ(Edit->GetDate(), 0);
  Edit->SetFocus();
  // Entering and leaving without typing must not turn a null field into a zero date.
  Leave();
  EXPECT_TRUE(Field("DT")->IsNull());
}

TEST_F(DateEditTest, NamesAndDayNumbers) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDate(D(2024, 1, 7)); // a Sunday
  // GetDOW counts Sunday as 1, while the ISO day number of Sunday is 7.
  EXPECT_EQ(Edit->GetDOW(), 1);
  EXPECT_EQ(Edit->GetISO_DOW(), 7);
  EXPECT_EQ(Edit->GetShortDOW(), "Sun");
  EXPECT_EQ(Edit->GetLongDOW(), "Sunday");
  EXPECT_EQ(Edit->GetShortMonth(), "Jan");
  EXPECT_EQ(Edit->GetLongMonth(), "January");
  Edit->SetYearValue(2024);
  EXPECT_TRUE(Edit->IsLeapYear());
}

// ---- arithmetic ------------------------------------------------------------------------------

struct ArithmeticCase {
  const char* Name;
  void (TVYKDbDateEdit::*Op)(Integer);
  TDateTime Start;
  Integer N;
  TDateTime Expected;
};

class DateEditArithmetic : public DateEditTest, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(DateEditArithmetic, MovesTheDate) {
  const ArithmeticCase& C = GetParam();
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDate(C.Start);
  (Edit->*C.Op)(C.N);
  EXPECT_EQ(Edit->GetDate(), C.Expected);
  EXPECT_EQ(Edit->GetText(), DateToStr(C.Expected));
  Word Y, M, Day;
  DecodeDate(C.Expected, Y, M, Day);
  ExpectParts(Edit, Y, M, Day);
}

// Month-based steps clamp to the last day of the target month: 31 January plus one month is 29
// February 2024, and 30 November plus a quarter is 28 February 2025. 29 February 2024 minus four
// years stays 29 February because 2020 is a leap year.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEditArithmetic,
    ::testing::Values(
        ArithmeticCase{"AddDays", &TVYKDbDateEdit::AddDays, D(2024, 1, 31), 1, D(2024, 2, 1)},
        ArithmeticCase{"SubtractDays", &TVYKDbDateEdit::SubtractDays, D(2024, 3, 1), 1, D(2024, 2, 29)},
        ArithmeticCase{"AddWeeks", &TVYKDbDateEdit::AddWeeks, D(2024, 1, 5), 2, D(2024, 1, 19)},
        ArithmeticCase{"SubtractWeeks", &TVYKDbDateEdit::SubtractWeeks, D(2024, 1, 5), 1, D(2023, 12, 29)},
        ArithmeticCase{"AddMonths", &TVYKDbDateEdit::AddMonths, D(2024, 1, 31), 1, D(2024, 2, 29)},
        ArithmeticCase{"SubtractMonths", &TVYKDbDateEdit::SubtractMonths, D(2024, 3, 31), 1, D(2024, 2, 29)},
        ArithmeticCase{"AddQuarters", &TVYKDbDateEdit::AddQuarters, D(2024, 11, 30), 1, D(2025, 2, 28)},
        ArithmeticCase{"SubtractQuarters", &TVYKDbDateEdit::SubtractQuarters, D(2024, 5, 31), 1,
                       D(2024, 2, 29)},
        ArithmeticCase{"AddSemesters", &TVYKDbDateEdit::AddSemesters, D(2024, 8, 31), 1, D(2025, 2, 28)},
        ArithmeticCase{"SubtractSemesters", &TVYKDbDateEdit::SubtractSemesters, D(2024, 8, 31), 1,
                       D(2024, 2, 29)},
        ArithmeticCase{"AddYears", &TVYKDbDateEdit::AddYears, D(2024, 2, 29), 1, D(2025, 2, 28)},
        ArithmeticCase{"SubtractYears", &TVYKDbDateEdit::SubtractYears, D(2024, 2, 29), 4, D(2020, 2, 29)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DateEditTest, TodayEndsTheNullState) {
  TVYKDbDateEdit* Edit = BoundEdit(std::nullopt);
  Edit->Today();
  EXPECT_FALSE(Edit->GetNull());
  EXPECT_EQ(Edit->GetDate(), vcl::Date());
}

// ---- blank dates and file times ----------------------------------------------------------------

TEST_F(DateEditTest, BlankOptionsExcludeEachOther) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetBlankWhenZero(true);
  Edit->SetBlankWhenFileTimeIsZero(true);
  // Setting one blank option clears the other, in whichever order they are set.
  EXPECT_FALSE(Edit->GetBlankWhenZero());
  Edit->SetBlankWhenZero(true);
  EXPECT_FALSE(Edit->GetBlankWhenFileTimeIsZero());
}

TEST_F(DateEditTest, BoundsChecksExcludeEachOther) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetBoundsYearEnable(true);
  Edit->SetBoundsValidation(true);
  // The year check and the date check clear each other in the same way.
  EXPECT_FALSE(Edit->GetBoundsYearEnable());
  Edit->SetBoundsYearEnable(true);
  EXPECT_FALSE(Edit->GetBoundsEnabled());
}

TEST_F(DateEditTest, ZeroFileTimeIsBlank) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5));
  Edit->SetBlankWhenFileTimeIsZero(true);
  // A zero FILETIME gives an empty text and the date FileTimeZeroDate, whose parts are 1 January
  // 1601. Erasing the text with a backspace and leaving returns the edit to that same blank date.
  Edit->SetFileTime(qbase::FILETIME{});
  EXPECT_EQ(Edit->GetText(), "");
  EXPECT_EQ(Edit->GetDate(), qbase::FileTimeZeroDate);
  Edit->SetDate(D(2024, 1, 5));
  Retype(Edit, "\b");
  EXPECT_EQ(Edit->GetDate(), qbase::FileTimeZeroDate);
  ExpectParts(Edit, 1601, 1, 1);
  EXPECT_EQ(Edit->GetText(), "");
}

TEST_F(DateEditTest, ZeroDateIsBlankWithBlankWhenZero) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5));
  Edit->SetBlankWhenZero(true);
  Retype(Edit, "\b");
  // With BlankWhenZero an erased text becomes date 0, which decodes to 30 December 1899. The
  // edit's option does not touch the global VYKBlankWhenZero.
  EXPECT_EQ(Edit->GetDate(), 0);
  ExpectParts(Edit, 1899, 12, 30);
  EXPECT_EQ(Edit->GetText(), "");
  EXPECT_FALSE(qbase::VYKBlankWhenZero);
}

TEST_F(DateEditTest, FileTimeRoundTrip) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDate(D(2024, 1, 5));
  const qbase::FILETIME FT = Edit->GetFileTime();
  Edit->SetDate(D(2000, 1, 1));
  // GetFileTime followed by SetFileTime gives back the same whole day.
  Edit->SetFileTime(FT);
  EXPECT_EQ(Edit->GetDate(), D(2024, 1, 5));
  Edit->SetFileTime(qbase::DateTime2FileTime(D(2023, 6, 1) + 0.5));
  EXPECT_EQ(Edit->GetDate(), D(2023, 6, 1)) << "only the day is taken";
}

// ---- bounds ----------------------------------------------------------------------------------

struct DateBoundsCase {
  // YearCheck chooses BoundsYearEnable rather than BoundsValidation. Code is the expected
  // GetBoundsErrorCode: 1 below the limit, 2 above it, 0 within it. An empty Message means no
  // error, and focus moves on to Other.
  bool YearCheck;
  const char* Typed;
  const char* Message;
  int Code;
};

class DateEditBounds : public DateEditTest, public ::testing::WithParamInterface<DateBoundsCase> {};

TEST_P(DateEditBounds, MessagesAndFocus) {
  const DateBoundsCase& C = GetParam();
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 6, 1));
  Edit->SetBoundLower(D(2024, 1, 1));
  Edit->SetBoundUpper(D(2024, 12, 31));
  Edit->SetBoundLowerYear(2000);
  Edit->SetBoundUpperYear(2010);
  // Both the date bounds and the year bounds are set, but only the enabled kind is checked.
  if (C.YearCheck)
    Edit->SetBoundsYearEnable(true);
  else
    Edit->SetBoundsValidation(true);
  Retype(Edit, C.Typed);
  EXPECT_EQ(Edit->GetBoundsErrorCode(), C.Code);
  if (*C.Message) {
    EXPECT_EQ(Errors(), std::vector<String>{C.Message});
    EXPECT_EQ(Active(), Edit);
  } else {
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Active(), Other);
  }
}

// The bounds are inclusive: 1/1/2024, 12/31/2024 and the year 2010 all pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEditBounds,
    ::testing::Values(
        DateBoundsCase{false, "12/31/2023", "Your entered a Date is below the acceptable limit of 1/1/2024",
                       1},
        DateBoundsCase{false, "1/1/2025", "Your entered a Date is above the acceptable limit of 12/31/2024",
                       2},
        DateBoundsCase{false, "1/1/2024", "", 0}, DateBoundsCase{false, "12/31/2024", "", 0},
        DateBoundsCase{true, "1/1/1999", "Your entered a Year is below the acceptable limit of 2000", 1},
        DateBoundsCase{true, "1/1/2011", "Your entered a Year is above the acceptable limit of 2010", 2},
        DateBoundsCase{true, "12/31/2010", "", 0}));

TEST_F(DateEditTest, BoundsEventReceivesTheCode) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 6, 1));
  Edit->SetBoundLower(D(2024, 1, 1));
  Edit->SetBoundUpper(D(2024, 12, 31));
  Edit->SetBoundsValidation(true);
  std::vector<int> Codes;
  // With an OnBoundsError handler the code goes to the handler and no error message is recorded.
  Edit->OnBoundsError = [&](TObject*, const String&, Byte Code) { Codes.push_back(Code); };
  Retype(Edit, "2/1/2025");
  EXPECT_EQ(Codes, std::vector<int>{2});
  EXPECT_TRUE(Errors().empty());
}

// ---- fields ----------------------------------------------------------------------------------

struct DateFieldCase {
  TFieldType Type;
  bool Accepted;
};

class DateEditFieldType : public DateEditTest, public ::testing::WithParamInterface<DateFieldCase> {};

// A refused type raises EInvalidFieldType from SetDataField and leaves DataField empty. With the
// data set closed the name is taken, and the type is checked when the data set opens.
TEST_P(DateEditFieldType, FromDataFieldAndOnOpening) {
  DefineFields({{"F", GetParam().Type}});
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetDataSource(Source.get());
  if (GetParam().Accepted) {
    EXPECT_NO_THROW(Edit->SetDataField("F"));
  } else {
    try {
      Edit->SetDataField("F");
      ADD_FAILURE() << "no exception";
    } catch (const qbase::EInvalidFieldType& E) {
      EXPECT_EQ(E.Message(), "Only Date type Fields permitted.");
    }
    EXPECT_EQ(Edit->GetDataField(), "");
  }
  DataSet->Close();
  Edit->SetDataField("F");
  if (GetParam().Accepted)
    EXPECT_NO_THROW(DataSet->Open());
  else
    EXPECT_THROW(DataSet->Open(), qbase::EInvalidFieldType);
}

INSTANTIATE_TEST_SUITE_P(Types, DateEditFieldType,
                         ::testing::Values(DateFieldCase{ftDate, true}, DateFieldCase{ftDateTime, true},
                                           DateFieldCase{ftTime, false}, DateFieldCase{ftString, false},
                                           DateFieldCase{ftInteger, false}, DateFieldCase{ftFloat, false}));

// The date edit shows and edits the day; a date-time field keeps its time of day.
TEST_F(DateEditTest, DateTimeFieldKeepsItsTimeOnAnUnchangedExit) {
  // 0.4375 of a day is 10:30. The short format shows only the day, and leaving unchanged writes
  // the full value back.
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5) + 0.4375, ftDateTime);
  EXPECT_EQ(Edit->GetText(), "1/5/2024");
  Edit->SetFocus();
  Leave();
  EXPECT_EQ(Field("DT")->GetAsDateTime(), D(2024, 1, 5) + 0.4375);
}

TEST_F(DateEditTest, DateTimeFieldKeepsItsTimeWhenTheDayChanges) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5) + 0.4375, ftDateTime);
  Retype(Edit, "1/6/2024");
  // The new day keeps 10:30, and AddDays(-10) from 6 January gives 27 December 2023 at the same
  // time.
  EXPECT_EQ(Field("DT")->GetAsDateTime(), D(2024, 1, 6) + 0.4375);
  Edit->SetFocus();
  Edit->AddDays(-10);
  Leave();
  EXPECT_EQ(Field("DT")->GetAsDateTime(), D(2023, 12, 27) + 0.4375);
}

TEST_F(DateEditTest, DateTimeFieldBeforeTheEpochKeepsItsTime) {
  TVYKDbDateEdit* Edit = BoundEdit(D(1899, 12, 1) - 0.25, ftDateTime); // 06:00 on that day
  // Before 30 December 1899 TDateTime is negative and the time is the fraction's absolute value.
  // Keeping the time therefore means keeping -0.25 against the new day: -28.25 for 2 December.
  Retype(Edit, "12/2/1899");
  EXPECT_EQ(Field("DT")->GetAsDateTime(), D(1899, 12, 2) - 0.25);
}

TEST_F(DateEditTest, FormatWithTimeWritesTheTimeGiven) {
  DefineFields({{"DT", ftDateTime}});
  AddRecord([](TDataSet& DS) { DS.FieldByName("DT")->SetAsDateTime(D(2024, 1, 5) + 0.4375); });
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  Edit->SetFormatType(qbase::vdfCustom);
  Edit->SetFormat("m/d/yyyy hh:nn");
  Bind(Edit, "DT");
  // With a time in the custom format, the edit shows the field's 10:30 and writes the typed 00:00
  // in place of the old time.
  EXPECT_EQ(Edit->GetText(), "1/5/2024 10:30");
  Edit->SetFocus();
  DataSet->Edit();
  Edit->SetStrValue("1/6/2024 00:00");
  Leave();
  EXPECT_EQ(Field("DT")->GetAsDateTime(), D(2024, 1, 6));
}

TEST_F(DateEditTest, DateFieldIsWrittenAsTheDay) {
  TVYKDbDateEdit* Edit = BoundEdit(D(2024, 1, 5));
  Retype(Edit, "3/4/2024");
  EXPECT_EQ(Field("DT")->GetAsDateTime(), D(2024, 3, 4));
  EXPECT_EQ(Beeps, 0);
  Edit->SetFocus();
  TypeText(Edit, "x");
  // A valid date typed earlier caused no beep, so the single beep comes from the letter.
  EXPECT_EQ(Beeps, 1) << "letters are refused";
}

// ---- published properties ----------------------------------------------------------------------

TEST_F(DateEditTest, PublishedPropertiesAndStoredRules) {
  auto* Edit = MakeEdit<TVYKDbDateEdit>();
  EXPECT_EQ(GetPropInfo(Edit, "AsDateTime")->PropType->Name, "TDateTime");
  EXPECT_EQ(GetPropInfo(Edit, "AsFloat")->PropType->Name, "Extended");
  EXPECT_EQ(GetPropInfo(Edit, "BoundLower")->PropType->Name, "TDate");
  EXPECT_EQ(GetPropInfo(Edit, "Date")->PropType->Name, "TDate");
  EXPECT_EQ(GetPropInfo(Edit, "FormatType")->PropType->Name, "TVYKDateFormatType");
  EXPECT_EQ(GetPropInfo(Edit, "OnConvertError")->PropType->Name, "TVYKConvertErrorEvent");
  // Run-time and derived properties are not stored. Format and FormatType become stored once
  // FormatType is vdfCustom and a format is set.
  for (const char* N : {"AsDateTime", "AsFloat", "Date", "Month", "Day", "Year", "Format", "FormatType",
                        "BlankWhenFileTimeIsZero", "BoundsYearEnable", "IgnoreConvertError"})
    EXPECT_FALSE(IsStoredProp(Edit, N)) << N;
  for (const char* N : {"BoundLower", "BoundUpper", "BoundLowerYear", "YearCutoff", "YearDigitType"})
    EXPECT_TRUE(IsStoredProp(Edit, N)) << N;
  SetOrdProp(Edit, "FormatType", qbase::vdfCustom);
  SetStrProp(Edit, "Format", "yyyy-mm-dd");
  EXPECT_TRUE(IsStoredProp(Edit, "FormatType"));
  EXPECT_TRUE(IsStoredProp(Edit, "Format"));
  SetFloatProp(Edit, "AsDateTime", D(2024, 1, 5) + 0.5);
  // Setting AsDateTime through SetFloatProp ends on the same day as SetAsDateTime, and the custom
  // format shows only that day.
  EXPECT_EQ(Edit->GetText(), "2024-01-05");
  EXPECT_EQ(GetClass("TVYKDbDateEdit"), TVYKDbDateEdit::StaticClass());
}

} // namespace
