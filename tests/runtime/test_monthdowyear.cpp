/*
 * Drives the month, day-of-week and year edits through the shared typed-edit fixture: most tests
 * bind an edit to a one-record dataset whose integer field V holds a start value, type text, leave
 * the edit, and then compare the edit's number, names and shown text with what reached the field.
 * Parameterized suites cover typing in each display format, the ISO8601 numbering switch,
 * two-digit year expansion, bounds messages and focus, accepted field types, and null or
 * out-of-range field values. The remaining tests check setters, redisplay after a setting changes,
 * and which published properties are stored. Some tests set qbase globals for two-digit years
 * before creating an edit, or check qbase::VYKBlankWhenZero afterwards.
 */
#include "typed_edit_support.h"

#include <optional>

using namespace vcl;
using namespace qdb;
using typed_edit_test::TypedEditFixture;

namespace {

// Lets one parameterized test build any of the three edits through Make and name its instances
// through KindName.
enum class TKind { Month, DOW, Year };

// Any value other than Month and DOW reads as Year, matching the default branch in Make.
const char* KindName(TKind K) { return K == TKind::Month ? "Month" : K == TKind::DOW ? "DOW" : "Year"; }

class CalendarEditTest : public TypedEditFixture {
protected:
  // Returns the edit as its common base so the bounds, null and field-type tests can run unchanged
  // for each kind; callers that need kind-specific setters downcast the result.
  TVYKDbBaseEdit* Make(TKind Kind) {
    switch (Kind) {
    case TKind::Month:
      return MakeEdit<TVYKDbMonthEdit>();
    case TKind::DOW:
      return MakeEdit<TVYKDbDOWEdit>();
    default:
      return MakeEdit<TVYKDbYearEdit>();
    }
  }
  // One integer field V holding Initial (null when absent).
  void OneField(std::optional<Int64> Initial, TFieldType Type = ftInteger) {
    DefineFields({{"V", Type}});
    AddRecord([&](TDataSet& D) {
      // Skipping the assignment for an empty Initial leaves V null, which the null suite depends
      // on; SetAsLargeInt lets the out-of-range cases store values such as -2 or 70000.
      if (Initial) D.FieldByName("V")->SetAsLargeInt(*Initial);
    });
  }
  template <class E>
  E* BoundEdit(std::optional<Int64> Initial) {
    OneField(Initial);
    // The returned edit is bound to V, so a later Retype commits into the record that OneField
    // added.
    return Bind(MakeEdit<E>(), "V");
  }
  // Leaving the edit is what commits the typed text, so tests check value, text and field only
  // after Retype; a failed bounds check keeps the focus in the edit instead of letting it move.
  void Retype(TWinControl* Edit, const String& Text) {
    Edit->SetFocus();
    TypeText(Edit, Text);
    Leave();
  }
};

// ---- construction ----------------------------------------------------------------------------

TEST_F(CalendarEditTest, ConstructionTakesTheCurrentValues) {
  // An unbound month edit starts at the current month, with both bounds equal to it, shows the
  // month as a plain number, is 46 pixels wide and has bounds checking off.
  auto* M = MakeEdit<TVYKDbMonthEdit>();
  EXPECT_EQ(M->GetMonth(), qbase::ThisMonth());
  EXPECT_EQ(M->GetBoundLower(), M->GetMonth());
  EXPECT_EQ(M->GetBoundUpper(), M->GetMonth());
  EXPECT_EQ(M->GetMonthLong(), FormatSettings.LongMonthNames[M->GetMonth()]);
  EXPECT_EQ(M->GetText(), IntToStr(M->GetMonth()));
  EXPECT_EQ(M->GetWidth(), 46);
  EXPECT_FALSE(M->GetBoundsEnabled());

  auto* D = MakeEdit<TVYKDbDOWEdit>();
  // DOW follows DayOfWeek numbering, where Sunday is 1, because ISO8601 starts off.
  EXPECT_EQ(D->GetDOW(), DayOfWeek(vcl::Date()));
  EXPECT_FALSE(D->GetISO8601());
  EXPECT_EQ(D->GetDOWShort(), FormatSettings.ShortDayNames[D->GetDOW()]);
  EXPECT_EQ(D->GetBoundUpper(), D->GetDOW());

  // The globals are set before construction because the year edit takes the two-digit type and
  // cutoff when it is created, as the last two checks confirm.
  qbase::VYK2DigitYr = qbase::vtyRelative;
  qbase::VYK2DigitCutOff = 1930;
  auto* Y = MakeEdit<TVYKDbYearEdit>();
  EXPECT_EQ(Y->GetYearValue(), qbase::ThisYear());
  EXPECT_EQ(Y->GetBoundLowerYear(), qbase::ThisYear());
  EXPECT_EQ(Y->GetYearDigitType(), qbase::vtyRelative);
  EXPECT_EQ(Y->GetYearCutoff(), 1930);
}

// ---- month -----------------------------------------------------------------------------------

struct MonthCase {
  // Each case sets Format and BlankWhenZero, types Typed into an edit whose field starts at 5, and
  // expects Month with its Short and Long names, the Shown text, and Month again in the field.
  qbase::TVYKMonthFormatType Format;
  bool BlankWhenZero;
  const char* Typed;
  Word Month;
  const char* Short;
  const char* Long;
  const char* Shown;
};

class MonthTyping : public CalendarEditTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthTyping, TextToMonthNamesAndDisplay) {
  const MonthCase& C = GetParam();
  auto* Edit = BoundEdit<TVYKDbMonthEdit>(5);
  Edit->SetMonthFormat(C.Format);
  Edit->SetBlankWhenZero(C.BlankWhenZero);
  Retype(Edit, C.Typed);
  EXPECT_EQ(Edit->GetMonth(), C.Month);
  EXPECT_EQ(Edit->GetMonthShort(), C.Short);
  EXPECT_EQ(Edit->GetMonthLong(), C.Long);
  EXPECT_EQ(Edit->GetText(), C.Shown);
  EXPECT_EQ(Field("V")->GetAsInteger(), C.Month);
  // No case may beep: invalid text such as xyz is turned into month 0 instead of being rejected
  // keystroke by keystroke.
  EXPECT_EQ(Beeps, 0);
}

