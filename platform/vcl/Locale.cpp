/*
 * Provides the global format settings and builds settings for a named POSIX locale.
 * DefaultFormatSettings supplies US values, and GetLocaleFormatSettings replaces them with values
 * read through nl_langinfo_l. TLocaleReader converts UTF-8 text to single-byte strings and turns
 * typographic spaces into a no-break space. MapPosixFormat rewrites strftime date and time
 * patterns in the classic specifier syntax. FirstSeparator and MapNegCurrFormat derive the
 * separators and the negative currency layout from those results.
 */
#include "vcl/SysUtils.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace vcl {

TFormatSettings DefaultFormatSettings() {
  TFormatSettings S;
  S.CurrencyString = "$";
  S.CurrencyFormat = 0;
  S.NegCurrFormat = 0;
  S.ThousandSeparator = ',';
  S.DecimalSeparator = '.';
  S.CurrencyDecimals = 2;
  S.DateSeparator = '/';
  S.TimeSeparator = ':';
  S.ListSeparator = ',';
  S.ShortDateFormat = "M/d/yyyy";
  S.LongDateFormat = "dddd, MMMM d, yyyy";
  S.ShortTimeFormat = "h:mm AMPM";
  S.LongTimeFormat = "h:mm:ss AMPM";
  S.TimeAMString = "AM";
  S.TimePMString = "PM";
  // Slot 0 of every name array is left empty, so months are indexed 1 to 12 and days 1 to 7 with
  // Sunday first.
  S.ShortMonthNames = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  S.LongMonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                      "July", "August",  "September", "October", "November", "December"};
  S.ShortDayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  S.LongDayNames = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  S.TwoDigitYearCenturyWindow = 50;
  return S;
}

// The global is filled from the US defaults during static initialisation; no locale is read here.
TFormatSettings FormatSettings = DefaultFormatSettings();
TSysLocale SysLocale;

namespace {
class TLocaleReader {
public:
  explicit TLocaleReader(locale_t L) : FLocale(L) {
    const char* Codeset = nl_langinfo_l(CODESET, L);
    // The code set name is matched case-insensitively in both of its usual spellings.
    FUtf8 = Codeset && (strcasecmp(Codeset, "UTF-8") == 0 || strcasecmp(Codeset, "utf8") == 0);
  }

  // A text item converted to Windows-1252; other single-byte code sets pass through unchanged.
  String Text(nl_item Item) const {
    const char* P = nl_langinfo_l(Item, FLocale);
    if (!P) return String();
    return FUtf8 ? Utf8ToAnsi(P) : String(P);
  }

