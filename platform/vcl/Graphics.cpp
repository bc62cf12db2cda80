/*
 * Colour, surface, canvas and bitmap support for the framework's drawing. Colours go through
 * lookup tables: negative TColor values pick an entry of a fixed system palette, and named colours
 * map to identifiers for streaming through the TColor and TFontCharset type infos. Brush, pen and
 * font hold drawing settings and call OnChange only when a value really changes. TCanvas
 * rasterizes lines, rectangles, text and bitmaps in software onto a TSurface it does not own,
 * shifting logical coordinates by its origin and clipping in device coordinates. TBitmap owns a
 * surface plus a canvas over it, and reads and writes uncompressed BMP bytes and PNG files.
 */
#include "vcl/Graphics.h"

#include "vcl/BitmapFont.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <png.h>

namespace vcl {

// ---------------------------------------------------------------------------------------------
// Colours

namespace {

// The "Windows Standard" (classic) scheme of the desktop the framework comes from; see
// docs/graphics.md. Index 25 is not a colour there and resolves to black.
constexpr std::array<COLORREF, 31> SystemPalette = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25: unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(166, 202, 240), // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),   // COLOR_MENUHILIGHT
    RGB(212, 208, 200), // COLOR_MENUBAR
};

// Pairs a colour value with its identifier; the tables below are searched in order, so the first
// entry for a value decides its name.
struct TColorName {
  TColor Value;
  const char* Name;
};

// The classic order, which is also the order of GetColorValues.
constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Accepted when reading; never written, since clSilver and clGray come first.
constexpr TColorName ColorAliases[] = {{clLtGray, "clLtGray"}, {clDkGray, "clDkGray"}};

} // namespace

// Indexes outside the palette give 0 (black) instead of failing.
COLORREF GetSysColor(int Index) {
  if (Index < 0 || Index >= static_cast<int>(SystemPalette.size())) return 0;
  return SystemPalette[static_cast<size_t>(Index)];
}

// A negative colour is a system colour whose low byte is the palette index, so a value whose low
// byte is 15 gives SystemPalette[15]; any other value is taken as a plain RGB value.
COLORREF ColorToRGB(TColor Color) {
  if (Color < 0) return GetSysColor(Color & 0xFF);
  return static_cast<COLORREF>(Color);
}

// Linear search of ColorNames only; the aliases are never produced. Ident is left untouched when
// nothing matches.
bool ColorToIdent(TColor Color, String& Ident) {
  for (const TColorName& N : ColorNames)
    if (N.Value == Color) {
      Ident = N.Name;
      return true;
    }
  return false;
}

// Searches ColorNames first and then ColorAliases, comparing case-insensitively with SameText, so
// "CLRED" and "clRed" both resolve.
bool IdentToColor(const String& Ident, TColor& Color) {
  for (const auto* Table : {std::begin(ColorNames), std::begin(ColorAliases)}) {
    // Picks the end pointer that belongs to whichever table Table points into.
    const TColorName* End = Table == std::begin(ColorNames) ? std::end(ColorNames) : std::end(ColorAliases);
    for (const TColorName* N = Table; N != End; ++N)
      if (SameText(Ident, N->Name)) {
        Color = N->Value;
        return true;
      }
  }
  return false;
}

// Named colours come back as their identifier; anything else as a dollar sign and eight
// hexadecimal digits.
String ColorToString(TColor Color) {
  String Ident;
  if (ColorToIdent(Color, Ident)) return Ident;
  char Buf[16];
  // The cast to unsigned shows negative values in two's complement, so -1 becomes "$FFFFFFFF" and
  // 0x00123456 becomes "$00123456".
  std::snprintf(Buf, sizeof Buf, "$%.8X", static_cast<uint32_t>(Color));
  return Buf;
}

// Identifiers and aliases are tried first; any other text is handed to StrToInt.
TColor StringToColor(const String& S) {
  TColor Color;
  if (IdentToColor(S, Color)) return Color;
  return StrToInt(S);
}

// Calls Proc once per entry of ColorNames in table order; aliases are not listed.
void GetColorValues(const std::function<void(const String&)>& Proc) {
  for (const TColorName& N : ColorNames) Proc(N.Name);
}

// The type info is built once on first use and the same address is returned on every call.
PTypeInfo TColorTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "TColor";
    T.Kind = tkInteger;
    T.OrdType = otSLong;
    T.MinValue = INT32_MIN;
    T.MaxValue = INT32_MAX;
    T.IdentToInt = [](const String& Ident, int64_t& Value) {
      TColor C;
      if (!IdentToColor(Ident, C)) return false;
      Value = C;
      return true;
    };
    T.IntToIdent = [](int64_t Value, String& Ident) {
      // Checks the 32-bit range before narrowing, so a 64-bit value outside it reports no
      // identifier instead of wrapping onto a named colour.
      return Value >= INT32_MIN && Value <= INT32_MAX && ColorToIdent(static_cast<TColor>(Value), Ident);
    };
    return T;
  }();
  return &Info;
}

namespace {
// Identifier table for TFontCharset; lookup in both directions is a linear scan, the first match
// winning.
struct TCharsetName {
  TFontCharset Value;
  const char* Name;
};
constexpr TCharsetName CharsetNames[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};
} // namespace

// Same pattern as TColorTypeInfo: an unsigned byte ordinal whose identifiers come from
// CharsetNames, built once.
PTypeInfo TFontCharsetTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "TFontCharset";
    T.Kind = tkInteger;
    T.OrdType = otUByte;
    T.MinValue = 0;
    T.MaxValue = 255;
    T.IdentToInt = [](const String& Ident, int64_t& Value) {
      for (const TCharsetName& N : CharsetNames)
        if (SameText(Ident, N.Name)) {
          Value = N.Value;
          return true;
        }
      return false;
    };
    T.IntToIdent = [](int64_t Value, String& Ident) {
      for (const TCharsetName& N : CharsetNames)
        if (N.Value == Value) {
          Ident = N.Name;
          return true;
        }
      return false;
    };
    return T;
  }();
  return &Info;
}

// ---------------------------------------------------------------------------------------------
// Surfaces