// Worked cases: 15 is above 12 and ends as 12; Mar typed in number format is read as a name and
// becomes 3; xyz becomes 0, which shows as 0 in number format but blank in both name formats
// because month 0 has no names; with BlankWhenZero, 0 is blank even in number format.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthTyping,
    ::testing::Values(MonthCase{qbase::vmfNumber, false, "15", 12, "Dec", "December", "12"},
                      MonthCase{qbase::vmfNumber, false, "7", 7, "Jul", "July", "7"},
                      MonthCase{qbase::vmfNumber, false, "0", 0, "", "", "0"},
                      MonthCase{qbase::vmfNumber, true, "0", 0, "", "", ""},
                      MonthCase{qbase::vmfNumber, false, "Mar", 3, "Mar", "March", "3"},
                      MonthCase{qbase::vmfLongName, false, "march", 3, "Mar", "March", "March"},
                      MonthCase{qbase::vmfShortName, false, "7", 7, "Jul", "July", "Jul"},
                      MonthCase{qbase::vmfNumber, false, "xyz", 0, "", "", "0"},
                      MonthCase{qbase::vmfShortName, false, "xyz", 0, "", "", ""},
                      MonthCase{qbase::vmfLongName, false, "xyz", 0, "", "", ""}));

// Unlike typing, the number setter ignores an out-of-range month, and the name setters accept
// either name form in any letter case.
TEST_F(CalendarEditTest, MonthSettersAndNames) {
  auto* Edit = MakeEdit<TVYKDbMonthEdit>();
  Edit->SetMonthFormat(qbase::vmfLongName);
  Edit->SetMonth(2);
  EXPECT_EQ(Edit->GetText(), "February");
  // SetMonth(13) leaves the month at 2, whereas typing 15 clamps to 12.
  Edit->SetMonth(13);
  EXPECT_EQ(Edit->GetMonth(), 2) << "13 is ignored";
  // SetMonthShort takes the long name December, and SetMonthLong takes the short, lower-case feb.
  Edit->SetMonthShort("December");
  EXPECT_EQ(Edit->GetMonth(), 12);
  Edit->SetMonthLong("feb");
  EXPECT_EQ(Edit->GetMonth(), 2);
  EXPECT_EQ(Edit->GetMonthShort(), "Feb");
  // An unknown name sets month 0, whose names are empty, so the long-name format shows nothing.
  Edit->SetMonthShort("nothing");
  EXPECT_EQ(Edit->GetMonth(), 0);
  EXPECT_EQ(Edit->GetMonthLong(), "");
  EXPECT_EQ(Edit->GetText(), "");
  Edit->SetMonthFormat(qbase::vmfNumber);
  EXPECT_EQ(Edit->GetText(), "0");
  // The last check requires that the edit's own BlankWhenZero does not leave the shared global
  // qbase::VYKBlankWhenZero true once the text has been rebuilt.
  Edit->SetBlankWhenZero(true);
  EXPECT_EQ(Edit->GetText(), "");
  EXPECT_FALSE(qbase::VYKBlankWhenZero) << "the global is restored after the display";
}