  // A separator character. The typographic spaces some locales group digits with have no
  // Windows-1252 form; they become the no-break space that the classic locales use.
  Char Separator(nl_item Item) const {
    const char* P = nl_langinfo_l(Item, FLocale);
    // A missing or empty item yields 0, which is how a locale without a thousands separator comes
    // out.
    if (!P || !*P) return 0;
    if (FUtf8) {
      static const char* const Spaces[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x87"};
      for (const char* Sp : Spaces)
        if (std::strncmp(P, Sp, std::strlen(Sp)) == 0) return static_cast<Char>(0xA0);
      String A = Utf8ToAnsi(P);
      // Any other UTF-8 separator is converted, and only its first byte is kept.
      return A.empty() ? Char(0) : A[0];
    }
    return P[0];
  }

  int Number(nl_item Item) const {
    const char* P = nl_langinfo_l(Item, FLocale);
    // The first byte is read as a signed number, with -1 when the item is missing. POSIX uses
    // CHAR_MAX (127) for "not specified", which the callers' range checks send to their fallbacks.
    return P ? static_cast<signed char>(*P) : -1;
  }

private:
  locale_t FLocale;
  bool FUtf8 = false;
};

// Translates a strftime date or time format into the classic format syntax. Letters that would
// read as specifiers are quoted.
String MapPosixFormat(const String& F, const TLocaleReader& R) {
  // Quoted collects a run of literal letters and writes it as one quoted chunk before the next
  // specifier or non-letter. For example, "%d de %B" becomes: dd "de" MMMM.
  String Out, Quoted;
  bool HourSeen = false;
  auto Flush = [&] {
    if (Quoted.empty()) return;
    Out += '"' + Quoted + '"';
    Quoted.clear();
  };
  auto Put = [&](const String& Piece) {
    Flush();
    Out += Piece;
  };
  for (size_t I = 0; I < F.size(); ++I) {
    Char C = F[I];
    if (C != '%') {
      bool Letter = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
      if (Letter)
        Quoted += C;
      else {
        Flush();
        Out += C;
      }
      continue;
    }
    // A trailing '%', or one followed only by flags, is dropped.
    if (++I >= F.size()) break;
    // glibc flags: %-d (no padding), %_d, %0d, %Ey, %Od
    bool NoPad = false;
    // The flags are skipped; only '-' has an effect, and only on d, m, H and I.
    while (I < F.size() && (F[I] == '-' || F[I] == '_' || F[I] == '0' || F[I] == 'E' || F[I] == 'O')) {
      if (F[I] == '-') NoPad = true;
      ++I;
    }
    if (I >= F.size()) break;
    switch (F[I]) {
    case 'd':
      Put(NoPad ? "d" : "dd");
      break;
    case 'e':
      Put("d");
      break;
    case 'm':
      Put(NoPad ? "M" : "MM");
      break;
    case 'b':
    case 'h':
      Put("MMM");
      break;
    case 'B':
      Put("MMMM");
      break;
    case 'a':
      Put("ddd");
      break;
    case 'A':
      Put("dddd");
      break;
    case 'Y':
    case 'G':
      Put("yyyy");
      break;
    case 'y':
    case 'g':
      Put("yy");
      break;
    case 'C':
      Put("yy");
      break;
    case 'D':
      Put("MM/dd/yy");
      break;
    case 'F':
      Put("yyyy-MM-dd");
      break;
    case 'H':
    case 'I':
      Put(NoPad ? "h" : "hh");
      HourSeen = true;
      break;
    case 'k':
    case 'l':
      Put("h");
      HourSeen = true;
      break;
    case 'M':
      // In the classic syntax, mm reads as minutes only after an hour specifier, so before any
      // hour the nn form is written.
      Put(HourSeen ? "mm" : "nn");
      break;
    case 'S':
      Put("ss");
      break;
    case 'p':
    case 'P':
      Put("AMPM");
      break;
    case 'R':
      Put("hh:mm");
      HourSeen = true;
      break;
    case 'T':
      Put("hh:mm:ss");
      HourSeen = true;
      break;
    case 'r':
      // %r expands recursively into the locale's own 12-hour time pattern.
      Out += MapPosixFormat(R.Text(T_FMT_AMPM), R);
      HourSeen = true;
      break;
    case 'n':
    case 't':
      Put(" ");
      break;
    case '%':
      Put("%");
      break;
    default:
      break; // time zone and week numbers have no classic counterpart
    }
  }
  Flush();
  // Drop a blank left at the end by an item without counterpart.
  while (!Out.empty() && Out.back() == ' ') Out.pop_back();
  return Out;
}

// The first character of a classic format that is neither a specifier letter nor quoted text.
Char FirstSeparator(const String& F, Char Fallback) {
  // Quote marks toggle the state and are skipped themselves, so quoted text is never taken as a
  // separator. "dd.MM.yyyy" gives '.'.
  bool InQuote = false;
  for (Char C : F) {
    if (C == '"') InQuote = !InQuote;
    if (InQuote || C == '"') continue;
    bool Letter = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
    if (!Letter && C != ' ') return C;
  }
  return Fallback;
}

Byte MapNegCurrFormat(bool Precedes, bool Space, int SignPosn) {
  // The table is indexed by whether the symbol precedes the amount, whether a space separates
  // them, and the sign position from 0 to 4.
  static const Byte Table[2][2][5] = {
      // symbol after the amount: no space, space
      {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},
      // symbol before the amount: no space, space
      {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}},
  };
  // Sign positions outside 0 to 4, including the CHAR_MAX "unspecified" value, use position 1.
  if (SignPosn < 0 || SignPosn > 4) SignPosn = 1;
  return Table[Precedes ? 1 : 0][Space ? 1 : 0][SignPosn];
}
} // namespace

