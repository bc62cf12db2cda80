#pragma once
// Graphics: colours, the system palette, drawing objects (brush, pen, font), the canvas that draws
// into a 32-bit pixel surface with a built-in bitmap font, bitmaps with BMP and PNG files, and a
// small Win32-style drawing layer (device contexts, brushes) over window surfaces.
// See docs/graphics.md.

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/Types.h"

#include <functional>
#include <memory>
#include <vector>

namespace vcl {

VCL_EXCEPTION(EInvalidGraphic, Exception)
VCL_EXCEPTION(EInvalidGraphicOperation, Exception)

// ---------------------------------------------------------------------------------------------
// Colours

// A colour as the framework stores it: 0x00BBGGRR for an RGB value, 0x80000000 | index for a
// system colour (resolved by ColorToRGB through the fixed system palette), or one of the special
// values clNone and clDefault.
using TColor = int32_t;
// A plain RGB value 0x00BBGGRR as the drawing layer takes it.
using COLORREF = uint32_t;

constexpr COLORREF RGB(Byte R, Byte G, Byte B) {
  return static_cast<COLORREF>(R) | (static_cast<COLORREF>(G) << 8) | (static_cast<COLORREF>(B) << 16);
}
constexpr Byte GetRValue(COLORREF C) { return static_cast<Byte>(C & 0xFF); }
constexpr Byte GetGValue(COLORREF C) { return static_cast<Byte>((C >> 8) & 0xFF); }
constexpr Byte GetBValue(COLORREF C) { return static_cast<Byte>((C >> 16) & 0xFF); }

// System colour indexes of the classic GetSysColor.
enum : int {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26,
  COLOR_GRADIENTACTIVECAPTION = 27,
  COLOR_GRADIENTINACTIVECAPTION = 28,
  COLOR_MENUHILIGHT = 29,
  COLOR_MENUBAR = 30,
};

constexpr TColor SysColor(int Index) {
  return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(Index));
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_MENU);
constexpr TColor clWindow = SysColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);
constexpr TColor clHotLight = SysColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SysColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SysColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SysColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SysColor(COLOR_MENUBAR);

// The RGB value of a system colour index from the fixed palette (docs/graphics.md); 0 for an
// index the palette does not define.
COLORREF GetSysColor(int Index);
// System colours resolve through GetSysColor; every other value is returned unchanged.
COLORREF ColorToRGB(TColor Color);

// Names of the classic colour constants ("clRed", "clBtnFace"); case-insensitive on input.
bool ColorToIdent(TColor Color, String& Ident);
bool IdentToColor(const String& Ident, TColor& Color);
// The name when the colour has one, else "$" and eight hexadecimal digits ("$00CCBDB5").
String ColorToString(TColor Color);
// A colour name, or a number ("$00CCBDB5", "12345", "-2147483643"); raises EConvertError
// "'x' is not a valid integer value" otherwise.
TColor StringToColor(const String& S);
// Calls Proc with every colour name in the classic order.
void GetColorValues(const std::function<void(const String&)>& Proc);

// The type information of colour properties: an Integer named "TColor" whose values are written
// to form files by name where one exists (clBtnFace) and as a number otherwise.
PTypeInfo TColorTypeInfo();

// ---------------------------------------------------------------------------------------------
// Pixel surfaces

// A 32-bit pixel as it lies in memory: bytes R, G, B, A (0xAABBGGRR on this little-endian
// platform), so the low 24 bits equal the COLORREF of the pixel's colour.
using TPixel = uint32_t;
constexpr TPixel PixelFromRGB(COLORREF C) { return (C & 0xFFFFFFu) | 0xFF000000u; }