// ---- day of week -----------------------------------------------------------------------------

struct DOWCase {
  // ISO is applied before Format; DOW is the expected number, which is also written to the field
  // that starts at 3.
  bool ISO;
  qbase::TVYKDOWFormatType Format;
  const char* Typed;
  Byte DOW;
  const char* Short;
  const char* Long;
  const char* Shown;
};

class DOWTyping : public CalendarEditTest, public ::testing::WithParamInterface<DOWCase> {};

TEST_P(DOWTyping, TextToDayNamesAndDisplay) {
  const DOWCase& C = GetParam();
  auto* Edit = BoundEdit<TVYKDbDOWEdit>(3);
  Edit->SetISO8601(C.ISO);
  Edit->SetDOWFormat(C.Format);
  Retype(Edit, C.Typed);
  EXPECT_EQ(Edit->GetDOW(), C.DOW);
  EXPECT_EQ(Edit->GetDOWShort(), C.Short);
  EXPECT_EQ(Edit->GetDOWLong(), C.Long);
  EXPECT_EQ(Edit->GetText(), C.Shown);
  EXPECT_EQ(Field("V")->GetAsInteger(), C.DOW);
}

// Without ISO, 1 is Sunday and 7 Saturday; with ISO, 1 is Monday and Sunday is 7. Numbers above 7,
// even 300, clamp to 7; a name typed in number format is read as that day; an unknown name gives
// 0, shown as 0 in number format and blank in name formats.
INSTANTIATE_TEST_SUITE_P(
    Cases, DOWTyping,
    ::testing::Values(DOWCase{false, qbase::vdwNumber, "9", 7, "Sat", "Saturday", "7"},
                      DOWCase{false, qbase::vdwNumber, "300", 7, "Sat", "Saturday", "7"},
                      DOWCase{false, qbase::vdwNumber, "1", 1, "Sun", "Sunday", "1"},
                      DOWCase{true, qbase::vdwNumber, "1", 1, "Mon", "Monday", "1"},
                      DOWCase{false, qbase::vdwLongName, "Sunday", 1, "Sun", "Sunday", "Sunday"},
                      DOWCase{true, qbase::vdwNumber, "Sunday", 7, "Sun", "Sunday", "7"},
                      DOWCase{true, qbase::vdwShortName, "tue", 2, "Tue", "Tuesday", "Tue"},
                      DOWCase{false, qbase::vdwNumber, "noday", 0, "", "", "0"},
                      DOWCase{false, qbase::vdwShortName, "noday", 0, "", "", ""}));

struct ISOSwitchCase {
  // From is the ISO8601 setting when DOW is set; the edit then switches to the other numbering and
  // must hold DOWAfter with LongAfter and ShownAfter.
  bool From;
  qbase::TVYKDOWFormatType Format;
  Byte DOW;
  Byte DOWAfter;
  const char* LongAfter;
  const char* ShownAfter;
};

class DOWISOSwitch : public CalendarEditTest, public ::testing::WithParamInterface<ISOSwitchCase> {};

// Turning ISO8601 re-reads the current text: a shown name keeps its day and takes the new number,
// while a shown number keeps its value and so names another day.
TEST_P(DOWISOSwitch, ReadsTheTextAgainUnderTheNewNumbering) {
  const ISOSwitchCase& C = GetParam();
  auto* Edit = MakeEdit<TVYKDbDOWEdit>();
  Edit->SetISO8601(C.From);
  Edit->SetDOWFormat(C.Format);
  Edit->SetDOW(C.DOW);
  Edit->SetISO8601(!C.From);
  EXPECT_EQ(Edit->GetDOW(), C.DOWAfter);
  EXPECT_EQ(Edit->GetDOWLong(), C.LongAfter);
  EXPECT_EQ(Edit->GetText(), C.ShownAfter);
}