void TSurface::Resize(int AWidth, int AHeight, TPixel FillValue) {
  // Negative sizes are treated as zero, giving an empty surface.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // An unchanged size keeps the existing pixel buffer untouched, including its contents.
  if (AWidth == FWidth && AHeight == FHeight) return;
  // The new buffer starts filled with FillValue; only the top-left overlap of the old and new
  // sizes is copied in. For 4x3 resized to 2x5, two columns of three rows are kept and the two new
  // rows take FillValue.
  std::vector<TPixel> Pixels(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight), FillValue);
  int W = std::min(AWidth, FWidth), H = std::min(AHeight, FHeight);
  // Copies row by row because the row stride changes with the width.
  for (int Y = 0; Y < H; ++Y) std::copy_n(Row(Y), W, Pixels.data() + static_cast<size_t>(Y) * AWidth);
  FPixels = std::move(Pixels);
  FWidth = AWidth;
  FHeight = AHeight;
}

void TSurface::Fill(TPixel Value) { std::fill(FPixels.begin(), FPixels.end(), Value); }

// ---------------------------------------------------------------------------------------------
// Drawing objects

VCL_IMPLEMENT_CLASS(TGraphicsObject, false) {}

// The single notification point for every setter and Assign below.
void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

// Streaming registration; properties equal to the given defaults are not written.
VCL_IMPLEMENT_CLASS(TBrush, false) {
  P.Property("Color", &TBrush::GetColor, &TBrush::SetColor, TColorTypeInfo()).Default(clWhite);
  P.Property("Style", &TBrush::GetStyle, &TBrush::SetStyle).Default(bsSolid);
}

VCL_IMPLEMENT_CLASS(TPen, false) {
  P.Property("Color", &TPen::GetColor, &TPen::SetColor, TColorTypeInfo()).Default(clBlack);
  P.Property("Mode", &TPen::GetMode, &TPen::SetMode).Default(pmCopy);
  P.Property("Style", &TPen::GetStyle, &TPen::SetStyle).Default(psSolid);
  P.Property("Width", &TPen::GetWidth, &TPen::SetWidth).Default(1);
}

// As in the classic framework the font writes Charset, Color, Height, Name and Style whenever its
// owner stores it (none of them has a default), never Size, which Height already determines.
VCL_IMPLEMENT_CLASS(TFont, false) {
  P.Property("Charset", &TFont::GetCharset, &TFont::SetCharset, TFontCharsetTypeInfo());
  P.Property("Color", &TFont::GetColor, &TFont::SetColor, TColorTypeInfo());
  P.Property("Height", &TFont::GetHeight, &TFont::SetHeight);
  P.Property("Name", &TFont::GetName, &TFont::SetName);
  P.Property("Pitch", &TFont::GetPitch, &TFont::SetPitch).Default(fpDefault);
  P.Property("Size", &TFont::GetSize, &TFont::SetSize).NotStored();
  P.Property("Style", &TFont::GetStyle, &TFont::SetStyle);
}

