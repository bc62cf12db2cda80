#pragma once
// The built-in bitmap font of the canvas: one fixed-pitch 6 x 13 cell per Windows-1252 character.
// Internal to the graphics unit; see docs/graphics.md for the cell layout.

#include <cstdint>

namespace vcl::detail {

constexpr int GlyphCellWidth = 6;   // 5 columns of ink and one of spacing
constexpr int GlyphCellHeight = 13; // 3 rows above the capitals, 7 of body, 2 of descender, 1 below
constexpr int GlyphBaseline = 10;   // first row below the body
constexpr int GlyphXHeightRow = 5;  // top row of lower-case letters without ascenders

struct TGlyph {
  // One mask per cell row; bit 4 is the leftmost column, bit 0 the fifth.
  uint8_t Rows[GlyphCellHeight];
};

const TGlyph& GlyphOf(unsigned char C);

} // namespace vcl::detail
