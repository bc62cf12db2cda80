#pragma once
// Glyphs of the suite's buttons, drawn into a bitmap. Every glyph has a one-pixel (or wider)
// border of clOlive, which is its transparent colour both as the fixed TransparentColor and as
// the bottom-left pixel, so buttons that take either see the button face around the picture.

#include "vcl/Graphics.h"

namespace qbase {

// Spin arrows, 9 x 6 pixels: a black triangle pointing up or down.
void LoadUpBtn(vcl::TBitmap* Bitmap);
void LoadDownBtn(vcl::TBitmap* Bitmap);
// Calculator buttons, 15 x 15 pixels: a pocket calculator (first glyph) or the four arithmetic
// signs and "=" (second glyph).
void LoadCalc1Btn(vcl::TBitmap* Bitmap);
void LoadCalc2Btn(vcl::TBitmap* Bitmap);

// The transparent colour of the glyphs.
constexpr vcl::TColor GlyphTransparentColor = vcl::clOlive;

} // namespace qbase