// This and the other setters assign and notify only when the value differs, so setting the current
// value never raises OnChange.
void TBrush::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TBrush::Assign(const TPersistent* Source) {
  const auto* S = dynamic_cast<const TBrush*>(Source);
  if (!S) return inherited::Assign(Source);
  // Assigning from itself or from an equal brush does nothing and fires no OnChange.
  if (S == this || (S->FColor == FColor && S->FStyle == FStyle)) return;
  FColor = S->FColor;
  FStyle = S->FStyle;
  Changed();
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::SetWidth(Integer Value) {
  // Widths below one are raised to one, so SetWidth(0) or a negative width gives a one-pixel pen.
  Value = std::max(Value, 1);
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::Assign(const TPersistent* Source) {
  const auto* S = dynamic_cast<const TPen*>(Source);
  if (!S) return inherited::Assign(Source);
  if (S == this || (S->FColor == FColor && S->FMode == FMode && S->FStyle == FStyle && S->FWidth == FWidth))
    return;
  FColor = S->FColor;
  FMode = S->FMode;
  FStyle = S->FStyle;
  FWidth = S->FWidth;
  Changed();
}

namespace {
// The classic MulDiv: the product in 64 bits, the quotient rounded half away from zero.
int MulDiv(int Number, int Numerator, int Denominator) {
  // The product is formed in 64 bits so values whose product exceeds int still divide correctly.
  int64_t P = static_cast<int64_t>(Number) * Numerator;
  // Rounds the magnitude to nearest with halves away from zero, then restores the sign. For 11 *
  // 72 / 96: (1584 + 96) / 192 = 8. The formula expects a positive Denominator.
  int64_t Q = (2 * (P < 0 ? -P : P) + Denominator) / (2 * static_cast<int64_t>(Denominator));
  return static_cast<int>(P < 0 ? -Q : Q);
}
} // namespace

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetHeight(Integer Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

void TFont::SetName(const String& Value) {
  // An empty name is ignored and keeps the current name.
  if (Value == FName || Value.empty()) return;
  FName = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

// Converts the pixel height to points; with PixelsPerInch at 96 a height of -11 gives -MulDiv(-11,
// 72, 96) = 8.
Integer TFont::GetSize() const { return -MulDiv(FHeight, 72, PixelsPerInch); }

// Points become a negative (character) height; with PixelsPerInch at 96, size 8 gives -MulDiv(8,
// 96, 72) = -11, so the default round-trips.
void TFont::SetSize(Integer Value) { SetHeight(-MulDiv(Value, PixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

// Copies every stored field but fires OnChange only when at least one differs.
void TFont::Assign(const TPersistent* Source) {
  const auto* S = dynamic_cast<const TFont*>(Source);
  if (!S) return inherited::Assign(Source);
  if (S == this || (S->FCharset == FCharset && S->FColor == FColor && S->FHeight == FHeight &&
                    S->FName == FName && S->FPitch == FPitch && S->FStyle == FStyle))
    return;
  FCharset = S->FCharset;
  FColor = S->FColor;
  FHeight = S->FHeight;
  FName = S->FName;
  FPitch = S->FPitch;
  FStyle = S->FStyle;
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Canvas

namespace {

// Overlap of two rectangles; when they do not overlap, Right and Bottom are pulled back to Left
// and Top so the result is empty with zero size, never negative, and loops over it run zero times.
TRect Intersect(const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  if (R.Right < R.Left) R.Right = R.Left;
  if (R.Bottom < R.Top) R.Bottom = R.Top;
  return R;
}

// Swaps the corners of a rectangle given backwards so Left <= Right and Top <= Bottom.
TRect Normalized(TRect R) {
  if (R.Left > R.Right) std::swap(R.Left, R.Right);
  if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  return R;
}

// Shifts a rectangle by D, used to move between logical and device coordinates.
TRect Offset(const TRect& R, TPoint D) { return {R.Left + D.X, R.Top + D.Y, R.Right + D.X, R.Bottom + D.Y}; }

// The raster operations of the pen modes on 24-bit values.
uint32_t Rop2(TPenMode Mode, uint32_t P, uint32_t D) {
  // P is the pen value, D the pixel already on the surface; each mode combines them bitwise. Modes
  // with ~ also set the bits above 24.
  switch (Mode) {
  case pmBlack:
    return 0;
  case pmWhite:
    return 0xFFFFFF;
  case pmNop:
    return D;
  case pmNot:
    return ~D;
  case pmCopy:
    return P;
  case pmNotCopy:
    return ~P;
  case pmMergePenNot:
    return P | ~D;
  case pmMaskPenNot:
    return P & ~D;
  case pmMergeNotPen:
    return ~P | D;
  case pmMaskNotPen:
    return ~P & D;
  case pmMerge:
    return P | D;
  case pmNotMerge:
    return ~(P | D);
  case pmMask:
    return P & D;
  case pmNotMask:
    return ~(P & D);
  case pmXor:
    return P ^ D;
  case pmNotXor:
    return ~(P ^ D);
  }
  return P;
}

// Hatch lines repeat every eight pixels in device coordinates, so patterns line up across
// neighbouring fills. Solid and any other style hit every pixel.
bool HatchHit(TBrushStyle Style, int X, int Y) {
  switch (Style) {
  case bsHorizontal:
    return (Y & 7) == 0;
  case bsVertical:
    return (X & 7) == 0;
  case bsFDiagonal:
    return ((X - Y) & 7) == 0;
  case bsBDiagonal:
    return ((X + Y) & 7) == 0;
  case bsCross:
    return (X & 7) == 0 || (Y & 7) == 0;
  case bsDiagCross:
    return ((X - Y) & 7) == 0 || ((X + Y) & 7) == 0;
  default:
    return true;
  }
}

// On/off runs of the dashed pen styles (one-pixel pens only, as in the classic drawing layer).
std::vector<int> DashPattern(TPenStyle Style) {
  switch (Style) {
  case psDash:
    return {18, 6};
  case psDot:
    return {3, 3};
  case psDashDot:
    return {9, 6, 3, 6};
  case psDashDotDot:
    return {9, 3, 3, 3, 3, 3};
  default:
    return {};
  }
}

// Even indexes of Pattern are drawn runs and odd ones gaps; an empty pattern means a solid line.
bool DashOn(const std::vector<int>& Pattern, int Phase) {
  if (Pattern.empty()) return true;
  int Total = 0;
  for (int N : Pattern) Total += N;
  // Wraps the phase into one period. For psDashDot {9, 6, 3, 6} the period is 24: phase 30 becomes
  // 6 and falls in the first dash (on); phase 12 falls in the first gap (off).
  Phase %= Total;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    if (Phase < Pattern[I]) return I % 2 == 0;
    Phase -= Pattern[I];
  }
  return true;
}

// Scale is the whole-number magnification, Advance the pixel step between characters and Height
// the cell height in pixels.
struct TTextMetrics {
  int Scale;
  int Advance;
  int Height;
};

// The built-in font has one design; sizes scale it by whole factors: the default 8 points
// (height -11) and everything up to about 16 pixels draw at 1x, 17..27 pixels at 2x, and so on.
TTextMetrics MetricsOf(const TFont& Font) {
  // Negative heights are character heights, positive ones cell heights; both map to a scale
  // factor.
  int H = Font.GetHeight();
  // Negative: (-H + 5) / 11, so -16 gives 1 and -17 gives 2. Positive: (H + 6) / 13, so 20 gives
  // 2. A height of 0 gives 0 and is raised to 1 by the clamp.
  int Scale = H < 0 ? (-H + 5) / 11 : (H + 6) / 13;
  Scale = std::clamp(Scale, 1, 16);
  // Bold widens every cell by one scaled pixel, matching the extra column DrawText paints for each
  // dot.
  int Advance = detail::GlyphCellWidth * Scale + (Font.GetStyle().Contains(fsBold) ? Scale : 0);
  return {Scale, Advance, detail::GlyphCellHeight * Scale};
}

} // namespace

// The canvas owns its brush, pen and font; the surface is only referenced and may be null.
TCanvas::TCanvas()
    : FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()), FFont(std::make_unique<TFont>()) {}

TCanvas::TCanvas(TSurface* Surface) : TCanvas() { FSurface = Surface; }

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(TSurface* Value) { FSurface = Value; }

// Every public drawing call checks this first, so a canvas without a surface raises
// EInvalidOperation instead of drawing.
void TCanvas::RequireSurface() const {
  if (!FSurface) throw EInvalidOperation("Canvas does not allow drawing");
}

// The drawable area in device coordinates: the surface bounds, narrowed by the clip rectangle when
// one is set. Without a surface it is an empty rectangle.
TRect TCanvas::DeviceClip() const {
  TRect All = FSurface ? FSurface->Bounds() : TRect{};
  return FClipped ? Intersect(FClip, All) : All;
}

// Tests a single device pixel against the surface and the clip; false whenever there is no
// surface.
bool TCanvas::DeviceVisible(int DX, int DY) const {
  if (!FSurface || !FSurface->Contains(DX, DY)) return false;
  return !FClipped || (DX >= FClip.Left && DX < FClip.Right && DY >= FClip.Top && DY < FClip.Bottom);
}

// Reports the effective clip in logical coordinates by undoing the origin.
TRect TCanvas::GetClipRect() const {
  TRect D = DeviceClip();
  return Offset(D, {-FOrigin.X, -FOrigin.Y});
}

// The clip is stored in device coordinates using the origin at the time of the call; a later
// origin change does not move it.
void TCanvas::SetClipRect(const TRect& R) {
  FClip = Offset(Normalized(R), FOrigin);
  FClipped = true;
}

// With no clip set the first call behaves like SetClipRect; later calls can only shrink the area.
void TCanvas::IntersectClipRect(const TRect& R) {
  TRect D = Offset(Normalized(R), FOrigin);
  FClip = FClipped ? Intersect(FClip, D) : D;
  FClipped = true;
}

void TCanvas::ResetClipRect() { FClipped = false; }

// Reads back the colour without the alpha byte; pixels outside the surface or the clip give
// CLR_INVALID.
TColor TCanvas::GetPixels(int X, int Y) const {
  RequireSurface();
  int DX = X + FOrigin.X, DY = Y + FOrigin.Y;
  // Also reached for points that are on the surface but outside the clip.
  if (!DeviceVisible(DX, DY)) return static_cast<TColor>(CLR_INVALID);
  return static_cast<TColor>(FSurface->Get(DX, DY) & 0xFFFFFF);
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
  RequireSurface();
  int DX = X + FOrigin.X, DY = Y + FOrigin.Y;
  if (DeviceVisible(DX, DY)) FSurface->Set(DX, DY, PixelFromRGB(ColorToRGB(Color)));
}

// Stamps a W by W square around the pen point; W 3 covers DX-1 to DX+1, W 2 covers DX-1 to DX.
// Each pixel is combined with the destination by the pen mode and clipped on its own.
void TCanvas::PlotPen(int DX, int DY, TPixel Pen) {
  int W = FPen->GetWidth();
  // Integer halving makes even widths extend one pixel further up and left than down and right.
  int From = -(W / 2);
  TPenMode Mode = FPen->GetMode();
  for (int Y = DY + From; Y < DY + From + W; ++Y)
    for (int X = DX + From; X < DX + From + W; ++X)
      if (DeviceVisible(X, Y)) FSurface->Set(X, Y, PixelFromRGB(Rop2(Mode, Pen, FSurface->Get(X, Y))));
}

// Restarts the dash pattern, so a dashed figure begins with a dash at each MoveTo.
void TCanvas::MoveTo(int X, int Y) {
  FPenPos = {X, Y};
  FDashPhase = 0;
}

// Draws from the current pen position and leaves the pen at the end point, even with psClear, so
// later LineTo calls continue from it.
void TCanvas::LineTo(int X, int Y) {
  RequireSurface();
  TPoint From = FPenPos;
  // Updated before the style check so a clear pen still moves.
  FPenPos = {X, Y};
  if (FPen->GetStyle() == psClear) return;
  // Only the 24 colour bits are used by the raster operation.
  TPixel Pen = ColorToRGB(FPen->GetColor()) & 0xFFFFFF;
  // Wider pens always draw solid, whatever their style.
  std::vector<int> Pattern = FPen->GetWidth() == 1 ? DashPattern(FPen->GetStyle()) : std::vector<int>{};
  // Bresenham from the start point up to, but not including, the end point.
  int X0 = From.X + FOrigin.X, Y0 = From.Y + FOrigin.Y, X1 = X + FOrigin.X, Y1 = Y + FOrigin.Y;
  int DX = std::abs(X1 - X0), SX = X0 < X1 ? 1 : -1;
  int DY = -std::abs(Y1 - Y0), SY = Y0 < Y1 ? 1 : -1;
  int Err = DX + DY;
  // The end point is not plotted, so joined segments do not plot their shared corner twice, which
  // matters for XOR-like pen modes.
  while (X0 != X1 || Y0 != Y1) {
    if (DashOn(Pattern, FDashPhase)) PlotPen(X0, Y0, Pen);
    // The phase carries on across LineTo calls, so a dash pattern runs on round corners instead of
    // restarting.
    ++FDashPhase;
    int E2 = 2 * Err;
    if (E2 >= DY) {
      Err += DY;
      X0 += SX;
    }
    if (E2 <= DX) {
      Err += DX;
      Y0 += SY;
    }
  }
}

// Empty input draws nothing. A single point only moves and restores the pen, drawing nothing.
void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  if (Points.empty()) return;
  TPoint Saved = FPenPos;
  MoveTo(Points[0].X, Points[0].Y);
  for (size_t I = 1; I < Points.size(); ++I) LineTo(Points[I].X, Points[I].Y);
  // The classic Polyline leaves the pen position alone and draws the last point too.
  if (Points.size() > 1 && FPen->GetStyle() != psClear) {
    TPoint L = Points.back();
    PlotPen(L.X + FOrigin.X, L.Y + FOrigin.Y, ColorToRGB(FPen->GetColor()) & 0xFFFFFF);
  }
  FPenPos = Saved;
}

// The rectangle is in device coordinates; it is normalized and cut to the clip first, so rows and
// columns outside the surface are never touched.
void TCanvas::FillDeviceRect(TRect D, TPixel Color, TBrushStyle Style) {
  if (Style == bsClear) return;
  D = Intersect(Normalized(D), DeviceClip());
  for (int Y = D.Top; Y < D.Bottom; ++Y) {
    TPixel* Row = FSurface->Row(Y);
    for (int X = D.Left; X < D.Right; ++X)
      if (HatchHit(Style, X, Y)) Row[X] = Color;
  }
}

// Fills with the brush colour and style; a clear brush draws nothing. Right and bottom edges are
// exclusive.
void TCanvas::FillRect(const TRect& R) {
  RequireSurface();
  FillDeviceRect(Offset(R, FOrigin), PixelFromRGB(ColorToRGB(FBrush->GetColor())), FBrush->GetStyle());
}

// Draws a one-pixel border in the brush colour (not the pen), always solid, as four edge strips;
// empty rectangles and a clear brush draw nothing.
void TCanvas::FrameRect(const TRect& R) {
  RequireSurface();
  TRect N = Normalized(R);
  // Checked on the normalized rectangle, so a reversed rectangle still frames.
  if (N.Right <= N.Left || N.Bottom <= N.Top || FBrush->GetStyle() == bsClear) return;
  TPixel C = PixelFromRGB(ColorToRGB(FBrush->GetColor()));
  TRect D = Offset(N, FOrigin);
  FillDeviceRect({D.Left, D.Top, D.Right, D.Top + 1}, C, bsSolid);
  FillDeviceRect({D.Left, D.Bottom - 1, D.Right, D.Bottom}, C, bsSolid);
  FillDeviceRect({D.Left, D.Top, D.Left + 1, D.Bottom}, C, bsSolid);
  FillDeviceRect({D.Right - 1, D.Top, D.Right, D.Bottom}, C, bsSolid);
}

// Right and bottom are exclusive. With a pen, Rectangle(0, 0, 4, 3) outlines x 0..3 and y 0..2 and
// fills only the inside pixels x 1..2, y 1.
void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  RequireSurface();
  TRect N = Normalized({X1, Y1, X2, Y2});
  // A zero-width or zero-height rectangle draws nothing, not even the pen.
  if (N.Right <= N.Left || N.Bottom <= N.Top) return;
  TPixel Brush = PixelFromRGB(ColorToRGB(FBrush->GetColor()));
  if (FPen->GetStyle() == psClear) {
    // Without a pen the classic drawing layer fills one pixel less to the right and bottom.
    FillDeviceRect(Offset({N.Left, N.Top, N.Right - 1, N.Bottom - 1}, FOrigin), Brush, FBrush->GetStyle());
    return;
  }
  // The fill is inset by one pixel on each side so the outline drawn next covers the edge.
  FillDeviceRect(Offset({N.Left + 1, N.Top + 1, N.Right - 1, N.Bottom - 1}, FOrigin), Brush,
                 FBrush->GetStyle());
  TPoint Saved = FPenPos;
  // The four LineTo calls end back at the start; because LineTo skips its end point every outline
  // pixel is plotted exactly once. The saved pen position is restored afterwards.
  MoveTo(N.Left, N.Top);
  LineTo(N.Right - 1, N.Top);
  LineTo(N.Right - 1, N.Bottom - 1);
  LineTo(N.Left, N.Bottom - 1);
  LineTo(N.Left, N.Top);
  FPenPos = Saved;
}

// Inverts every other border pixel by XOR; drawing the same rectangle twice restores the original
// pixels.
void TCanvas::DrawFocusRect(const TRect& R) {
  RequireSurface();
  TRect D = Offset(Normalized(R), FOrigin);
  if (D.Right <= D.Left || D.Bottom <= D.Top) return;
  // The checkerboard follows device coordinates, (X + Y) even, so adjacent focus rectangles keep
  // the same dot phase.
  auto Invert = [this](int X, int Y) {
    if (((X + Y) & 1) == 0 && DeviceVisible(X, Y)) FSurface->Set(X, Y, FSurface->Get(X, Y) ^ 0xFFFFFF);
  };
  for (int X = D.Left; X < D.Right; ++X) {
    Invert(X, D.Top);
    // For a one-pixel-high rectangle the bottom edge is the top edge; skipping it avoids inverting
    // those pixels twice and cancelling them.
    if (D.Bottom - 1 > D.Top) Invert(X, D.Bottom - 1);
  }
  for (int Y = D.Top + 1; Y < D.Bottom - 1; ++Y) {
    Invert(D.Left, Y);
    if (D.Right - 1 > D.Left) Invert(D.Right - 1, Y);
  }
}

// Every byte takes the same advance, so the width is the text length times Advance; the height is
// one cell.
TSize TCanvas::TextExtent(const String& Text) const {
  TTextMetrics M = MetricsOf(*FFont);
  return {static_cast<int>(Text.size()) * M.Advance, M.Height};
}

// Performs no surface check; TextOut and TextRect call RequireSurface before it. ClipTo is in
// logical coordinates and further narrows the canvas clip.
void TCanvas::DrawText(int X, int Y, const String& Text, const TRect* ClipTo) {
  TTextMetrics M = MetricsOf(*FFont);
  TFontStyles Style = FFont->GetStyle();
  TPixel Ink = PixelFromRGB(ColorToRGB(FFont->GetColor()));
  TRect Clip = DeviceClip();
  // Intersect can only shrink Clip, so text never escapes the canvas clip.
  if (ClipTo) Clip = Intersect(Clip, Offset(Normalized(*ClipTo), FOrigin));
  auto Put = [&](int DX, int DY, TPixel C) {
    if (DX >= Clip.Left && DX < Clip.Right && DY >= Clip.Top && DY < Clip.Bottom) FSurface->Set(DX, DY, C);
  };
  int DX0 = X + FOrigin.X, DY0 = Y + FOrigin.Y;
  // An opaque brush first paints the full cell box of the text in the brush colour, then the glyph
  // dots go on top.
  if (FBrush->GetStyle() != bsClear) {
    TPixel Back = PixelFromRGB(ColorToRGB(FBrush->GetColor()));
    TRect Cells =
        Intersect({DX0, DY0, DX0 + static_cast<int>(Text.size()) * M.Advance, DY0 + M.Height}, Clip);
    for (int PY = Cells.Top; PY < Cells.Bottom; ++PY)
      for (int PX = Cells.Left; PX < Cells.Right; ++PX) FSurface->Set(PX, PY, Back);
  }
  int S = M.Scale;
  for (size_t I = 0; I < Text.size(); ++I) {
    // The byte value selects the glyph, so multi-byte text draws one cell per byte.
    const detail::TGlyph& G = detail::GlyphOf(static_cast<unsigned char>(Text[I]));
    int CellX = DX0 + static_cast<int>(I) * M.Advance;
    for (int Row = 0; Row < detail::GlyphCellHeight; ++Row) {
      uint8_t Mask = G.Rows[Row];
      if (!Mask) continue;
      // Italic leans the rows above the baseline to the right.
      int Shift = Style.Contains(fsItalic) ? std::max(0, detail::GlyphBaseline - 1 - Row) / 3 * S : 0;
      for (int Col = 0; Col < 5; ++Col) {
        // Each glyph row is five bits, with bit 0x10 the leftmost column.
        if (!(Mask & (0x10 >> Col))) continue;
        for (int SY = 0; SY < S; ++SY)
          for (int SX = 0; SX < S + (Style.Contains(fsBold) ? S : 0); ++SX)
            Put(CellX + Col * S + SX + Shift, DY0 + Row * S + SY, Ink);
      }
    }
    // Draws a full-width stroke across the cell, one scaled row thick, used for underline and
    // strike-out.
    auto Rule = [&](int Row) {
      for (int SY = 0; SY < S; ++SY)
        for (int PX = CellX; PX < CellX + M.Advance; ++PX) Put(PX, DY0 + Row * S + SY, Ink);
    };
    if (Style.Contains(fsUnderline)) Rule(detail::GlyphBaseline + 1);
    if (Style.Contains(fsStrikeOut)) Rule(detail::GlyphXHeightRow + 2);
  }
}

// Draws the text and then moves the pen to its right end, so successive TextOut calls can follow
// each other using the pen position.
void TCanvas::TextOut(int X, int Y, const String& Text) {
  RequireSurface();
  DrawText(X, Y, Text, nullptr);
  // TextWidth goes through the font metrics, so the step is the text length times Advance.
  FPenPos = {X + TextWidth(Text), Y};
}

// Fills R with the brush, then draws the text clipped to R, with (X, Y) the text position
// independent of R.
void TCanvas::TextRect(const TRect& R, int X, int Y, const String& Text) {
  RequireSurface();
  FillRect(R);
  TBrushStyle Saved = FBrush->GetStyle();
  // The rectangle is already filled; the text itself goes on transparently.
  FBrush->SetStyle(bsClear);
  DrawText(X, Y, Text, &R);
  FBrush->SetStyle(Saved);
}

// Copies the bitmap with its top-left at (X, Y), clipped to the canvas; a null or empty graphic
// does nothing.
void TCanvas::Draw(int X, int Y, const TBitmap* Graphic) {
  RequireSurface();
  if (!Graphic || Graphic->Empty()) return;
  const TSurface& Src = Graphic->Surface();
  // Drawing a bitmap onto itself reads from a copy.
  TSurface Copy;
  const TSurface* From = &Src;
  // Without the copy, pixels already written could be read again as source when the bitmap draws
  // onto its own surface.
  if (&Src == FSurface) {
    Copy = Src;
    From = &Copy;
  }
  bool Transparent = Graphic->GetTransparent();
  // The key is the fixed transparent colour or, in auto mode, the bottom-left pixel, compared on
  // 24 bits.
  COLORREF Key = ColorToRGB(Graphic->GetTransparentColor()) & 0xFFFFFF;
  TRect D =
      Intersect({X + FOrigin.X, Y + FOrigin.Y, X + FOrigin.X + Src.Width(), Y + FOrigin.Y + Src.Height()},
                DeviceClip());
  for (int DY = D.Top; DY < D.Bottom; ++DY)
    for (int DX = D.Left; DX < D.Right; ++DX) {
      TPixel P = From->Get(DX - X - FOrigin.X, DY - Y - FOrigin.Y);
      // Only pixels exactly matching the key are skipped; everything else is written with its
      // alpha forced to opaque.
      if (Transparent && (P & 0xFFFFFF) == Key) continue;
      FSurface->Set(DX, DY, P | 0xFF000000u);
    }
}

// Stretches Source from Canvas onto Dest with nearest-pixel sampling; zero-sized rectangles or a
// null canvas do nothing. Only the destination clip applies; source pixels outside the other
// surface are skipped.
void TCanvas::CopyRect(const TRect& Dest, const TCanvas* Canvas, const TRect& Source) {
  RequireSurface();
  if (!Canvas) return;
  Canvas->RequireSurface();
  TRect DR = Normalized(Dest), SR = Normalized(Source);
  if (DR.Width() == 0 || DR.Height() == 0 || SR.Width() == 0 || SR.Height() == 0) return;
  // The whole source surface is copied first so overlapping copies within one canvas read the
  // unchanged pixels.
  TSurface Copy = *Canvas->FSurface;
  TRect DD = Intersect(Offset(DR, FOrigin), DeviceClip());
  for (int DY = DD.Top; DY < DD.Bottom; ++DY)
    for (int DX = DD.Left; DX < DD.Right; ++DX) {
      // Maps back by integer division: with Dest 4 wide and Source 2 wide, destination offsets
      // 0..3 read source offsets 0, 0, 1, 1. The source canvas origin is added last.
      int SX = SR.Left + (DX - FOrigin.X - DR.Left) * SR.Width() / DR.Width() + Canvas->FOrigin.X;
      int SY = SR.Top + (DY - FOrigin.Y - DR.Top) * SR.Height() / DR.Height() + Canvas->FOrigin.Y;
      if (Copy.Contains(SX, SY)) FSurface->Set(DX, DY, Copy.Get(SX, SY));
    }
}

// ---------------------------------------------------------------------------------------------
// Bitmap

VCL_IMPLEMENT_CLASS(TBitmap, false) {}

// The bitmap canvas draws straight into FSurface.
TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(&FSurface)) {}

TBitmap::~TBitmap() = default;

void TBitmap::Changed() {
  if (OnChange) OnChange(this);
}

// Negative sizes count as zero. Resizing keeps the top-left overlap of the old pixels; an
// unchanged size fires no OnChange.
void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == GetWidth() && AHeight == GetHeight()) return;
  FSurface.Resize(AWidth, AHeight);
  Changed();
}

// Only pfDevice, pf24bit and pf32bit are accepted; anything else raises EInvalidGraphic before any
// state changes.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value != pfDevice && Value != pf24bit && Value != pf32bit)
    throw EInvalidGraphic("Unsupported pixel format");
  if (Value == FPixelFormat) return;
  FPixelFormat = Value;
  Changed();
}