// Trace of the third case: under ISO, 1 is Monday, shown as Monday; switching ISO off reads Monday
// again and numbers it 2. In the fourth case, ISO 7 is Sunday, shown as Sun, which becomes 1
// without ISO.
INSTANTIATE_TEST_SUITE_P(Cases, DOWISOSwitch,
                         ::testing::Values(ISOSwitchCase{false, qbase::vdwLongName, 1, 7, "Sunday",
                                                         "Sunday"}, // a name keeps its day
                                           ISOSwitchCase{false, qbase::vdwNumber, 1, 1, "Monday",
                                                         "1"}, // a number keeps its number
                                           ISOSwitchCase{true, qbase::vdwLongName, 1, 2, "Monday", "Monday"},
                                           ISOSwitchCase{true, qbase::vdwShortName, 7, 1, "Sunday", "Sun"},
                                           ISOSwitchCase{true, qbase::vdwNumber, 7, 7, "Saturday", "7"}));

TEST_F(CalendarEditTest, DOWSettersAndNames) {
  auto* Edit = MakeEdit<TVYKDbDOWEdit>();
  // Without ISO, 4 is Wednesday; 8 is then ignored, but 0 is accepted further down and clears the
  // names.
  Edit->SetDOW(4);
  EXPECT_EQ(Edit->GetDOWLong(), "Wednesday");
  Edit->SetDOW(8);
  EXPECT_EQ(Edit->GetDOW(), 4) << "8 is ignored";
  // Monday is 2 before ISO8601 is turned on and 1 after it, while Sun becomes 7.
  Edit->SetDOWLong("Monday");
  EXPECT_EQ(Edit->GetDOW(), 2);
  Edit->SetISO8601(true);
  Edit->SetDOWShort("Mon");
  EXPECT_EQ(Edit->GetDOW(), 1);
  Edit->SetDOWShort("Sun");
  EXPECT_EQ(Edit->GetDOW(), 7);
  Edit->SetDOW(0);
  EXPECT_EQ(Edit->GetDOWShort(), "");
}

// ---- year ------------------------------------------------------------------------------------

struct YearCase {
  // DigitType and Cutoff control two-digit expansion; the field starts at 1990, and Year is both
  // the edit's value and what the field must hold.
  qbase::TVYK2DigitYr DigitType;
  Word Cutoff;
  bool BlankWhenZero;
  const char* Typed;
  Word Year;
  const char* Shown;
};

class YearTyping : public CalendarEditTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearTyping, TwoDigitExpansion) {
  const YearCase& C = GetParam();
  auto* Edit = BoundEdit<TVYKDbYearEdit>(1990);
  Edit->SetYearDigitType(C.DigitType);
  Edit->SetYearCutoff(C.Cutoff);
  Edit->SetBlankWhenZero(C.BlankWhenZero);
  Retype(Edit, C.Typed);
  EXPECT_EQ(Edit->GetYearValue(), C.Year);
  EXPECT_EQ(Edit->GetText(), C.Shown);
  EXPECT_EQ(Field("V")->GetAsInteger(), C.Year) << "the expanded year reaches the field";
}

// With vtyCutOff, a two-digit entry lands in the hundred years starting at the cutoff: for 1950,
// 49 gives 2049 and 50 gives 1950, and for 2000, 99 gives 2099. Four digits stay as typed. A lone
// backspace reads as 0 and expands like 0, giving 2000 with cutoff 1950 and 1900 with cutoff 1900.
// vtyNone keeps 49 and shows 0 as 0, or blank with BlankWhenZero. With vtyRelative, 05 expands but
// the three-digit 100 is kept.
INSTANTIATE_TEST_SUITE_P(Cases, YearTyping,
                         ::testing::Values(YearCase{qbase::vtyCutOff, 1950, false, "49", 2049, "2049"},
                                           YearCase{qbase::vtyCutOff, 1950, false, "50", 1950, "1950"},
                                           YearCase{qbase::vtyCutOff, 1950, false, "1949", 1949, "1949"},
                                           YearCase{qbase::vtyCutOff, 1950, false, "\b", 2000, "2000"},
                                           YearCase{qbase::vtyCutOff, 1950, false, "0", 2000, "2000"},
                                           YearCase{qbase::vtyCutOff, 2000, false, "99", 2099, "2099"},
                                           YearCase{qbase::vtyCutOff, 1900, false, "0", 1900, "1900"},
                                           YearCase{qbase::vtyNone, 1950, false, "49", 49, "49"},
                                           YearCase{qbase::vtyNone, 1950, true, "\b", 0, ""},
                                           YearCase{qbase::vtyNone, 1950, false, "\b", 0, "0"},
                                           YearCase{qbase::vtyRelative, 1950, false, "05", 2005, "2005"},
                                           YearCase{qbase::vtyRelative, 1950, false, "100", 100, "100"}));

