/*
 * Tests the text helpers: trimming, ASCII against Windows-1252 case mapping, comparison with
 * accents sorted beside their base letters, Windows-1252 to UTF-8 conversion both ways,
 * Pascal-style 1-based string routines, integer and boolean parsing, and the Format directives
 * with their errors. No fixture is used; the Format cases pass DefaultFormatSettings explicitly,
 * while the error cases and the one-argument parsers use the global settings.
 */
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(SysUtilsText, TrimRemovesBlanksAndControlCharacters) {
  // Characters from the space down, including the control codes 0x01 and 0x1F, are stripped at
  // both ends; the blank inside the text stays.
  EXPECT_EQ(Trim(" \t\r\n ab c \x01\x1f"), "ab c");
  EXPECT_EQ(TrimLeft("  ab  "), "ab  ");
  EXPECT_EQ(TrimRight("  ab \n"), "  ab");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0"); // no-break space is text, not a blank
  // A string of blanks only trims to empty.
  EXPECT_EQ(Trim("   "), "");
}

TEST(SysUtilsText, AsciiCaseLeavesAccentedLettersAlone) {
  // UpperCase and LowerCase map only a-z and A-Z; bytes above 0x7F pass through unchanged.
  EXPECT_EQ(UpperCase("abc\xE9z"), "ABC\xE9Z");
  EXPECT_EQ(LowerCase("ABC\xC9Z"), "abc\xC9z");
  EXPECT_EQ(CompareText("abc", "ABD") < 0, true);
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  // SameText folds only ASCII letters, so the two accented bytes differ.
  EXPECT_FALSE(SameText("\xE9", "\xC9"));
}

TEST(SysUtilsText, AnsiCaseCoversWindows1252Letters) {
  // é É, ñ Ñ, š Š, œ Œ, ž Ž, ÿ Ÿ; ß, µ and ÷ have no upper-case form in the code page.
  EXPECT_EQ(AnsiUpperCase("\xE9\xF1\x9A\x9C\x9E\xFF\xDF\xB5\xF7"), "\xC9\xD1\x8A\x8C\x8E\x9F\xDF\xB5\xF7");
  EXPECT_EQ(AnsiLowerCase("\xC9\xD1\x8A\x8C\x8E\x9F\xD7"), "\xE9\xF1\x9A\x9C\x9E\xFF\xD7");
  // The literals are split because the trailing e is a hex digit and would join the preceding
  // escape.
  EXPECT_TRUE(AnsiSameText("Cr\xE8me Br\xFBl\xE9"
                           "e",
                           "CR\xC8ME BR\xDBL\xC9"
                           "E"));
  // The accent still counts in AnsiSameText, so e and its accented form differ.
  EXPECT_FALSE(AnsiSameText("e", "\xE9"));
}

TEST(SysUtilsText, AnsiCompareSortsAccentsNextToTheirBaseLetter) {
  struct Case {
    const char* A;
    const char* B;
    int Sign;
  };
  const Case Cases[] = {
      {"\xE9t\xE9", "etz", -1}, // été < etz: primary letters first (e t e < e t z)
      {"\xE9t\xE9", "f", -1},   // accented e sorts before f, unlike byte order
      {"cote", "c\xF4te", -1},  // same letters: the unaccented one first
      {"\xC4rger", "Zorn", -1}, // Ä with A
      {"abc", "ABC", 0},        // case-insensitive
      {"\xC6sop", "Aesop", 0},  // Æ expands to AE, differs only in case
      {"Stra\xDF"
       "e",
       "Strasse", 0},    // ß expands to ss
      {"10", "9", -1},   // digits compare as characters
      {"a-b", "a1", -1}, // punctuation before digits
      {"", "a", -1},
  };
  for (const Case& C : Cases) {
    int R = AnsiCompareText(C.A, C.B);
    // (R > 0) - (R < 0) reduces the result to -1, 0 or 1; each pair is also checked reversed, so
    // the order must be antisymmetric.
    EXPECT_EQ((R > 0) - (R < 0), C.Sign) << C.A << " vs " << C.B;
    int Back = AnsiCompareText(C.B, C.A);
    EXPECT_EQ((Back > 0) - (Back < 0), -C.Sign) << C.B << " vs " << C.A;
  }
  // The case-sensitive comparison sorts lower case before upper case and does not treat the
  // ligature as equal to its two letters.
  EXPECT_LT(AnsiCompareStr("abc", "ABC"), 0); // lower case first, as the classic platform sorts
  EXPECT_EQ(AnsiCompareStr("abc", "abc"), 0);
  EXPECT_NE(AnsiCompareStr("\xC6sop", "AEsop"), 0);
}