void TBitmap::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed();
}

// In fixed mode the stored colour; in auto mode the colour of the bottom-left pixel without alpha,
// or clDefault when the bitmap is empty.
TColor TBitmap::GetTransparentColor() const {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (Empty()) return clDefault;
  // GetHeight() - 1 is the last row, which is where auto mode takes its key.
  return static_cast<TColor>(FSurface.Get(0, GetHeight() - 1) & 0xFFFFFF);
}

// Setting clDefault switches to automatic mode; any other colour fixes the key to that colour.
void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  FTransparentColor = Value;
  Changed();
}

// Going to fixed mode freezes the colour auto mode currently yields, through SetTransparentColor.
void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  SetTransparentColor(Value == tmAuto ? clDefault : GetTransparentColor());
}

// Copies pixels, pixel format and transparency settings from another bitmap; OnChange and the
// canvas settings stay as they are.
void TBitmap::Assign(const TPersistent* Source) {
  const auto* S = dynamic_cast<const TBitmap*>(Source);
  if (!S) return inherited::Assign(Source);
  if (S == this) return;
  FSurface = S->FSurface;
  FPixelFormat = S->FPixelFormat;
  FTransparent = S->FTransparent;
  FTransparentMode = S->FTransparentMode;
  FTransparentColor = S->FTransparentColor;
  Changed();
}