// Row-major pixels without padding, top row first.
class TSurface {
public:
  TSurface() = default;
  TSurface(int AWidth, int AHeight, TPixel Fill = PixelFromRGB(0xFFFFFF)) { Resize(AWidth, AHeight, Fill); }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Keeps the overlapping pixels and fills new ones with Fill; negative sizes count as 0.
  void Resize(int AWidth, int AHeight, TPixel Fill = PixelFromRGB(0xFFFFFF));
  void Fill(TPixel Value);
  bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight; }
  TPixel Get(int X, int Y) const { return FPixels[static_cast<size_t>(Y) * FWidth + X]; }
  void Set(int X, int Y, TPixel Value) { FPixels[static_cast<size_t>(Y) * FWidth + X] = Value; }
  TPixel* Row(int Y) { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
  const TPixel* Row(int Y) const { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
  const TPixel* Data() const { return FPixels.data(); }
  TRect Bounds() const { return {0, 0, FWidth, FHeight}; }

private:
  int FWidth = 0, FHeight = 0;
  std::vector<TPixel> FPixels;
};
// ---------------------------------------------------------------------------------------------
// Drawing objects

enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
VCL_ENUM_TYPEINFO(TBrushStyle,
                  "bsSolid,bsClear,bsHorizontal,bsVertical,bsFDiagonal,bsBDiagonal,bsCross,bsDiagCross")
VCL_ENUM_TYPEINFO(TPenStyle, "psSolid,psDash,psDot,psDashDot,psDashDotDot,psClear,psInsideFrame")
VCL_ENUM_TYPEINFO(TPenMode, "pmBlack,pmWhite,pmNop,pmNot,pmCopy,pmNotCopy,pmMergePenNot,pmMaskPenNot,"
                            "pmMergeNotPen,pmMaskNotPen,pmMerge,pmNotMerge,pmMask,pmNotMask,pmXor,pmNotXor")
VCL_ENUM_TYPEINFO(TFontStyle, "fsBold,fsItalic,fsUnderline,fsStrikeOut")
VCL_ENUM_TYPEINFO(TFontPitch, "fpDefault,fpVariable,fpFixed")
VCL_SET_TYPEINFO(TFontStyles, TFontStyle)

using TFontCharset = Byte;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset MAC_CHARSET = 77;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset JOHAB_CHARSET = 130;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset GREEK_CHARSET = 161;
constexpr TFontCharset TURKISH_CHARSET = 162;
constexpr TFontCharset VIETNAMESE_CHARSET = 163;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset BALTIC_CHARSET = 186;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset THAI_CHARSET = 222;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;
constexpr TFontCharset OEM_CHARSET = 255;
// A Byte named "TFontCharset" whose values are written by name (DEFAULT_CHARSET) where one exists.
PTypeInfo TFontCharsetTypeInfo();

// Base of the brush, the pen and the font: every change of a property goes through Changed,
// which fires OnChange (controls repaint, canvases pick the new values up at the next drawing).
// They are persistent objects, so a control's published Font streams as Font.Color, Font.Style ...
class TGraphicsObject : public TPersistent {
  VCL_DECLARE_CLASS(TGraphicsObject, TPersistent)
public:
  TNotifyEvent OnChange;

protected:
  virtual void Changed();
};

class TBrush : public TGraphicsObject {
  VCL_DECLARE_CLASS(TBrush, TGraphicsObject)
public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  void Assign(const TPersistent* Source) override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

class TPen : public TGraphicsObject {
  VCL_DECLARE_CLASS(TPen, TGraphicsObject)
public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  TPenMode GetMode() const { return FMode; }
  void SetMode(TPenMode Value);
  TPenStyle GetStyle() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value); // values below 1 count as 1
  void Assign(const TPersistent* Source) override;

private:
  TColor FColor = clBlack;
  TPenMode FMode = pmCopy;
  TPenStyle FStyle = psSolid;
  Integer FWidth = 1;
};

// The font of a canvas or a control. Every name and size renders with the built-in bitmap font,
// scaled by a whole factor for large sizes (docs/graphics.md); Name, Charset and Pitch are kept
// for the application and for form files.
class TFont : public TGraphicsObject {
  VCL_DECLARE_CLASS(TFont, TGraphicsObject)
public:
  static constexpr int PixelsPerInch = 96;

  TFontCharset GetCharset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  // Negative: the character height in pixels (the classic em height); positive: the cell height.
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer Value);
  const String& GetName() const { return FName; }
  void SetName(const String& Value);
  TFontPitch GetPitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  // Points, derived from Height at 96 pixels per inch.
  Integer GetSize() const;
  void SetSize(Integer Value);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  void Assign(const TPersistent* Source) override;

private:
  TFontCharset FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  Integer FHeight = -11; // 8 points
  String FName = "MS Sans Serif";
  TFontPitch FPitch = fpDefault;
  TFontStyles FStyle;
};

// ---------------------------------------------------------------------------------------------
// Canvas and bitmap

class TBitmap;