// Relative expansion chooses the century that keeps the year at or before the current one. The
// ternary covers the wrap: if This were 2099, NextDigits would be 0 and 2000 is not after 2099, so
// 2000 is expected; for This 2031, 32 gives 1932.
TEST_F(CalendarEditTest, RelativeExpansionNeverGoesIntoTheFuture) {
  auto* Edit = MakeEdit<TVYKDbYearEdit>();
  Edit->SetYearDigitType(qbase::vtyRelative);
  const Word This = qbase::ThisYear();
  const Word NextDigits = static_cast<Word>((This + 1) % 100);
  const Word ThisDigits = static_cast<Word>(This % 100);
  Edit->SetYearValue(NextDigits);
  EXPECT_EQ(Edit->GetYearValue(), NextDigits + (NextDigits + 2000 > This ? 1900 : 2000));
  EXPECT_LE(Edit->GetYearValue(), This);
  Edit->SetYearValue(ThisDigits);
  EXPECT_EQ(Edit->GetYearValue(), This);
}

// Changing the digit type re-expands the stored value itself, not only the text: 30 under vtyNone
// becomes 2030 once vtyCutOff applies with cutoff 1950, which is set first so that the expansion
// uses it.
TEST_F(CalendarEditTest, YearSettingsRedisplay) {
  auto* Edit = MakeEdit<TVYKDbYearEdit>();
  Edit->SetYearDigitType(qbase::vtyNone);
  Edit->SetYearValue(30);
  EXPECT_EQ(Edit->GetText(), "30");
  Edit->SetYearCutoff(1950);
  Edit->SetYearDigitType(qbase::vtyCutOff);
  EXPECT_EQ(Edit->GetText(), "2030");
  EXPECT_EQ(Edit->GetYearValue(), 2030);
  Edit->SetYearValue(2024);
  // 2024 is divisible by 4; 1900 is divisible by 100 but not by 400, so it is not a leap year.
  EXPECT_TRUE(Edit->IsLeapYear());
  Edit->SetYearValue(1900);
  EXPECT_FALSE(Edit->IsLeapYear());
}

TEST_F(CalendarEditTest, YearEditAcceptsDigitsOnly) {
  auto* Edit = BoundEdit<TVYKDbYearEdit>(1990);
  Edit->SetFocus();
  // Each of a, - and . is rejected with one beep, giving 3, and the digits join as 1984; no Leave
  // follows, so only the text is checked.
  TypeText(Edit, "19a-8.4");
  EXPECT_EQ(Edit->GetText(), "1984");
  EXPECT_EQ(Beeps, 3);
}

// ---- bounds ----------------------------------------------------------------------------------

struct CalendarBoundsCase {
  TKind Kind;
  Word Lower, Upper;
  const char* Typed;
  const char* Message;
  int Code;
};

class CalendarBounds : public CalendarEditTest, public ::testing::WithParamInterface<CalendarBoundsCase> {};