namespace {

// SaveToPngFile hands the raw pixel buffer to libpng as RGBA bytes, which is only right when R
// sits in the lowest byte of memory.
static_assert(std::endian::native == std::endian::little, "pixels are stored as R, G, B, A bytes");

constexpr uint16_t BI_RGB = 0;
constexpr uint16_t BI_BITFIELDS = 3;

// Little-endian writers and readers for the BMP header fields.
void Put16(std::vector<Byte>& B, uint16_t V) {
  B.push_back(static_cast<Byte>(V));
  B.push_back(static_cast<Byte>(V >> 8));
}
void Put32(std::vector<Byte>& B, uint32_t V) {
  for (int I = 0; I < 4; ++I) B.push_back(static_cast<Byte>(V >> (8 * I)));
}
uint32_t Get32(const std::vector<Byte>& B, size_t At) {
  return static_cast<uint32_t>(B[At]) | static_cast<uint32_t>(B[At + 1]) << 8 |
         static_cast<uint32_t>(B[At + 2]) << 16 | static_cast<uint32_t>(B[At + 3]) << 24;
}
uint16_t Get16(const std::vector<Byte>& B, size_t At) {
  return static_cast<uint16_t>(B[At] | B[At + 1] << 8);
}

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

// Converts the name to UTF-8 for the C library; failure raises EInOutError with the system error
// text. The caller must close the returned file.
std::FILE* OpenHostFile(const String& FileName, bool Write) {
  std::FILE* F = std::fopen(AnsiToUtf8(FileName).c_str(), Write ? "wb" : "rb");
  if (!F)
    throw EInOutError(String(Write ? "Cannot create file \"" : "Cannot open file \"") + FileName + "\". " +
                      std::strerror(errno));
  return F;
}

} // namespace

