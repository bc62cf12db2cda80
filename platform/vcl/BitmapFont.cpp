/*
 * Builds a 256-glyph bitmap font for 8-bit character codes from text pictures and hands glyphs out
 * by code. Each picture is parsed into one 5-bit mask per cell row. Every code starts as the
 * missing-glyph box; then the ASCII pictures overwrite their codes, and codes from 0x80 copy a
 * finished ASCII glyph and add an accent, taken from MarkRows or drawn in place. GlyphOf builds
 * the table on its first call and returns references into it from then on.
 */
#include "vcl/BitmapFont.h"

#include <array>
#include <cstring>

namespace vcl::detail {

namespace {

// Printable ASCII, drawn on a 5 x 9 grid: rows 0..6 are the body (capitals fill it, lower-case
// letters start at row 2), rows 7 and 8 the descender. Missing trailing rows are blank.
struct TGlyphSource {
  // The code this picture fills in the font.
  char C;
  // Rows separated by single spaces; '#' sets a pixel, and any other character only moves one
  // column right.
  const char* Rows;
};

// Each entry overwrites its code in the font, so the order does not matter; a repeated character
// would keep its last picture. The empty string for ' ' gives a blank glyph.
constexpr TGlyphSource Ascii[] = {
    {' ', ""},
    {'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.."},
    {'"', ".#.#. .#.#. .#.#."},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    {'\'', "..#.. ..#.. ..#.."},
    {'(', "...#. ..#.. .#... .#... .#... ..#.. ...#."},
    {')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#..."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.. ....."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ....."},
    {',', "..... ..... ..... ..... ..... ..##. ..##. ...#. ..#.."},
    {'-', "..... ..... ..... ##### ..... ..... ....."},
    {'.', "..... ..... ..... ..... ..... .##.. .##.."},
    {'/', "..... ....# ...#. ..#.. .#... #.... ....."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {':', "..... .##.. .##.. ..... .##.. .##.. ....."},
    {';', "..... .##.. .##.. ..... .##.. .##.. ..#.. .#..."},
    {'<', "...#. ..#.. .#... #.... .#... ..#.. ...#."},
    {'=', "..... ..... ##### ..... ##### ..... ....."},
    {'>', ".#... ..#.. ...#. ....# ...#. ..#.. .#..."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {'@', ".###. #...# ....# .##.# #.#.# #.#.# .###."},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "###.. #..#. #...# #...# #...# #..#. ###.."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'[', ".###. .#... .#... .#... .#... .#... .###."},
    {'\\', "..... #.... .#... ..#.. ...#. ....# ....."},
    {']', ".###. ...#. ...#. ...#. ...#. ...#. .###."},
    {'^', "..#.. .#.#. #...#"},
    {'_', "..... ..... ..... ..... ..... ..... ..... #####"},
    {'`', ".#... ..#.. ...#."},
    {'a', "..... ..... .###. ....# .#### #...# .####"},
    {'b', "#.... #.... #.##. ##..# #...# #...# ####."},
    {'c', "..... ..... .###. #.... #.... #...# .###."},
    {'d', "....# ....# .##.# #..## #...# #...# .####"},
    {'e', "..... ..... .###. #...# ##### #.... .###."},
    {'f', "..##. .#..# .#... ###.. .#... .#... .#..."},
    {'g', "..... ..... .#### #...# #...# #...# .#### ....# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###."},
    {'j', "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##.."},
    {'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#."},
    {'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#"},
    {'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    {'o', "..... ..... .###. #...# #...# #...# .###."},
    {'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    {'q', "..... ..... .#### #...# #...# #...# .#### ....# ....#"},
    {'r', "..... ..... #.##. ##..# #.... #.... #...."},
    {'s', "..... ..... .#### #.... .###. ....# ####."},
    {'t', ".#... .#... ###.. .#... .#... .#..# ..##."},
    {'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {'y', "..... ..... #...# #...# #...# #...# .#### ....# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    {'{', "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#."},
    {'|', "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'}', ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#..."},
    {'~', "..... ..... .#... #.#.# ...#. ..... ....."},
};

// Shown for characters the font has no drawing for (control characters, unassigned codes).
constexpr const char* MissingGlyph = "##### #...# #...# #...# #...# #...# #####";

// The accent BuildFont adds to a base glyph: Cedilla and Stroke are drawn by BuildFont itself, the
// rest come from MarkRows.
enum class TMark : uint8_t { None, Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Cedilla, Caron, Stroke };

// Two rows drawn just above the letter: above the body for capitals, above the x-height for
// lower-case letters.
const char* MarkRows(TMark M) {
  // None, Cedilla and Stroke fall to the empty string, which Paint draws as nothing; BuildFont
  // never asks for those here.
  switch (M) {
  case TMark::Grave:
    return ".#... ..#..";
  case TMark::Acute:
    return "...#. ..#..";
  case TMark::Circumflex:
    return "..#.. .#.#.";
  case TMark::Tilde:
    return ".##.# #.##.";
  case TMark::Diaeresis:
    return ".#.#. .....";
  case TMark::Ring:
    return ".###. .#.#.";
  case TMark::Caron:
    return ".#.#. ..#..";
  default:
    return "";
  }
}

// Windows-1252 characters from 0x80 up, drawn as a base character with an optional mark. A base of
// 0 means the code has no character.
struct THighChar {
  // An ASCII character whose finished glyph is copied; a base missing from Ascii would copy the
  // missing-glyph box.
  char Base;
  TMark Mark;
};

// clang-format off
constexpr THighChar High[128] = {
    // 0x80
    {'E', TMark::None}, {0, TMark::None}, {',', TMark::None}, {'f', TMark::None},
    {'"', TMark::None}, {'.', TMark::None}, {'+', TMark::None}, {'+', TMark::None},
    {'^', TMark::None}, {'%', TMark::None}, {'S', TMark::Caron}, {'<', TMark::None},
    {'O', TMark::None}, {0, TMark::None}, {'Z', TMark::Caron}, {0, TMark::None},
    // 0x90
    {0, TMark::None}, {'\'', TMark::None}, {'\'', TMark::None}, {'"', TMark::None},
    {'"', TMark::None}, {'*', TMark::None}, {'-', TMark::None}, {'-', TMark::None},
    {'~', TMark::None}, {'T', TMark::None}, {'s', TMark::Caron}, {'>', TMark::None},
    {'o', TMark::None}, {0, TMark::None}, {'z', TMark::Caron}, {'Y', TMark::Diaeresis},
    // 0xA0
    {' ', TMark::None}, {'!', TMark::None}, {'c', TMark::None}, {'L', TMark::None},
    {'o', TMark::None}, {'Y', TMark::None}, {'|', TMark::None}, {'S', TMark::None},
    {' ', TMark::Diaeresis}, {'C', TMark::None}, {'a', TMark::None}, {'<', TMark::None},
    {'-', TMark::None}, {'-', TMark::None}, {'R', TMark::None}, {'-', TMark::None},
    // 0xB0
    {'o', TMark::None}, {'+', TMark::None}, {'2', TMark::None}, {'3', TMark::None},
    {'\'', TMark::None}, {'u', TMark::None}, {'P', TMark::None}, {'.', TMark::None},
    {',', TMark::None}, {'1', TMark::None}, {'o', TMark::None}, {'>', TMark::None},
    {'/', TMark::None}, {'/', TMark::None}, {'/', TMark::None}, {'?', TMark::None},
    // 0xC0
    {'A', TMark::Grave}, {'A', TMark::Acute}, {'A', TMark::Circumflex}, {'A', TMark::Tilde},
    {'A', TMark::Diaeresis}, {'A', TMark::Ring}, {'A', TMark::None}, {'C', TMark::Cedilla},
    {'E', TMark::Grave}, {'E', TMark::Acute}, {'E', TMark::Circumflex}, {'E', TMark::Diaeresis},
    {'I', TMark::Grave}, {'I', TMark::Acute}, {'I', TMark::Circumflex}, {'I', TMark::Diaeresis},
    // 0xD0
    {'D', TMark::None}, {'N', TMark::Tilde}, {'O', TMark::Grave}, {'O', TMark::Acute},
    {'O', TMark::Circumflex}, {'O', TMark::Tilde}, {'O', TMark::Diaeresis}, {'x', TMark::None},
    {'O', TMark::Stroke}, {'U', TMark::Grave}, {'U', TMark::Acute}, {'U', TMark::Circumflex},
    {'U', TMark::Diaeresis}, {'Y', TMark::Acute}, {'P', TMark::None}, {'B', TMark::None},
    // 0xE0
    {'a', TMark::Grave}, {'a', TMark::Acute}, {'a', TMark::Circumflex}, {'a', TMark::Tilde},
    {'a', TMark::Diaeresis}, {'a', TMark::Ring}, {'a', TMark::None}, {'c', TMark::Cedilla},
    {'e', TMark::Grave}, {'e', TMark::Acute}, {'e', TMark::Circumflex}, {'e', TMark::Diaeresis},
    {'i', TMark::Grave}, {'i', TMark::Acute}, {'i', TMark::Circumflex}, {'i', TMark::Diaeresis},
    // 0xF0
    {'o', TMark::None}, {'n', TMark::Tilde}, {'o', TMark::Grave}, {'o', TMark::Acute},
    {'o', TMark::Circumflex}, {'o', TMark::Tilde}, {'o', TMark::Diaeresis}, {':', TMark::None},
    {'o', TMark::Stroke}, {'u', TMark::Grave}, {'u', TMark::Acute}, {'u', TMark::Circumflex},
    {'u', TMark::Diaeresis}, {'y', TMark::Acute}, {'p', TMark::None}, {'y', TMark::Diaeresis},
};
// clang-format on

// Reads "#...# .#.#." rows into masks starting at cell row First.
void Paint(TGlyph& G, const char* Rows, int First) {
  // Drawing starts at row First, and each space moves down one row and back to column 0: "..#..
  // .#.#." with First 3 gives row 3 the mask 0x04 and row 4 the mask 0x08 | 0x02 = 0x0A.
  int Row = First, Col = 0;
  for (const char* P = Rows; *P; ++P) {
    if (*P == ' ') {
      ++Row;
      Col = 0;
      continue;
    }
    // Column c sets bit 0x10 >> c, so five columns use bits 0x10 down to 0x01. Bits are ORed onto
    // the row, so marks add to a base glyph, and rows outside 0..GlyphCellHeight-1 are dropped
    // rather than written.
    if (*P == '#' && Row >= 0 && Row < GlyphCellHeight) G.Rows[Row] |= static_cast<uint8_t>(0x10 >> Col);
    ++Col;
  }
}

// Source row r lands on cell row BodyTop + r, so row 7, the first descender row, falls on
// GlyphBaseline.
constexpr int BodyTop = GlyphBaseline - 7;

// Checks ASCII letters only, the only bases the High table uses.
bool IsLower(char C) { return C >= 'a' && C <= 'z'; }

std::array<TGlyph, 256> BuildFont() {
  std::array<TGlyph, 256> Font{};
  TGlyph Missing{};
  Paint(Missing, MissingGlyph, BodyTop);
  // Every code starts as the missing box, so a code that neither table covers keeps it.
  for (auto& G : Font) G = Missing;
  // ASCII comes first because the high codes copy finished ASCII glyphs.
  for (const TGlyphSource& S : Ascii) {
    TGlyph G{};
    Paint(G, S.Rows, BodyTop);
    Font[static_cast<unsigned char>(S.C)] = G;
  }
  for (int I = 0; I < 128; ++I) {
    const THighChar& H = High[I];
    if (!H.Base) continue;
    // Copied by value, so adding a mark leaves the ASCII glyph unchanged.
    TGlyph G = Font[static_cast<unsigned char>(H.Base)];
    switch (H.Mark) {
    case TMark::None:
      break;
    case TMark::Cedilla:
      // Bit 0x04 is column 2 and 0x0C is columns 1 and 2, placed on the baseline row and the row
      // below it, in the descender area.
      G.Rows[GlyphBaseline] |= 0x04;
      G.Rows[GlyphBaseline + 1] |= 0x0C;
      break;
    case TMark::Stroke:
      // Drawn over the whole body, ORed onto the letter.
      Paint(G, "....# ...#. ...#. ..#.. .#... .#... #....", BodyTop);
      break;
    default:
      if (IsLower(H.Base)) {
        // The dot of i makes room for the mark.
        G.Rows[GlyphXHeightRow - 2] = G.Rows[GlyphXHeightRow - 1] = 0;
        // Both rows are cleared first, so none of the base glyph shows through the mark.
        Paint(G, MarkRows(H.Mark), GlyphXHeightRow - 2);
      } else if (H.Base == ' ') {
        // The base is blank, so the mark takes the top two body rows.
        Paint(G, MarkRows(H.Mark), BodyTop);
      } else {
        // Capitals get the two rows above the body; if BodyTop is below 2, Paint drops the part of
        // the mark that falls above row 0.
        Paint(G, MarkRows(H.Mark), BodyTop - 2);
      }
    }
    // Replaces the missing box at code 0x80 + I; skipped codes keep it.
    Font[0x80 + I] = G;
  }
  return Font;
}

} // namespace

const TGlyph& GlyphOf(unsigned char C) {
  // The table is built only on the first call, and C++ runs that initialization once even if first
  // calls race; the returned references stay valid for the rest of the program.
  static const std::array<TGlyph, 256> Font = BuildFont();
  // An unsigned char is always 0 to 255, so the index never needs a range check.
  return Font[C];
}

} // namespace vcl::detail
