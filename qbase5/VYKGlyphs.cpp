/*
 * Draws the suite's button glyphs pixel by pixel into a bitmap the caller owns. Each Load function
 * hands its picture, written as rows of characters, to Paint. Paint sizes the bitmap to the rows,
 * colours every pixel and marks GlyphTransparentColor as transparent, so the '.' cells show the
 * button face. A null bitmap is ignored.
 */
#include "qbase5/VYKGlyphs.h"

#include <initializer_list>

namespace qbase {

namespace {

// Each row is one line of pixels: '.' transparent, '#' black, 'N' navy.
void Paint(vcl::TBitmap* Bitmap, std::initializer_list<const char*> Rows) {
  if (!Bitmap) return;
  const int Height = static_cast<int>(Rows.size());
  // The width comes from the first row, and every row is read for that many characters, so all
  // rows must be the same length as the first.
  const int Width = static_cast<int>(std::char_traits<char>::length(*Rows.begin()));
  Bitmap->SetSize(Width, Height);
  vcl::TCanvas* C = Bitmap->GetCanvas();
  int Y = 0;
  for (const char* Row : Rows) {
    for (int X = 0; X < Width; ++X) {
      // Any character other than '#' and 'N' keeps the transparent colour; the pictures use '.'
      // for these pixels.
      vcl::TColor Color = GlyphTransparentColor;
      if (Row[X] == '#') Color = vcl::clBlack;
      if (Row[X] == 'N') Color = vcl::clNavy;
      C->SetPixels(X, Y, Color);
    }
    ++Y;
  }
  // Colour and flag are set after the drawing, so every '.' pixel, including the blank bottom row,
  // takes the face colour whether a button uses the fixed colour or the bottom-left pixel.
  Bitmap->SetTransparentColor(GlyphTransparentColor);
  Bitmap->SetTransparent(true);
}

} // namespace

// clang-format off
void LoadUpBtn(vcl::TBitmap* Bitmap) {
  Paint(Bitmap, {".........",
                 "....#....",
                 "...###...",
                 "..#####..",
                 ".#######.",
                 "........."});
}

void LoadDownBtn(vcl::TBitmap* Bitmap) {
  Paint(Bitmap, {".........",
                 ".#######.",
                 "..#####..",
                 "...###...",
                 "....#....",
                 "........."});
}

void LoadCalc1Btn(vcl::TBitmap* Bitmap) {
  Paint(Bitmap, {"...............",
                 "..###########..",
                 "..#.........#..",
                 "..#.NNNNNNN.#..",
                 "..#.NNNNNNN.#..",
                 "..#.........#..",
                 "..#.........#..",
                 "..#.#.#.#.#.#..",
                 "..#.........#..",
                 "..#.#.#.#.#.#..",
                 "..#.........#..",
                 "..#.#.#.#.#.#..",
                 "..#.........#..",
                 "..###########..",
                 "..............."});
}

void LoadCalc2Btn(vcl::TBitmap* Bitmap) {
  Paint(Bitmap, {"...............",
                 "...............",
                 "....#..........",
                 "....#..........",
                 "..#####.#####..",
                 "....#..........",
                 "....#..........",
                 "...............",
                 "..#...#........",
                 "...#.#..#####..",
                 "....#..........",
                 "...#.#..#####..",
                 "..#...#........",
                 "...............",
                 "..............."});
}
// clang-format on

} // namespace qbase