// Writes an uncompressed BMP with a 14-byte file header and a 40-byte info header; 32-bit bitmaps
// keep their alpha byte, every other format is written as 24 bits.
std::vector<Byte> TBitmap::SaveToBytes() const {
  int Bits = FPixelFormat == pf32bit ? 32 : 24;
  int W = GetWidth(), H = GetHeight();
  // Rows are padded to a multiple of four bytes; 3 pixels at 24 bits take 9 bytes and are padded
  // to 12.
  size_t RowSize = (static_cast<size_t>(W) * (Bits / 8) + 3) & ~size_t{3};
  size_t ImageSize = RowSize * static_cast<size_t>(H);
  std::vector<Byte> B;
  // 54 is the size of the two headers, so pixel data starts right after them.
  B.reserve(54 + ImageSize);
  B.push_back('B');
  B.push_back('M');
  Put32(B, static_cast<uint32_t>(54 + ImageSize));
  Put32(B, 0);
  Put32(B, 54);
  Put32(B, 40);
  Put32(B, static_cast<uint32_t>(W));
  Put32(B, static_cast<uint32_t>(H)); // positive: bottom row first
  Put16(B, 1);
  Put16(B, static_cast<uint16_t>(Bits));
  Put32(B, BI_RGB);
  Put32(B, static_cast<uint32_t>(ImageSize));
  Put32(B, 3780); // 96 pixels per inch
  Put32(B, 3780);
  Put32(B, 0);
  Put32(B, 0);
  // BMP stores the bottom row first, matching the positive height written above.
  for (int Y = H - 1; Y >= 0; --Y) {
    const TPixel* Row = FSurface.Row(Y);
    size_t Start = B.size();
    for (int X = 0; X < W; ++X) {
      TPixel P = Row[X];
      B.push_back(static_cast<Byte>(P >> 16));
      B.push_back(static_cast<Byte>(P >> 8));
      B.push_back(static_cast<Byte>(P));
      if (Bits == 32) B.push_back(static_cast<Byte>(P >> 24));
    }
    while (B.size() - Start < RowSize) B.push_back(0);
  }
  return B;
}