// Every kind starts from a field value of 1. On a failed check the message is shown and the focus
// stays in the edit; on a pass no message appears and the focus moves to Other.
TEST_P(CalendarBounds, MessagesAndFocus) {
  const CalendarBoundsCase& C = GetParam();
  OneField(1);
  TVYKDbBaseEdit* Edit = Bind(Make(C.Kind), "V");
  // Make returns the base type, so a downcast picks the bound setters; the year edit names them
  // BoundLowerYear and BoundUpperYear.
  if (auto* M = dynamic_cast<TVYKDbMonthEdit*>(Edit)) {
    M->SetBoundLower(C.Lower);
    M->SetBoundUpper(C.Upper);
  } else if (auto* D = dynamic_cast<TVYKDbDOWEdit*>(Edit)) {
    D->SetBoundLower(C.Lower);
    D->SetBoundUpper(C.Upper);
  } else if (auto* Y = dynamic_cast<TVYKDbYearEdit*>(Edit)) {
    Y->SetBoundLowerYear(C.Lower);
    Y->SetBoundUpperYear(C.Upper);
  }
  Edit->SetBoundsValidation(true);
  Retype(Edit, C.Typed);
  // Codes are 1 below the lower bound, 2 above the upper bound, and 0 within them.
  EXPECT_EQ(Edit->GetBoundsErrorCode(), C.Code);
  if (*C.Message) {
    EXPECT_EQ(Errors(), std::vector<String>{C.Message});
    EXPECT_EQ(Active(), Edit);
  } else {
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Active(), Other);
  }
}

// Bounds are inclusive: 3, and Jun read as 6, both pass for months 3 to 6, and 6 passes for days 2
// to 6. Saturday is 7 without ISO8601, so it is above 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarBounds,
    ::testing::Values(
        CalendarBoundsCase{TKind::Month, 3, 6, "2", "Your entered a Month is below the acceptable limit of 3",
                           1},
        CalendarBoundsCase{TKind::Month, 3, 6, "7", "Your entered a Month is above the acceptable limit of 6",
                           2},
        CalendarBoundsCase{TKind::Month, 3, 6, "3", "", 0},
        CalendarBoundsCase{TKind::Month, 3, 6, "Jun", "", 0},
        CalendarBoundsCase{TKind::DOW, 2, 6, "1", "Your entered a DOW is below the acceptable limit of 2", 1},
        CalendarBoundsCase{TKind::DOW, 2, 6, "Saturday",
                           "Your entered a DOW is above the acceptable limit of 6", 2},
        CalendarBoundsCase{TKind::DOW, 2, 6, "6", "", 0},
        CalendarBoundsCase{TKind::Year, 2000, 2010, "1999",
                           "Your entered a Year is below the acceptable limit of 2000", 1},
        CalendarBoundsCase{TKind::Year, 2000, 2010, "2011",
                           "Your entered a Year is above the acceptable limit of 2010", 2},
        CalendarBoundsCase{TKind::Year, 2000, 2010, "05", "", 0}, // expanded to 2005 before the check
        CalendarBoundsCase{TKind::Year, 2000, 2010, "2010", "", 0}));

// An assigned OnBoundsError takes over: it receives the typed text and the code, no message is
// shown, and the focus is allowed to leave.
TEST_F(CalendarEditTest, BoundsEventGetsTheCodeAndNoMessageIsShown) {
  auto* Edit = BoundEdit<TVYKDbMonthEdit>(4);
  Edit->SetBoundLower(3);
  Edit->SetBoundUpper(6);
  Edit->SetBoundsValidation(true);
  std::vector<std::pair<String, int>> Calls;
  Edit->OnBoundsError = [&](TObject*, const String& Text, Byte Code) { Calls.emplace_back(Text, Code); };
  Retype(Edit, "2");
  EXPECT_EQ(Calls, (std::vector<std::pair<String, int>>{{"2", 1}}));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Active(), Other);
}

// ---- fields ----------------------------------------------------------------------------------

struct CalendarFieldCase {
  TKind Kind;
  TFieldType Type;
  bool Accepted;
};

class CalendarFieldType : public CalendarEditTest, public ::testing::WithParamInterface<CalendarFieldCase> {};

// With the dataset open, SetDataField checks the field type at once; a rejected type throws
// EInvalidFieldType with the shown message and leaves DataField empty. After Close the same name
// is taken without a check, and the check moves to Open.
TEST_P(CalendarFieldType, FromDataFieldAndOnOpening) {
  const CalendarFieldCase& C = GetParam();
  DefineFields({{"F", C.Type}});
  TVYKDbBaseEdit* Edit = Make(C.Kind);
  Edit->SetDataSource(Source.get());
  if (C.Accepted) {
    EXPECT_NO_THROW(Edit->SetDataField("F"));
  } else {
    try {
      Edit->SetDataField("F");
      ADD_FAILURE() << "no exception";
    } catch (const qbase::EInvalidFieldType& E) {
      EXPECT_EQ(E.Message(), "Only Integer type Fields permitted.");
    }
    EXPECT_EQ(Edit->GetDataField(), "");
  }
  DataSet->Close();
  Edit->SetDataField("F");
  if (C.Accepted)
    EXPECT_NO_THROW(DataSet->Open());
  else
    EXPECT_THROW(DataSet->Open(), qbase::EInvalidFieldType);
}