TEST(SysUtilsText, Windows1252AndUtf8RoundTrip) {
  String All;
  // Starts at 1, so All holds the 255 byte values from 0x01 to 0xFF, each expected to survive the
  // trip through UTF-8.
  for (int I = 1; I < 256; ++I) All += static_cast<Char>(I);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(All)), All);
  EXPECT_EQ(AnsiToUtf8("\x80\x9F\xE9"), "\xE2\x82\xAC\xC5\xB8\xC3\xA9"); // € Ÿ é
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC 5"), "\x80 5");
}

TEST(SysUtilsText, Utf8WithoutWindows1252FormBecomesQuestionMark) {
  struct Case {
    const char* Utf8;
    const char* Ansi;
  };
  const Case Cases[] = {
      {"\xD0\x96", "?"}, // Cyrillic Zhe
      {"a\xF0\x9F\x98\x80"
       "b",
       "a?b"},               // emoji
      {"\xC3", "?"},         // truncated sequence
      {"\xC0\xAF", "?"},     // overlong form: one broken sequence
      {"\xED\xA0\x80", "?"}, // surrogate
      {"\xFF", "?"},
  };
  // Each unmapped or broken sequence yields a single '?', e.g. the four bytes of the emoji give
  // one.
  for (const Case& C : Cases) EXPECT_EQ(Utf8ToAnsi(C.Utf8), C.Ansi) << C.Ansi;
}

TEST(SysUtilsText, SmallHelpers) {
  // Embedded quote characters are doubled inside the added quotes.
  EXPECT_EQ(QuotedStr("It's"), "'It''s'");
  EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
  EXPECT_EQ(StringOfChar('*', 3), "***");
  EXPECT_EQ(StringOfChar('*', -1), "");
  // Copy counts from 1; a count past the end is cut short and a start past the end gives an empty
  // string.
  EXPECT_EQ(Copy("Hello", 2, 3), "ell");
  EXPECT_EQ(Copy("Hello", 4, 100), "lo");
  EXPECT_EQ(Copy("Hello", 9, 1), "");
  // Pos returns the 1-based index of the match, or 0 when there is none.
  EXPECT_EQ(Pos("ll", "Hello"), 3);
  EXPECT_EQ(Pos("x", "Hello"), 0);
  String S = "Hello";
  // Removes two characters from position 2 ("el"); the Insert below puts them back at the same
  // position.
  Delete(S, 2, 2);
  EXPECT_EQ(S, "Hlo");
  Insert("el", S, 2);
  EXPECT_EQ(S, "Hello");
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", {rfReplaceAll, rfIgnoreCase}), "a-b-c");
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", {rfReplaceAll}), "aXb-c");
  // Without rfReplaceAll only the first match is replaced, and without rfIgnoreCase the match is
  // case-sensitive.
  EXPECT_EQ(StringReplace("axbxc", "x", "-", {}), "a-bxc");
}