// Draws into a TSurface. Coordinates are logical: the origin (a device offset) is added before a
// pixel is touched, and nothing outside the clip rectangle (kept in device pixels) changes. A
// control paints into its part of a larger surface by setting the origin to its top-left corner
// and the clip to its bounds. Right and bottom edges of rectangles are exclusive, as in the
// classic drawing layer. Drawing without a surface raises EInvalidOperation "Canvas does not allow
// drawing".
class TCanvas {
public:
  TCanvas();
  explicit TCanvas(TSurface* Surface);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas();

  TSurface* GetSurface() const { return FSurface; }
  void SetSurface(TSurface* Value);
  bool HandleAllocated() const { return FSurface != nullptr; }

  TBrush* GetBrush() const { return FBrush.get(); }
  void SetBrush(const TBrush* Value) { FBrush->Assign(Value); }
  TPen* GetPen() const { return FPen.get(); }
  void SetPen(const TPen* Value) { FPen->Assign(Value); }
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  TPoint GetPenPos() const { return FPenPos; }
  void SetPenPos(TPoint Value) { FPenPos = Value; }

  // Device position of logical 0,0.
  TPoint GetOrigin() const { return FOrigin; }
  void SetOrigin(TPoint Value) { FOrigin = Value; }
  // The drawable area in logical coordinates: the clip rectangle cut to the surface.
  TRect GetClipRect() const;
  // Sets the clip to R (logical coordinates at the time of the call), replacing the previous one.
  void SetClipRect(const TRect& R);
  // Narrows the current clip to its intersection with R (logical coordinates).
  void IntersectClipRect(const TRect& R);
  // Removes the clip: the whole surface is drawable again.
  void ResetClipRect();

  TColor GetPixels(int X, int Y) const; // -1 (CLR_INVALID) outside the surface or the clip
  void SetPixels(int X, int Y, TColor Color);

  void MoveTo(int X, int Y);
  // A line with the pen from PenPos to X,Y, the end point excluded; PenPos moves to X,Y.
  void LineTo(int X, int Y);
  void Polyline(const std::vector<TPoint>& Points);
  // Fills with the brush; nothing with bsClear.
  void FillRect(const TRect& R);
  // A one-pixel frame in the brush colour.
  void FrameRect(const TRect& R);
  // Outline with the pen, interior with the brush.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  // Dotted frame drawn by inverting pixels; drawing it twice restores the area.
  void DrawFocusRect(const TRect& R);

  // Text with the font at X,Y (top-left of the character cell). The cells are filled with the
  // brush first unless its style is bsClear. PenPos moves to the end of the text.
  void TextOut(int X, int Y, const String& Text);
  // Fills R with the brush (unless bsClear), then draws Text at X,Y clipped to R.
  void TextRect(const TRect& R, int X, int Y, const String& Text);
  TSize TextExtent(const String& Text) const;
  int TextWidth(const String& Text) const { return TextExtent(Text).cx; }
  int TextHeight(const String& Text) const { return TextExtent(Text).cy; }

  // Copies the bitmap with its top-left corner at X,Y; a transparent bitmap leaves the pixels of
  // its transparent colour out.
  void Draw(int X, int Y, const TBitmap* Graphic);
  // Copies Source of Canvas onto Dest of this canvas, scaling to the nearest pixel when the sizes
  // differ.
  void CopyRect(const TRect& Dest, const TCanvas* Canvas, const TRect& Source);

private:
  void RequireSurface() const;
  bool DeviceVisible(int DX, int DY) const;
  TRect DeviceClip() const;
  void PlotPen(int DX, int DY, TPixel Pen);
  void FillDeviceRect(TRect D, TPixel Color, TBrushStyle Style);
  void DrawText(int X, int Y, const String& Text, const TRect* ClipTo);

  TSurface* FSurface = nullptr;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TFont> FFont;
  TPoint FPenPos;
  TPoint FOrigin;
  bool FClipped = false;
  TRect FClip; // device pixels, valid when FClipped
  int FDashPhase = 0;
};

enum TPixelFormat : uint8_t {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit,
  pfCustom
};
enum TTransparentMode : uint8_t { tmAuto, tmFixed };

// A bitmap in memory: a 32-bit surface with its canvas. pfDevice, pf24bit and pf32bit are
// supported; pf24bit and pfDevice ignore the alpha byte, pf32bit keeps it in files. New pixels are
// white.
class TBitmap : public TPersistent {
  VCL_DECLARE_CLASS(TBitmap, TPersistent)
public:
  TBitmap();
  ~TBitmap() override;