// Four integer types are accepted and four others rejected for each kind, 24 cases in all;
// ftAutoInc is among the rejected ones even though it holds integers.
std::vector<CalendarFieldCase> CalendarFieldCases() {
  std::vector<CalendarFieldCase> Cases;
  for (TKind K : {TKind::Month, TKind::DOW, TKind::Year}) {
    for (TFieldType T : {ftSmallint, ftInteger, ftWord, ftLargeint}) Cases.push_back({K, T, true});
    for (TFieldType T : {ftString, ftFloat, ftAutoInc, ftDate}) Cases.push_back({K, T, false});
  }
  return Cases;
}

// Instance names join the kind and the field type's enum name with an underscore.
INSTANTIATE_TEST_SUITE_P(Types, CalendarFieldType, ::testing::ValuesIn(CalendarFieldCases()),
                         [](const auto& Info) {
                           return std::string(KindName(Info.param.Kind)) + "_" +
                                  TypeInfoOf<TFieldType>()->EnumName(Info.param.Type);
                         });

class CalendarNull : public CalendarEditTest, public ::testing::WithParamInterface<TKind> {};

// A null field shows (null), and passing the focus through neither writes the field nor leaves the
// dataset in edit state.
TEST_P(CalendarNull, NullFieldShowsNullTextAndIsNotWritten) {
  OneField(std::nullopt);
  TVYKDbBaseEdit* Edit = Bind(Make(GetParam()), "V");
  EXPECT_TRUE(Edit->GetNull());
  EXPECT_EQ(Edit->GetText(), "(null)");
  Edit->SetFocus();
  Leave();
  EXPECT_TRUE(Field("V")->IsNull());
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CalendarNull, ::testing::Values(TKind::Month, TKind::DOW, TKind::Year),
                         [](const auto& Info) { return std::string(KindName(Info.param)); });

// A field value outside the range an edit models is shown as it is and never written back on
// its own; typing replaces it as usual.
struct OutOfRangeCase {
  TKind Kind;
  Int64 FieldValue;
  const char* Typed;
  Int64 Written;
};

class CalendarOutOfRange : public CalendarEditTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

// A field value the edit cannot model is shown as its number and survives an enter and leave
// unchanged; only typing writes. Typing follows the usual rules, so 15 typed into a month edit
// writes 12.
TEST_P(CalendarOutOfRange, KeptUntilTheUserTypes) {
  const OutOfRangeCase& C = GetParam();
  OneField(C.FieldValue);
  TVYKDbBaseEdit* Edit = Bind(Make(C.Kind), "V");
  EXPECT_EQ(Edit->GetText(), IntToStr(C.FieldValue));
  Edit->SetFocus();
  Leave();
  EXPECT_EQ(Field("V")->GetAsLargeInt(), C.FieldValue) << "passing through changes nothing";
  EXPECT_EQ(Edit->GetText(), IntToStr(C.FieldValue));
  Retype(Edit, C.Typed);
  EXPECT_EQ(Field("V")->GetAsLargeInt(), C.Written);
}

// Friday is 6 because ISO8601 is off by default.
INSTANTIATE_TEST_SUITE_P(Cases, CalendarOutOfRange,
                         ::testing::Values(OutOfRangeCase{TKind::Month, 15, "4", 4},
                                           OutOfRangeCase{TKind::Month, -2, "15", 12},
                                           OutOfRangeCase{TKind::DOW, 9, "2", 2},
                                           OutOfRangeCase{TKind::DOW, -1, "Friday", 6},
                                           OutOfRangeCase{TKind::Year, 70000, "1999", 1999},
                                           OutOfRangeCase{TKind::Year, -5, "2001", 2001}));

