/*
 * Implements the text, integer and boolean routines declared in SysUtils.h: trimming, ASCII and
 * Windows-1252 case mapping, byte-order and linguistic comparison, Windows-1252/UTF-8 conversion,
 * the 1-based string helpers, and integer and boolean parsing and printing. Linguistic comparison
 * reads a per-byte collation table built at compile time and compares two strings in up to three
 * passes (base letter, accent, case), with byte order as the last tie-break. All integer parsing
 * goes through one ParseInt, so the Try, raising and Def variants accept exactly the same syntax.
 */
#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstring>

namespace vcl {

// ---------------------------------------------------------------------------------------------
// Trimming and ASCII case

namespace {
// Counts every control character as blank, not just the space, so Trim also strips tabs and line
// breaks.
inline bool IsBlank(Char C) { return Ord(C) <= ' '; }
} // namespace

String Trim(const String& S) {
  // B and E close in from both ends; the second loop stops at B, so an all-blank string yields an
  // empty result.
  size_t B = 0, E = S.size();
  while (B < E && IsBlank(S[B])) ++B;
  while (E > B && IsBlank(S[E - 1])) --E;
  return S.substr(B, E - B);
}

String TrimLeft(const String& S) {
  size_t B = 0;
  while (B < S.size() && IsBlank(S[B])) ++B;
  return S.substr(B);
}

String TrimRight(const String& S) {
  size_t E = S.size();
  while (E > 0 && IsBlank(S[E - 1])) --E;
  return S.substr(0, E);
}

// Shifts only 'a'..'z' by 32; accented letters pass through unchanged, unlike AnsiUpperChar.
Char UpCase(Char C) { return (C >= 'a' && C <= 'z') ? static_cast<Char>(C - 32) : C; }
static Char LoCase(Char C) { return (C >= 'A' && C <= 'Z') ? static_cast<Char>(C + 32) : C; }

String UpperCase(const String& S) {
  String R = S;
  for (Char& C : R) C = UpCase(C);
  return R;
}

String LowerCase(const String& S) {
  String R = S;
  for (Char& C : R) C = LoCase(C);
  return R;
}

Integer CompareStr(const String& S1, const String& S2) {
  size_t N = std::min(S1.size(), S2.size());
  for (size_t I = 0; I < N; ++I)
    if (S1[I] != S2[I]) return Integer(Ord(S1[I])) - Integer(Ord(S2[I]));
  // When one string is a prefix of the other, the shorter sorts first: "ab" against "abc" gives
  // -1. Otherwise the result is the difference of the first unequal bytes, not just -1 or 1.
  return S1.size() < S2.size() ? -1 : (S1.size() > S2.size() ? 1 : 0);
}

Integer CompareText(const String& S1, const String& S2) {
  size_t N = std::min(S1.size(), S2.size());
  for (size_t I = 0; I < N; ++I) {
    // Both sides are upper-cased before comparing, so letters compare by their upper-case code:
    // 'a' against '_' is 0x41 - 0x5F, negative, so 'a' sorts first.
    Byte A = Ord(UpCase(S1[I])), B = Ord(UpCase(S2[I]));
    if (A != B) return Integer(A) - Integer(B);
  }
  return S1.size() < S2.size() ? -1 : (S1.size() > S2.size() ? 1 : 0);
}

bool SameStr(const String& S1, const String& S2) { return S1 == S2; }
bool SameText(const String& S1, const String& S2) {
  // The length test is only a shortcut; CompareText already returns nonzero for different lengths.
  return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

// ---------------------------------------------------------------------------------------------
// Windows-1252 letters

Char AnsiUpperChar(Char C) {
  Byte B = Ord(C);
  if (B >= 'a' && B <= 'z') return static_cast<Char>(B - 32);
  // 0xE0..0xFE move down by the same 32 as ASCII letters, except 0xF7, which is left unchanged;
  // 0xFF lies outside this range and has its partner in the switch.
  if (B >= 0xE0 && B <= 0xFE && B != 0xF7) return static_cast<Char>(B - 32);
  switch (B) {
  case 0x9A:
    return static_cast<Char>(0x8A);
  case 0x9C:
    return static_cast<Char>(0x8C);
  case 0x9E:
    return static_cast<Char>(0x8E);
  case 0xFF:
    return static_cast<Char>(0x9F);
  default:
    return C;
  }
}

Char AnsiLowerChar(Char C) {
  Byte B = Ord(C);
  if (B >= 'A' && B <= 'Z') return static_cast<Char>(B + 32);
  if (B >= 0xC0 && B <= 0xDE && B != 0xD7) return static_cast<Char>(B + 32);
  switch (B) {
  case 0x8A:
    return static_cast<Char>(0x9A);
  case 0x8C:
    return static_cast<Char>(0x9C);
  case 0x8E:
    return static_cast<Char>(0x9E);
  case 0x9F:
    return static_cast<Char>(0xFF);
  default:
    return C;
  }
}

String AnsiUpperCase(const String& S) {
  String R = S;
  for (Char& C : R) C = AnsiUpperChar(C);
  return R;
}

String AnsiLowerCase(const String& S) {
  String R = S;
  for (Char& C : R) C = AnsiLowerChar(C);
  return R;
}

namespace {
// Collation of one Windows-1252 character: primary weight (base letter), accent, case, and for
// the ligatures a second primary weight (Æ sorts as AE, ß as ss).
struct TCollation {
  // A nonzero Primary2 marks a ligature, which contributes two primary weights; Upper is 1 only
  // for the upper-case form.
  uint16_t Primary = 0, Primary2 = 0;
  uint8_t Accent = 0, Upper = 0;
};

enum : uint8_t {
  acNone,
  acAcute,
  acGrave,
  acCircumflex,
  acDiaeresis,
  acTilde,
  acRing,
  acCedilla,
  acStroke,
  acCaron
};

// Letters get even weights from 0x400, so 'a' is 0x400 and 'z' is 0x432; ThornWeight (0x434) sorts
// after z. Every letter outweighs digits (0x300..0x309), symbols (up to 0x1FF) and control
// characters (1).
constexpr uint16_t Letter(char L) { return static_cast<uint16_t>(0x400 + (L - 'a') * 2); }
constexpr uint16_t ThornWeight = Letter('z') + 2;

struct TCollationTable {
  std::array<TCollation, 256> T{};
  constexpr TCollationTable() {
    // Every byte starts as a symbol weighted by its own value; the lines below overwrite digits
    // and letters.
    for (int I = 0; I < 256; ++I) T[I].Primary = static_cast<uint16_t>(I < 32 ? 1 : 0x100 + I); // symbols
    for (int I = 0; I < 10; ++I) T['0' + I].Primary = static_cast<uint16_t>(0x300 + I);
    T[0xB9].Primary = 0x301;
    T[0xB2].Primary = 0x302;
    T[0xB3].Primary = 0x303;
    for (int I = 0; I < 26; ++I) {
      T['a' + I].Primary = Letter(static_cast<char>('a' + I));
      // The upper-case entry copies the lower-case one and sets only Upper, so 'A' and 'a' differ
      // only at the case level.
      T['A' + I] = T['a' + I];
      T['A' + I].Upper = 1;
    }
    // Lower-case Latin-1 letters 0xE0..0xFF and their accents; upper case is 0x20 below.
    const char* Base = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
    const uint8_t Acc[32] = {
        acGrave,  acAcute, acCircumflex, acTilde,      acDiaeresis,  acRing,  acNone,       acCedilla,
        acGrave,  acAcute, acCircumflex, acDiaeresis,  acGrave,      acAcute, acCircumflex, acDiaeresis,
        acNone,   acTilde, acGrave,      acAcute,      acCircumflex, acTilde, acDiaeresis,  acNone,
        acStroke, acGrave, acAcute,      acCircumflex, acDiaeresis,  acAcute, acNone,       acDiaeresis};
    for (int I = 0; I < 32; ++I) {
      if (I == 0x17) continue; // ÷ and × stay symbols
      TCollation L;
      L.Primary = Base[I] == 't' ? ThornWeight : Letter(Base[I]);
      L.Accent = Acc[I];
      if (I == 6) L.Primary2 = Letter('e'); // æ
      if (I == 0x10) L.Accent = acStroke;   // ð next to d
      T[0xE0 + I] = L;
      if (I != 0x1F) {
        T[0xC0 + I] = L;
        T[0xC0 + I].Upper = 1;
      }
    }
    // The two 's' weights make ß equal to "ss" at every level, so AnsiCompareText gives 0 and only
    // the byte-order tie-break in AnsiCompareStr separates them.
    T[0xDF] = TCollation{Letter('s'), Letter('s'), acNone, 0}; // ß
    T[0x9F] = T[0xFF];
    T[0x9F].Upper = 1;
    T[0x9A] = TCollation{Letter('s'), 0, acCaron, 0};
    T[0x8A] = TCollation{Letter('s'), 0, acCaron, 1};
    T[0x9E] = TCollation{Letter('z'), 0, acCaron, 0};
    T[0x8E] = TCollation{Letter('z'), 0, acCaron, 1};
    T[0x9C] = TCollation{Letter('o'), Letter('e'), acNone, 0};
    T[0x8C] = TCollation{Letter('o'), Letter('e'), acNone, 1};
    T[0x83] = TCollation{Letter('f'), 0, acStroke, 0}; // ƒ
    T[0xAA] = TCollation{Letter('a'), 0, acNone, 0};   // ª
    T[0xBA] = TCollation{Letter('o'), 0, acNone, 0};   // º
  }
};
// Built at compile time, so lookups never depend on initialisation order.
constexpr TCollationTable Collation;

int Sign(int V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }

// Next returns -1 at the end of a string, below every weight, so a string that is a prefix of the
// other sorts first at every level.
int CompareLevel(const String& S1, const String& S2, int Level) {
  // Level 0 compares primary weights (ligatures expanded), 1 accents, 2 case.
  auto Next = [Level](const String& S, size_t& I, bool& Second) -> int {
    while (I < S.size()) {
      const TCollation& C = Collation.T[Ord(S[I])];
      if (Level == 0) {
        if (Second) {
          Second = false;
          ++I;
          return C.Primary2;
        }
        if (C.Primary2)
          Second = true;
        else
          ++I;
        return C.Primary;
      }
      // Ligatures count twice here too, so that Æ and AE compare on accents and case alike.
      if (C.Primary2 && !Second)
        Second = true;
      else {
        Second = false;
        ++I;
      }
      // At the accent and case levels a ligature yields its Accent or Upper twice, so its weight
      // sequence keeps the same length as the two-letter spelling.
      return Level == 1 ? C.Accent : C.Upper;
    }
    return -1;
  };
  size_t I = 0, J = 0;
  bool A2 = false, B2 = false;
  for (;;) {
    int A = Next(S1, I, A2), B = Next(S2, J, B2);
    if (A != B) return Sign(A - B);
    // A equals B here, so A below 0 means both strings ended together.
    if (A < 0) return 0;
  }
}
} // namespace

// Primary weights decide first, then accents (acNone is 0, so a plain letter sorts before any
// accented form of the same base letter), then case. Byte order breaks any remaining tie, so the
// result is 0 only for identical strings.
Integer AnsiCompareStr(const String& S1, const String& S2) {
  for (int Level = 0; Level < 3; ++Level)
    if (int R = CompareLevel(S1, S2, Level)) return R;
  return Sign(CompareStr(S1, S2));
}

// Stops after the accent level, so strings differing only in case, such as "Abc" and "abc", give
// 0.
Integer AnsiCompareText(const String& S1, const String& S2) {
  for (int Level = 0; Level < 2; ++Level)
    if (int R = CompareLevel(S1, S2, Level)) return R;
  return 0;
}

bool AnsiSameStr(const String& S1, const String& S2) { return S1 == S2; }
// Compares upper-cased copies rather than collation weights, so "ß" and "SS" are not the same here
// even though AnsiCompareText gives 0 for "ß" and "ss".
bool AnsiSameText(const String& S1, const String& S2) { return AnsiUpperCase(S1) == AnsiUpperCase(S2); }

// ---------------------------------------------------------------------------------------------
// Windows-1252 <-> UTF-8

namespace {
constexpr uint16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

Char UnicodeToAnsi(uint32_t U) {
  // These code points are the same byte in Windows-1252; everything else is looked up in the
  // 32-entry table, and a code point not found becomes '?'.
  if (U < 0x80 || (U >= 0xA0 && U <= 0xFF)) return static_cast<Char>(U);
  for (int I = 0; I < 32; ++I)
    if (Cp1252High[I] == U) return static_cast<Char>(0x80 + I);
  return '?';
}
} // namespace

String Utf8ToAnsi(std::string_view Utf8) {
  String R;
  R.reserve(Utf8.size());
  size_t I = 0, N = Utf8.size();
  while (I < N) {
    Byte B = static_cast<Byte>(Utf8[I]);
    if (B < 0x80) {
      R += static_cast<Char>(B);
      ++I;
      continue;
    }
    // Lead bytes 0x80..0xC1 and 0xF5..0xFF get length 0 and fail; 0xC0 and 0xC1 could only start
    // overlong two-byte forms.
    int Len = B >= 0xF0 && B <= 0xF4 ? 4 : B >= 0xE0 && B <= 0xEF ? 3 : B >= 0xC2 && B <= 0xDF ? 2 : 0;
    // Keeps the payload bits of the lead byte. Example: C3 A9 gives U = 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9, which becomes the byte 0xE9.
    uint32_t U = Len == 4 ? B & 0x07u : Len == 3 ? B & 0x0Fu : B & 0x1Fu;
    // A sequence cut off at the end of the input fails here before any byte past N is read.
    bool Ok = Len > 0 && I + Len <= N;
    for (int K = 1; Ok && K < Len; ++K) {
      Byte C = static_cast<Byte>(Utf8[I + K]);
      if ((C & 0xC0) != 0x80)
        Ok = false;
      else
        U = (U << 6) | (C & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid.
    if (Ok && ((Len == 3 && (U < 0x800 || (U >= 0xD800 && U <= 0xDFFF))) ||
               (Len == 4 && (U < 0x10000 || U > 0x10FFFF))))
      Ok = false;
    if (!Ok) {
      R += '?';
      ++I;
      // Skip the continuation bytes of the broken sequence so that it yields a single '?'.
      while (I < N && (static_cast<Byte>(Utf8[I]) & 0xC0) == 0x80) ++I;
      continue;
    }
    R += UnicodeToAnsi(U);
    I += static_cast<size_t>(Len);
  }
  return R;
}

std::string AnsiToUtf8(std::string_view Ansi) {
  std::string R;
  // Reserves about one extra byte per four input bytes, since bytes from 0x80 up take two or three
  // UTF-8 bytes.
  R.reserve(Ansi.size() + Ansi.size() / 4);
  for (Char C : Ansi) {
    Byte B = Ord(C);
    // Only 0x80..0x9F go through the table; all other bytes are their own code point. Every table
    // entry is below 0x10000, so three bytes always suffice. Example: 0xE9 gives C3 A9.
    uint32_t U = B >= 0x80 && B < 0xA0 ? Cp1252High[B - 0x80] : B;
    if (U < 0x80)
      R += static_cast<char>(U);
    else if (U < 0x800) {
      R += static_cast<char>(0xC0 | (U >> 6));
      R += static_cast<char>(0x80 | (U & 0x3F));
    } else {
      R += static_cast<char>(0xE0 | (U >> 12));
      R += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
      R += static_cast<char>(0x80 | (U & 0x3F));
    }
  }
  return R;
}

// ---------------------------------------------------------------------------------------------
// Small helpers

String StringOfChar(Char C, Integer Count) {
  // A zero or negative Count gives an empty string.
  return Count > 0 ? String(static_cast<size_t>(Count), C) : String();
}

String AnsiQuotedStr(const String& S, Char Quote) {
  String R;
  R.reserve(S.size() + 2);
  R += Quote;
  for (Char C : S) {
    R += C;
    // Each quote inside is doubled: It's becomes 'It''s'.
    if (C == Quote) R += Quote;
  }
  R += Quote;
  return R;
}

String QuotedStr(const String& S) { return AnsiQuotedStr(S, '\''); }

String Copy(const String& S, Integer Index, Integer Count) {
  // An Index below 1 is clamped without shortening Count, so Copy("abc", 0, 2) is "ab"; substr
  // clips a Count past the end, so Copy("abcde", 2, 10) is "bcde".
  if (Index < 1) Index = 1;
  if (Count <= 0 || static_cast<size_t>(Index) > S.size()) return String();
  return S.substr(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

Integer Pos(const String& SubStr, const String& S) {
  // An empty SubStr gives 0, not 1.
  if (SubStr.empty()) return 0;
  size_t P = S.find(SubStr);
  return P == String::npos ? 0 : static_cast<Integer>(P + 1);
}

void Delete(String& S, Integer Index, Integer Count) {
  // Out-of-range arguments leave S unchanged; erase clips a Count that runs past the end.
  if (Index < 1 || Count <= 0 || static_cast<size_t>(Index) > S.size()) return;
  S.erase(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

void Insert(const String& Source, String& S, Integer Index) {
  if (Index < 1) Index = 1;
  // An Index past the end appends Source.
  size_t P = std::min(static_cast<size_t>(Index - 1), S.size());
  S.insert(P, Source);
}

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags) {
  // Without this, find of an empty needle would match at From on every pass and the loop would
  // never advance.
  if (OldPattern.empty()) return S;
  const bool IgnoreCase = Flags.Contains(rfIgnoreCase);
  // Matches are found in the upper-cased copies but text is copied from S; AnsiUpperCase maps byte
  // for byte, so positions in Hay and S line up.
  const String Hay = IgnoreCase ? AnsiUpperCase(S) : S;
  const String Needle = IgnoreCase ? AnsiUpperCase(OldPattern) : OldPattern;
  String R;
  size_t From = 0;
  for (;;) {
    size_t P = Hay.find(Needle, From);
    if (P == String::npos) break;
    R.append(S, From, P - From);
    R += NewPattern;
    From = P + Needle.size();
    if (!Flags.Contains(rfReplaceAll)) break;
  }
  R.append(S, From, String::npos);
  return R;
}

// ---------------------------------------------------------------------------------------------
// Integers

String IntToStr(Int64 Value) {
  // 24 bytes hold the 20 digits of the largest magnitude plus a sign.
  char Buf[24];
  char* P = Buf + sizeof Buf;
  // Negating in unsigned arithmetic keeps the minimum Int64 representable: its magnitude 2^63 fits
  // in uint64_t.
  uint64_t U = Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
  do {
    *--P = static_cast<char>('0' + U % 10);
    U /= 10;
  } while (U);
  if (Value < 0) *--P = '-';
  return String(P, Buf + sizeof Buf);
}

String IntToHex(Int64 Value, Integer Digits) {
  static const char Hex[] = "0123456789ABCDEF";
  char Buf[16];
  char* P = Buf + sizeof Buf;
  // Negative values print as their 64-bit two's complement: IntToHex(-1, 4) is "FFFFFFFFFFFFFFFF".
  // Digits only pads with zeros and never truncates.
  uint64_t U = static_cast<uint64_t>(Value);
  do {
    *--P = Hex[U & 15];
    U >>= 4;
  } while (U);
  String R(P, Buf + sizeof Buf);
  if (Digits > 0 && R.size() < static_cast<size_t>(Digits))
    R.insert(0, static_cast<size_t>(Digits) - R.size(), '0');
  return R;
}

namespace {
// Parses the classic integer syntax; Bits is 32 or 64. Hexadecimal numbers may use the whole
// unsigned range and wrap, as the classic routines do ($FFFFFFFF is -1 as an Integer).
bool ParseInt(const String& S, Int64& Value, int Bits) {
  size_t I = 0, N = S.size();
  while (I < N && (S[I] == ' ' || S[I] == '\t')) ++I;
  bool Neg = false;
  if (I < N && (S[I] == '+' || S[I] == '-')) Neg = S[I++] == '-';
  bool HexNum = false;
  if (I < N && S[I] == '$') {
    HexNum = true;
    ++I;
  } else if (I + 1 < N && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
    HexNum = true;
    I += 2;
  }
  // Rejects input with no digits, such as "", "-", "$" or "0x"; trailing blanks also fail later
  // because a blank is not a digit.
  if (I >= N) return false;
  // Decimal limits allow one more in magnitude when negative, so "-2147483648" parses as 32-bit
  // but "2147483648" does not.
  const uint64_t Limit = HexNum ? (Bits == 32 ? 0xFFFFFFFFull : ~0ull)
                                : (Bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull) + (Neg ? 1 : 0);
  uint64_t U = 0;
  for (; I < N; ++I) {
    Char C = S[I];
    unsigned D;
    if (C >= '0' && C <= '9')
      D = static_cast<unsigned>(C - '0');
    else if (HexNum && C >= 'a' && C <= 'f')
      D = static_cast<unsigned>(C - 'a' + 10);
    else if (HexNum && C >= 'A' && C <= 'F')
      D = static_cast<unsigned>(C - 'A' + 10);
    else
      return false;
    unsigned Base = HexNum ? 16 : 10;
    // Tests U * Base + D <= Limit without overflowing. For 32-bit decimal with U = 214748364: D =
    // 7 passes, since (2147483647 - 7) / 10 = 214748364, but D = 8 fails, since the bound drops to
    // 214748363.
    if (U > (Limit - D) / Base) return false;
    U = U * Base + D;
  }
  if (HexNum && Bits == 32)
    U = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(U))));
  // The negation is done in unsigned arithmetic, so a magnitude of 2^31 or 2^63 turns into the
  // minimum value.
  Value = Neg ? static_cast<Int64>(0 - U) : static_cast<Int64>(U);
  return true;
}

[[noreturn]] void InvalidInteger(const String& S) {
  throw EConvertError("'" + S + "' is not a valid integer value");
}
} // namespace

bool TryStrToInt64(const String& S, Int64& Value) { return ParseInt(S, Value, 64); }

bool TryStrToInt(const String& S, Integer& Value) {
  Int64 V;
  if (!ParseInt(S, V, 32)) return false;
  // ParseInt has already kept V inside the 32-bit range, so this narrowing does not change the
  // value.
  Value = static_cast<Integer>(V);
  return true;
}

Integer StrToInt(const String& S) {
  Integer V;
  if (!TryStrToInt(S, V)) InvalidInteger(S);
  return V;
}

Int64 StrToInt64(const String& S) {
  Int64 V;
  if (!TryStrToInt64(S, V)) InvalidInteger(S);
  return V;
}

Integer StrToIntDef(const String& S, Integer Default) {
  Integer V;
  return TryStrToInt(S, V) ? V : Default;
}

Int64 StrToInt64Def(const String& S, Int64 Default) {
  Int64 V;
  return TryStrToInt64(S, V) ? V : Default;
}

String BoolToStr(bool B, bool UseBoolStrs) {
  if (UseBoolStrs) return B ? "True" : "False";
  return B ? "-1" : "0";
}

bool TryStrToBool(const String& S, bool& Value) {
  // "True" and "False" match in any case; after them any integer (including "$0" or "-1", the
  // BoolToStr output) and then any float is accepted, nonzero meaning true, so "0.5" gives true.
  if (SameText(S, "True"))
    Value = true;
  else if (SameText(S, "False"))
    Value = false;
  else {
    Int64 N;
    if (!TryStrToInt64(S, N)) {
      Extended F;
      if (!TryStrToFloat(S, F)) return false;
      Value = F != 0;
      return true;
    }
    Value = N != 0;
  }
  return true;
}

bool StrToBool(const String& S) {
  bool B;
  if (!TryStrToBool(S, B)) throw EConvertError("'" + S + "' is not a valid boolean value");
  return B;
}

} // namespace vcl
