#pragma once
// Date and time formatters, parsers and arithmetic of the data-entry controls.
//
// Formatters give an empty text for the zero value (the day 1899-12-30, or the time 00:00) while
// VYKBlankWhenZero is set, and read the vcl::FormatSettings of the locale. Parsers expand years
// written with one or two digits by VYK2DigitYr and VYK2DigitCutOff, and on text that is no date
// (or time) raise vcl::EConvertError while VYKRaiseDateError is set and answer 0 otherwise.

#include "qbase5/VYKTypes.h"

namespace qbase {

// The classic Windows file time: 100-nanosecond ticks since 1601-01-01 00:00, in two halves.
struct FILETIME {
  vcl::DWORD dwLowDateTime = 0;
  vcl::DWORD dwHighDateTime = 0;
  friend bool operator==(const FILETIME&, const FILETIME&) = default;
};

// The TDateTime of 1601-01-01, the zero of FILETIME.
constexpr TDateTime FileTimeZeroDate = -109205.0;

// Date in ShortDateFormat.
String Date2Str(TDateTime Value);
// Date in the given format (the specifiers of vcl::FormatDateTime; empty means ShortDateFormat).
String Date2FormatStr(TDateTime Value, const String& Format);
// Reads a date in the order of day, month and year of ShortDateFormat. The numbers may be
// separated by DateSeparator, "/", "-", "." or blanks; month names (short or long) are accepted
// in place of the month number; a missing year means the current year. A year of three or four
// digits is taken as written; one of one or two digits is expanded. An empty text is the zero
// date while VYKBlankWhenZero is set and bad text otherwise.
TDateTime Str2Date(const String& S);
// Reads a date written in Format (the specifiers of vcl::FormatDateTime; empty means
// ShortDateFormat): d, dd, m, mm, mmm, mmmm, yy, yyyy, ddd, dddd (day names are skipped), the
// time specifiers h, hh, n, nn, s, ss, z, zzz, am/pm, a/p, ampm, and literal text. The text's
// separators must be where the format has them; numbers may have fewer digits than the format.
TDateTime StrFormat2Date(const String& S, const String& Format);

// Time in LongTimeFormat.
String Time2Str(TDateTime Value);
// Time in the given format (empty means LongTimeFormat).
String Time2FormatStr(TDateTime Value, const String& Format);
// Reads a time of day: hour, then optionally minutes, seconds and milliseconds, separated by
// TimeSeparator, ":" or "." (a fourth number is the fraction of a second: "5" is 500 ms), and an optional
// am/pm marker (TimeAMString/TimePMString, "am", "pm", "a", "p") before or after the numbers. Other words
// (the literal text of a custom format) are skipped. Answers the fraction of the day, in [0, 1).
TDateTime Str2Time(const String& S);

// Arithmetic on TDateTime values. Months, quarters (3 months), semesters (6 months) and years
// (12 months) keep the day unless the target month is shorter, in which case it becomes the
// month's last day; the time of day is kept. A result outside the years 1..9999 raises
// vcl::EConvertError.
TDateTime AddDays(TDateTime Value, Integer N);
TDateTime SubtractDays(TDateTime Value, Integer N);
TDateTime AddWeeks(TDateTime Value, Integer N);
TDateTime SubtractWeeks(TDateTime Value, Integer N);
TDateTime AddMonths(TDateTime Value, Integer N);
TDateTime SubtractMonths(TDateTime Value, Integer N);
TDateTime AddQuarters(TDateTime Value, Integer N);
TDateTime SubtractQuarters(TDateTime Value, Integer N);
TDateTime AddSemesters(TDateTime Value, Integer N);
TDateTime SubtractSemesters(TDateTime Value, Integer N);
TDateTime AddYrs(TDateTime Value, Integer N);
TDateTime SubtractYrs(TDateTime Value, Integer N);
// Hours, minutes and seconds, fractions allowed; plain addition on the value (no wrapping).
TDateTime AddHrs(TDateTime Value, Extended X);
TDateTime SubtractHrs(TDateTime Value, Extended X);
TDateTime AddMins(TDateTime Value, Extended X);
TDateTime SubtractMins(TDateTime Value, Extended X);
TDateTime AddSecs(TDateTime Value, Extended X);
TDateTime SubtractSecs(TDateTime Value, Extended X);

// Day-of-week numbers: 1 = Sunday .. 7 = Saturday (DayOfWeek), or ISO 8601 1 = Monday .. 7 =
// Sunday. Numbers outside 1..7 (0 for "no day") give 0.
Word DOW2ISODOW(Word DOW);
Word ISODOW2DOW(Word ISODOW);
Word ISODayOfWeek(TDateTime Value);
// The day (1 = Sunday) or month (1 = January) that a short or long name of vcl::FormatSettings
// names, case-insensitively and ignoring surrounding blanks; 0 when none.
Word DayName2DOW(const String& Name);
Word MonthName2Month(const String& Name);

bool IsLeapYear(Word Year);
Word ThisMonth(); // the current month of the local date, 1..12
Word ThisYear();  // the current year of the local date

// Conversions with FILETIME, valid from 1601-01-01 00:00 up to (not including) 10000-01-01;
// outside that range they raise vcl::EConvertError. Both directions round to the nearest value
// the target holds; every FILETIME of whole milliseconds survives FILETIME -> TDateTime ->
// FILETIME unchanged, and every TDateTime whose precision is no finer than 100 ns (all dates
// from 1914 on, and every whole millisecond at any date) survives TDateTime -> FILETIME ->
// TDateTime unchanged.
FILETIME DateTime2FileTime(TDateTime Value);
TDateTime FileTime2DateTime(const FILETIME& FileTime);

} // namespace qbase