TEST(SysUtilsIntegers, FormatAndParse) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The width is a minimum: -1 is written as its full 64-bit pattern of 16 hex digits.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
  struct Case {
    const char* S;
    bool Ok;
    Int64 V;
  };
  // Leading blanks are allowed but trailing ones are not; '$' and '0x' select hex, $FFFFFFFF fills
  // 32 bits and reads as -1, and a minus may precede the hex prefix.
  const Case Cases32[] = {{"2147483647", true, 2147483647},
                          {"-2147483648", true, INT32_MIN},
                          {"2147483648", false, 0},
                          {" 42", true, 42},
                          {"42 ", false, 0},
                          {"$7FFFFFFF", true, 0x7FFFFFFF},
                          {"$FFFFFFFF", true, -1},
                          {"$100000000", false, 0},
                          {"0x1f", true, 31},
                          {"-$10", true, -16},
                          {"", false, 0},
                          {"-", false, 0},
                          {"1e3", false, 0}};
  for (const Case& C : Cases32) {
    Integer V = 0;
    EXPECT_EQ(TryStrToInt(C.S, V), C.Ok) << C.S;
    if (C.Ok) { EXPECT_EQ(V, C.V) << C.S; }
  }
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 7), 7);
  EXPECT_EQ(StrToIntDef("x", -5), -5);
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& E) { EXPECT_EQ(E.Message(), "'abc' is not a valid integer value"); }
  EXPECT_THROW(StrToInt64("12a"), EConvertError);
}

TEST(SysUtilsIntegers, Booleans) {
  // true is written as -1 unless the second argument asks for words.
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false, true), "False");
  EXPECT_TRUE(StrToBool("true"));
  EXPECT_FALSE(StrToBool("0"));
  // Any nonzero number reads as true, while words outside the accepted set such as yes raise.
  EXPECT_TRUE(StrToBool("2"));
  EXPECT_THROW(StrToBool("yes"), EConvertError);
}

TEST(SysUtilsFormat, Directives) {
  TFormatSettings FS = DefaultFormatSettings();
  struct Case {
    String Got;
    const char* Expected;
  };
  // An explicit index moves the argument pointer: after %0:s a plain %s takes index 1, so the
  // third result is b. %*d takes its width 4 from the list, and %.*f takes precision 1, rounding
  // 2.25 up to 2.3.
  const Case Cases[] = {
      {Format("%d items", {5}, FS), "5 items"},
      {Format("%5d|%-5d|%.3d|%d", {42, 42, 7, -7}, FS), "   42|42   |007|-7"},
      {Format("%x %.4x", {255, 10}, FS), "FF 000A"},
      {Format("%u", {-1}, FS), "4294967295"},
      {Format("%s and %.2s", {"abc", String("xyz")}, FS), "abc and xy"},
      {Format("%s", {'c'}, FS), "c"},
      {Format("%.2f|%f|%8.3f", {1.005, 2.5, 3.14159}, FS), "1.00|2.50|   3.142"},
      {Format("%e", {1.0}, FS), "1.00000000000000E+000"},
      {Format("%.3e", {-12345.678}, FS), "-1.23E+004"},
      {Format("%g %g %g", {0.5, 1e20, 1.5e-7}, FS), "0.5 1E20 1.5E-7"},
      {Format("%n", {1234567.891}, FS), "1,234,567.89"},
      {Format("%m %.0m", {-1234.5, 3.0}, FS), "($1,234.50) $3"},
      {Format("%m", {Currency::FromRaw(12345)}, FS), "$1.23"},
      {Format("%1:s %0:s %s", {"a", "b"}, FS), "b a b"},
      {Format("%*d|%.*f", {4, 7, 1, 2.25}, FS), "   7|2.3"},
      {Format("100%%", {}, FS), "100%"},
  };
  for (const Case& C : Cases) EXPECT_EQ(C.Got, C.Expected);
}

TEST(SysUtilsFormat, BadDirectivesRaise) {
  // The one-argument overloads take the global settings.
  try {
    Format("%d", {"x"});
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Format '%d' invalid or incompatible with argument");
  }
  // Too few arguments, a type mismatch, an unknown letter and a lone trailing '%' all raise
  // EConvertError.
  EXPECT_THROW(Format("%d %d", {1}), EConvertError);
  EXPECT_THROW(Format("%s", {1.5}), EConvertError);
  EXPECT_THROW(Format("%q", {1}), EConvertError);
  EXPECT_THROW(Format("50%", {}), EConvertError);
}