// Accepts uncompressed 24- and 32-bit BMPs, either row order. Any malformed or unsupported input
// raises EInvalidGraphic before the bitmap changes.
void TBitmap::LoadFromBytes(const std::vector<Byte>& B) {
  if (B.size() < 54 || B[0] != 'B' || B[1] != 'M') InvalidBitmap();
  uint32_t Offset = Get32(B, 10);
  uint32_t HeaderSize = Get32(B, 14);
  // The info header must be at least the 40-byte version and fit inside the data.
  if (HeaderSize < 40 || 14 + static_cast<size_t>(HeaderSize) > B.size()) InvalidBitmap();
  int32_t W = static_cast<int32_t>(Get32(B, 18));
  int32_t H = static_cast<int32_t>(Get32(B, 22));
  uint16_t Bits = Get16(B, 28);
  uint32_t Compression = Get32(B, 30);
  // INT32_MIN is refused because its negation, needed for top-down files, does not fit.
  if (W <= 0 || H == 0 || H == INT32_MIN || (Bits != 24 && Bits != 32)) InvalidBitmap();
  if (Compression == BI_BITFIELDS && Bits == 32) {
    // Only the layout of the plain 32-bit format (B, G, R, A bytes) is understood.
    size_t MaskAt = 14 + 40;
    if (MaskAt + 12 > B.size() || Get32(B, MaskAt) != 0x00FF0000 || Get32(B, MaskAt + 4) != 0x0000FF00 ||
        Get32(B, MaskAt + 8) != 0x000000FF)
      InvalidBitmap();
  } else if (Compression != BI_RGB) {
    InvalidBitmap();
  }
  bool TopDown = H < 0;
  int Height = TopDown ? -H : H;
  // Images over 2^28 pixels are refused before the surface is allocated.
  if (static_cast<int64_t>(W) * Height > (int64_t{1} << 28)) InvalidBitmap();
  size_t RowSize = (static_cast<size_t>(W) * (Bits / 8) + 3) & ~size_t{3};
  // Offset is checked first so the subtraction cannot wrap; all rows must then lie within the
  // data.
  if (Offset > B.size() || RowSize * static_cast<size_t>(Height) > B.size() - Offset) InvalidBitmap();
  TSurface S(W, Height);
  bool AnyAlpha = false;
  for (int Y = 0; Y < Height; ++Y) {
    const Byte* Src = B.data() + Offset + RowSize * static_cast<size_t>(Y);
    // Bottom-up files fill the surface from its last row upward.
    TPixel* Row = S.Row(TopDown ? Y : Height - 1 - Y);
    for (int X = 0; X < W; ++X) {
      const Byte* P = Src + static_cast<size_t>(X) * (Bits / 8);
      uint32_t A = Bits == 32 ? P[3] : 0xFF;
      // Records whether any pixel has a non-zero alpha byte; 24-bit data counts as opaque.
      AnyAlpha = AnyAlpha || A != 0;
      Row[X] = static_cast<TPixel>(P[2]) | static_cast<TPixel>(P[1]) << 8 | static_cast<TPixel>(P[0]) << 16 |
               A << 24;
    }
  }
  // Most 32-bit files leave the fourth byte zero; they mean opaque pixels, not invisible ones.
  if (!AnyAlpha)
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < W; ++X) S.Set(X, Y, S.Get(X, Y) | 0xFF000000u);
  FSurface = std::move(S);
  FPixelFormat = Bits == 32 ? pf32bit : pf24bit;
  Changed();
}