  Integer GetWidth() const { return FSurface.Width(); }
  void SetWidth(Integer Value) { SetSize(Value, GetHeight()); }
  Integer GetHeight() const { return FSurface.Height(); }
  void SetHeight(Integer Value) { SetSize(GetWidth(), Value); }
  void SetSize(Integer AWidth, Integer AHeight);
  bool Empty() const { return FSurface.Empty(); }

  TPixelFormat GetPixelFormat() const { return FPixelFormat; }
  // Raises EInvalidGraphic "Unsupported pixel format" for formats other than pfDevice, pf24bit, pf32bit.
  void SetPixelFormat(TPixelFormat Value);

  TCanvas* GetCanvas() const { return FCanvas.get(); }
  TSurface& Surface() { return FSurface; }
  const TSurface& Surface() const { return FSurface; }

  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // In tmAuto the colour of the bottom-left pixel (clDefault while empty); setting it switches
  // to tmFixed.
  TColor GetTransparentColor() const;
  void SetTransparentColor(TColor Value);
  TTransparentMode GetTransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);

  void Assign(const TPersistent* Source) override;
  // Frees the image: Width and Height become 0.
  void Dormant() { SetSize(0, 0); }

  // BMP files: 24-bit (pf24bit, pfDevice) or 32-bit (pf32bit) uncompressed. Loading reads
  // uncompressed 24- and 32-bit files (bottom-up or top-down) and raises EInvalidGraphic
  // "Bitmap image is not valid" for anything else. File errors raise EInOutError.
  void SaveToFile(const String& FileName) const;
  void LoadFromFile(const String& FileName);
  std::vector<Byte> SaveToBytes() const;
  void LoadFromBytes(const std::vector<Byte>& Data);
  // PNG files through libpng: RGB for pf24bit and pfDevice, RGBA for pf32bit.
  void SaveToPngFile(const String& FileName) const;
  // Reads any PNG libpng understands; the result is pf32bit.
  void LoadFromPngFile(const String& FileName);

  TNotifyEvent OnChange;

protected:
  virtual void Changed();

private:
  TSurface FSurface;
  std::unique_ptr<TCanvas> FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  bool FTransparent = false;
  TTransparentMode FTransparentMode = tmAuto;
  TColor FTransparentColor = clDefault;
};

// ---------------------------------------------------------------------------------------------
// Win32-style drawing layer over window surfaces
//
// Code that paints a window's non-client border works on handles as the classic drawing layer
// does. A window is anything that implements IWindowSurface; the windowed controls implement it,
// so a TWinControl* converts to HWND. Device contexts and brushes are counted while alive, so
// tests can check that every one was released; debug builds report leftovers at exit.

class IWindowSurface {
public:
  virtual ~IWindowSurface() = default;
  // The pixels of the whole window, non-client border included; 0,0 is the window's top-left.
  virtual TBitmap& WindowSurface() = 0;
  // The window's rectangle in screen coordinates; its size equals the surface size.
  virtual TRect WindowRect() const = 0;
};

using HWND = IWindowSurface*;
struct TGdiObject;
struct TDeviceContext;
using HGDIOBJ = TGdiObject*;
using HBRUSH = TGdiObject*;
using HDC = TDeviceContext*;
using BOOL = int;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// A device context on the whole window (null for a null window).
HDC GetWindowDC(HWND Wnd);
// 1 when DC was a live context of Wnd, 0 otherwise.
int ReleaseDC(HWND Wnd, HDC DC);
BOOL GetWindowRect(HWND Wnd, TRect* R);
HBRUSH CreateSolidBrush(COLORREF Color);
// Nonzero when Obj was a live object.
BOOL DeleteObject(HGDIOBJ Obj);
int FillRect(HDC DC, const TRect* R, HBRUSH Brush);
int FrameRect(HDC DC, const TRect* R, HBRUSH Brush);
BOOL InflateRect(TRect* R, int DX, int DY);
BOOL OffsetRect(TRect* R, int DX, int DY);
// The previous background colour, CLR_INVALID for an invalid context.
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
// The canvas of a device context (coordinates of the window), for drawing beyond these calls.
TCanvas* DCCanvas(HDC DC);

// Live handles, for tests.
int GdiObjectCount();
int DcCount();

} // namespace vcl