// GetFieldValueOutOfRange keeps the raw 15 while Month reads 0 and even the long-name format shows
// 15; setting a month clears it, and month 0 then shows blank.
TEST_F(CalendarEditTest, OutOfRangeMonthHasNoNamesAndShowsItsNumberInEveryFormat) {
  auto* Edit = BoundEdit<TVYKDbMonthEdit>(15);
  Edit->SetMonthFormat(qbase::vmfLongName);
  EXPECT_EQ(Edit->GetText(), "15");
  EXPECT_EQ(Edit->GetMonth(), 0);
  EXPECT_EQ(Edit->GetMonthLong(), "");
  EXPECT_EQ(Edit->GetFieldValueOutOfRange(), std::optional<Int64>(15));
  Edit->SetMonth(0);
  EXPECT_FALSE(Edit->GetFieldValueOutOfRange());
  EXPECT_EQ(Edit->GetText(), "");
}

// Moving to another record refreshes both the shown short name and the long name.
TEST_F(CalendarEditTest, ScrollingRefreshesNames) {
  DefineFields({{"V", ftInteger}});
  AddRecord([](TDataSet& D) { D.FieldByName("V")->SetAsInteger(1); });
  AddRecord([](TDataSet& D) { D.FieldByName("V")->SetAsInteger(12); });
  auto* Edit = Bind(MakeEdit<TVYKDbMonthEdit>(), "V");
  Edit->SetMonthFormat(qbase::vmfShortName);
  DataSet->First();
  EXPECT_EQ(Edit->GetText(), "Jan");
  DataSet->Next();
  EXPECT_EQ(Edit->GetText(), "Dec");
  EXPECT_EQ(Edit->GetMonthLong(), "December");
}

// ---- published properties ----------------------------------------------------------------------

TEST_F(CalendarEditTest, PublishedPropertiesAndStoredRules) {
  // The month edit stores neither its current month nor its names, while the DOW edit stores DOW
  // itself; ISO8601 becomes stored once it is set to true.
  auto* M = MakeEdit<TVYKDbMonthEdit>();
  for (const char* N : {"BoundLower", "BoundUpper", "MonthFormat"}) EXPECT_TRUE(IsStoredProp(M, N)) << N;
  for (const char* N : {"Month", "MonthShort", "MonthLong", "BlankWhenZero", "Version"})
    EXPECT_FALSE(IsStoredProp(M, N)) << N;
  EXPECT_EQ(GetPropInfo(M, "BoundLower")->PropType->Name, "Word");
  EXPECT_EQ(GetPropInfo(M, "MonthFormat")->PropType->Name, "TVYKMonthFormatType");
  // Setting MonthLong by name updates the ordinal Month property.
  SetStrProp(M, "MonthLong", "April");
  EXPECT_EQ(GetOrdProp(M, "Month"), 4);

  auto* D = MakeEdit<TVYKDbDOWEdit>();
  for (const char* N : {"BoundLower", "BoundUpper", "DOW", "DOWFormat"}) EXPECT_TRUE(IsStoredProp(D, N)) << N;
  for (const char* N : {"DOWShort", "DOWLong", "ISO8601"}) EXPECT_FALSE(IsStoredProp(D, N)) << N;
  EXPECT_EQ(GetPropInfo(D, "DOW")->PropType->Name, "Byte");
  EXPECT_EQ(GetPropInfo(D, "DOWFormat")->PropType->Name, "TVYKDOWFormatType");
  SetOrdProp(D, "ISO8601", 1);
  EXPECT_TRUE(IsStoredProp(D, "ISO8601"));

  auto* Y = MakeEdit<TVYKDbYearEdit>();
  for (const char* N : {"BoundLowerYear", "BoundUpperYear", "YearCutoff", "YearDigitType"})
    EXPECT_TRUE(IsStoredProp(Y, N)) << N;
  EXPECT_FALSE(IsStoredProp(Y, "Year"));
  EXPECT_EQ(GetPropInfo(Y, "YearDigitType")->PropType->Name, "TVYK2DigitYr");
  // Setting Year by name also redisplays the text.
  SetOrdProp(Y, "Year", 1984);
  EXPECT_EQ(Y->GetText(), "1984");

  // Each class must be registered by name for GetClass, which form loading uses to create
  // components.
  for (const char* C : {"TVYKDbMonthEdit", "TVYKDbDOWEdit", "TVYKDbYearEdit"})
    EXPECT_NE(GetClass(C), nullptr) << C;
}

} // namespace