// Builds the complete file in memory before opening the file.
void TBitmap::SaveToFile(const String& FileName) const {
  std::vector<Byte> B = SaveToBytes();
  std::FILE* F = OpenHostFile(FileName, true);
  bool Ok = std::fwrite(B.data(), 1, B.size(), F) == B.size();
  // fclose flushes buffered data, so its result counts as part of the write.
  Ok = std::fclose(F) == 0 && Ok;
  if (!Ok) throw EInOutError("Cannot write file \"" + FileName + "\"");
}

// Reads the whole file in 64 KiB chunks and then parses it with LoadFromBytes.
void TBitmap::LoadFromFile(const String& FileName) {
  std::FILE* F = OpenHostFile(FileName, false);
  std::vector<Byte> B;
  Byte Buf[65536];
  size_t N;
  while ((N = std::fread(Buf, 1, sizeof Buf, F)) > 0) B.insert(B.end(), Buf, Buf + N);
  std::fclose(F);
  LoadFromBytes(B);
}

// Uses libpng's simplified API; empty bitmaps raise EInvalidGraphic instead of writing a file.
void TBitmap::SaveToPngFile(const String& FileName) const {
  if (Empty()) throw EInvalidGraphic("Cannot save an empty image");
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  Image.width = static_cast<png_uint_32>(GetWidth());
  Image.height = static_cast<png_uint_32>(GetHeight());
  int Ok;
  // 32-bit bitmaps keep alpha and pass the surface buffer directly; a row stride of 0 lets libpng
  // derive it from the width.
  if (FPixelFormat == pf32bit) {
    Image.format = PNG_FORMAT_RGBA;
    Ok = png_image_write_to_file(&Image, AnsiToUtf8(FileName).c_str(), 0, FSurface.Data(), 0, nullptr);
  } else {
    // Other formats are repacked to three bytes per pixel, dropping alpha.
    Image.format = PNG_FORMAT_RGB;
    std::vector<Byte> Rgb;
    Rgb.reserve(static_cast<size_t>(GetWidth()) * GetHeight() * 3);
    for (int Y = 0; Y < GetHeight(); ++Y)
      for (int X = 0; X < GetWidth(); ++X) {
        TPixel P = FSurface.Get(X, Y);
        Rgb.push_back(static_cast<Byte>(P));
        Rgb.push_back(static_cast<Byte>(P >> 8));
        Rgb.push_back(static_cast<Byte>(P >> 16));
      }
    Ok = png_image_write_to_file(&Image, AnsiToUtf8(FileName).c_str(), 0, Rgb.data(), 0, nullptr);
  }
  // libpng's message is copied before png_image_free releases the image state.
  if (!Ok) {
    String Msg = Image.message;
    png_image_free(&Image);
    throw EInOutError("Cannot create file \"" + FileName + "\". " + Msg);
  }
}

// Loads any PNG as a 32-bit RGBA bitmap; the bitmap stays unchanged when loading fails.
void TBitmap::LoadFromPngFile(const String& FileName) {
  // Opens and closes the file first so a missing or unreadable file raises the same EInOutError as
  // the BMP loaders.
  std::fclose(OpenHostFile(FileName, false));
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&Image, AnsiToUtf8(FileName).c_str()))
    throw EInvalidGraphic("PNG image is not valid");
  // Requesting RGBA after the header is read makes libpng convert every source format to four
  // bytes per pixel.
  Image.format = PNG_FORMAT_RGBA;
  // Same 2^28-pixel limit as the BMP loader, checked in 64 bits before allocating.
  if (static_cast<uint64_t>(Image.width) * Image.height > (uint64_t{1} << 28)) {
    png_image_free(&Image);
    throw EInvalidGraphic("PNG image is not valid");
  }
  TSurface S(static_cast<int>(Image.width), static_cast<int>(Image.height));
  // Decodes straight into the surface rows, which the static assertion makes byte-compatible with
  // RGBA.
  if (!png_image_finish_read(&Image, nullptr, S.Row(0), 0, nullptr)) {
    png_image_free(&Image);
    throw EInvalidGraphic("PNG image is not valid");
  }
  FSurface = std::move(S);
  // PNG loads always leave a 32-bit bitmap, whatever the file's own format.
  FPixelFormat = pf32bit;
  Changed();
}

} // namespace vcl