bool GetLocaleFormatSettings(const String& LocaleName, TFormatSettings& Settings) {
  // If the locale cannot be created, the function returns false and Settings is left unchanged.
  locale_t L = newlocale(LC_ALL_MASK, LocaleName.c_str(), static_cast<locale_t>(nullptr));
  if (!L) return false;
  TLocaleReader R(L);
  // The function starts from the US defaults, so fields not read below, such as ListSeparator and
  // TwoDigitYearCenturyWindow, keep those values.
  TFormatSettings S = DefaultFormatSettings();

  S.DecimalSeparator = R.Separator(RADIXCHAR);
  if (!S.DecimalSeparator) S.DecimalSeparator = '.';
  S.ThousandSeparator = R.Separator(THOUSEP);
  // A thousands separator equal to the decimal one is cleared to 0, so digits are never grouped
  // with the decimal character.
  if (S.ThousandSeparator == S.DecimalSeparator) S.ThousandSeparator = 0;

  S.CurrencyString = R.Text(__CURRENCY_SYMBOL);
  int Frac = R.Number(__FRAC_DIGITS);
  // Fractional digit counts outside 0 to 18 fall back to 2.
  S.CurrencyDecimals = static_cast<Byte>(Frac >= 0 && Frac <= 18 ? Frac : 2);
  int PPrec = R.Number(__P_CS_PRECEDES), PSep = R.Number(__P_SEP_BY_SPACE);
  int NPrec = R.Number(__N_CS_PRECEDES), NSep = R.Number(__N_SEP_BY_SPACE), NPosn = R.Number(__N_SIGN_POSN);
  // Symbol after the amount adds 1, and a separating space adds 2. A symbol before the amount with
  // a space gives 2; a symbol after the amount without a space gives 1.
  S.CurrencyFormat = static_cast<Byte>((PPrec == 1 ? 0 : 1) + (PSep >= 1 ? 2 : 0));
  S.NegCurrFormat = MapNegCurrFormat(NPrec == 1, NSep >= 1, NPosn);

  S.ShortDateFormat = MapPosixFormat(R.Text(D_FMT), R);
  S.DateSeparator = FirstSeparator(S.ShortDateFormat, '/');
  // POSIX has no long date format; build the classic one in the order of the short date.
  size_t PD = S.ShortDateFormat.find_first_of("dD"), PM = S.ShortDateFormat.find('M'),
         PY = S.ShortDateFormat.find_first_of("yY");
  // A component that is not found has position npos and so sorts last. For "%d.%m.%Y", which maps
  // to dd.MM.yyyy, the positions are 0, 3 and 6 with separator '.', giving "dddd, d. MMMM yyyy".
  if (PY < PM && PY < PD)
    S.LongDateFormat = "dddd, yyyy MMMM d";
  else if (PM < PD)
    S.LongDateFormat = "dddd, MMMM d, yyyy";
  else if (S.DateSeparator == '.')
    S.LongDateFormat = "dddd, d. MMMM yyyy";
  else
    S.LongDateFormat = "dddd d MMMM yyyy";

  String TFmt = R.Text(T_FMT);
  // A locale with no time pattern gets a 24-hour pattern with seconds.
  if (TFmt.empty()) TFmt = "%H:%M:%S";
  S.LongTimeFormat = MapPosixFormat(TFmt, R);
  S.TimeSeparator = FirstSeparator(S.LongTimeFormat, ':');
  S.ShortTimeFormat = S.LongTimeFormat;
  size_t Sec = S.ShortTimeFormat.find("ss");
  if (Sec != String::npos && Sec > 0) {
    size_t From = Sec - 1; // the separator in front of the seconds goes too
    // Three characters are removed, starting one before the seconds. "hh:mm:ss AMPM" becomes
    // "hh:mm AMPM".
    S.ShortTimeFormat.erase(From, 3);
  }
  S.TimeAMString = R.Text(AM_STR);
  S.TimePMString = R.Text(PM_STR);

  for (int I = 0; I < 12; ++I) {
    // These are glibc's ALTMON items, the standalone forms of the month names.
    S.ShortMonthNames[I + 1] = R.Text(static_cast<nl_item>(_NL_ABALTMON_1 + I));
    S.LongMonthNames[I + 1] = R.Text(static_cast<nl_item>(ALTMON_1 + I));
  }
  for (int I = 0; I < 7; ++I) {
    // POSIX DAY_1 is Sunday, which matches slot 1 of the default day arrays.
    S.ShortDayNames[I + 1] = R.Text(static_cast<nl_item>(ABDAY_1 + I));
    S.LongDayNames[I + 1] = R.Text(static_cast<nl_item>(DAY_1 + I));
  }
  // The locale is freed before Settings is written, on the only path that created it.
  freelocale(L);
  Settings = std::move(S);
  return true;
}

// This overload throws EConvertError, naming the locale, instead of returning false.
TFormatSettings GetLocaleFormatSettings(const String& LocaleName) {
  TFormatSettings S;
  if (!GetLocaleFormatSettings(LocaleName, S))
    throw EConvertError("Locale '" + LocaleName + "' is not available");
  return S;
}

} // namespace vcl
