// The Win32-style handle layer of Graphics.h: device contexts over window surfaces and solid
// brushes, tracked while alive.

#include "vcl/Graphics.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace vcl {

// Brush payload: the color as given to CreateSolidBrush, with its top byte cleared.
struct TGdiObject {
  COLORREF Color = 0;
};

// Made by GetWindowDC only. Canvas draws on the window's surface, while BkColor is only stored and
// handed back by SetBkColor and GetBkColor.
struct TDeviceContext {
  HWND Wnd = nullptr;
  TCanvas Canvas;
  COLORREF BkColor = RGB(255, 255, 255);
};

namespace {

// Live handles. A handle is valid exactly while it is in its set, so stale or foreign handles are
// refused instead of being dereferenced.
struct THandleTable {
  std::mutex Lock;
  std::unordered_set<TGdiObject*> Objects;
  std::unordered_set<TDeviceContext*> DCs;

#ifndef NDEBUG
  // In debug builds, handles still registered when the static table is destroyed at exit are
  // reported on stderr.
  ~THandleTable() {
    if (!Objects.empty() || !DCs.empty())
      std::fprintf(stderr, "vcl: %zu GDI object(s) and %zu device context(s) were not released\n",
                   Objects.size(), DCs.size());
  }
#endif
};

// A function-local static builds the table on first use, whatever order other statics are
// initialized in.
THandleTable& Handles() {
  static THandleTable Table;
  return Table;
}

// Null is refused before the lookup. The check is by pointer identity, so an unknown handle is
// never dereferenced here.
bool LiveDC(HDC DC) {
  std::lock_guard<std::mutex> G(Handles().Lock);
  return DC && Handles().DCs.count(DC) != 0;
}

bool LiveObject(HGDIOBJ Obj) {
  std::lock_guard<std::mutex> G(Handles().Lock);
  return Obj && Handles().Objects.count(Obj) != 0;
}

} // namespace

HDC GetWindowDC(HWND Wnd) {
  if (!Wnd) return nullptr;
  auto* DC = new TDeviceContext;
  DC->Wnd = Wnd;
  DC->Canvas.SetSurface(&Wnd->WindowSurface().Surface());
  std::lock_guard<std::mutex> G(Handles().Lock);
  Handles().DCs.insert(DC);
  return DC;
}

int ReleaseDC(HWND Wnd, HDC DC) {
  {
    std::lock_guard<std::mutex> G(Handles().Lock);
    auto It = Handles().DCs.find(DC);
    // A handle is refused when it is unknown, already released, or handed back with another window
    // than the one it was got for. In that case the function returns 0 and the DC stays live.
    if (It == Handles().DCs.end() || DC->Wnd != Wnd) return 0;
    Handles().DCs.erase(It);
  }
  // The DC is deleted after it leaves the set, so LiveDC refuses it from then on.
  delete DC;
  return 1;
}

BOOL GetWindowRect(HWND Wnd, TRect* R) {
  if (!Wnd || !R) return 0;
  *R = Wnd->WindowRect();
  return 1;
}

HBRUSH CreateSolidBrush(COLORREF Color) {
  auto* Brush = new TGdiObject;
  // Only the low 24 bits of the color are kept.
  Brush->Color = Color & 0xFFFFFF;
  std::lock_guard<std::mutex> G(Handles().Lock);
  Handles().Objects.insert(Brush);
  return Brush;
}

BOOL DeleteObject(HGDIOBJ Obj) {
  {
    std::lock_guard<std::mutex> G(Handles().Lock);
    // erase returns 0 for an unknown or already deleted object, so a second DeleteObject of the
    // same handle returns 0 instead of deleting twice.
    if (!Obj || Handles().Objects.erase(Obj) == 0) return 0;
  }
  delete Obj;
  return 1;
}

int FillRect(HDC DC, const TRect* R, HBRUSH Brush) {
  if (!R || !LiveDC(DC) || !LiveObject(Brush)) return 0;
  // The canvas brush is switched to solid in this color and keeps that setting after the call.
  DC->Canvas.GetBrush()->SetStyle(bsSolid);
  DC->Canvas.GetBrush()->SetColor(static_cast<TColor>(Brush->Color));
  DC->Canvas.FillRect(*R);
  return 1;
}

int FrameRect(HDC DC, const TRect* R, HBRUSH Brush) {
  if (!R || !LiveDC(DC) || !LiveObject(Brush)) return 0;
  DC->Canvas.GetBrush()->SetStyle(bsSolid);
  DC->Canvas.GetBrush()->SetColor(static_cast<TColor>(Brush->Color));
  DC->Canvas.FrameRect(*R);
  return 1;
}

// Positive DX and DY grow every side: (10,10,20,20) inflated by 2 and 3 becomes (8,7,22,23).
// Negative values shrink it.
BOOL InflateRect(TRect* R, int DX, int DY) {
  if (!R) return 0;
  R->Left -= DX;
  R->Top -= DY;
  R->Right += DX;
  R->Bottom += DY;
  return 1;
}

BOOL OffsetRect(TRect* R, int DX, int DY) {
  if (!R) return 0;
  R->Left += DX;
  R->Top += DY;
  R->Right += DX;
  R->Bottom += DY;
  return 1;
}

COLORREF SetBkColor(HDC DC, COLORREF Color) {
  // A dead handle yields CLR_INVALID, and nothing is stored.
  if (!LiveDC(DC)) return CLR_INVALID;
  COLORREF Old = DC->BkColor;
  DC->BkColor = Color & 0xFFFFFF;
  return Old;
}

COLORREF GetBkColor(HDC DC) { return LiveDC(DC) ? DC->BkColor : CLR_INVALID; }

TCanvas* DCCanvas(HDC DC) { return LiveDC(DC) ? &DC->Canvas : nullptr; }

// Counts live brushes: each CreateSolidBrush adds one and each successful DeleteObject removes
// one. DcCount does the same for GetWindowDC and ReleaseDC.
int GdiObjectCount() {
  std::lock_guard<std::mutex> G(Handles().Lock);
  return static_cast<int>(Handles().Objects.size());
}

int DcCount() {
  std::lock_guard<std::mutex> G(Handles().Lock);
  return static_cast<int>(Handles().DCs.size());
}

} // namespace vcl
