/*
 * Implements a page control whose tab sheets are child windows kept in FPages, with exactly the
 * active sheet shown. A sheet joins through SetParent or SetPageControl, which call the private
 * InsertPage and RemovePage, and each side holds a raw pointer to the other. Selection changes by
 * code go straight to SetActivePage, while clicks and arrow keys go through UserSelect so that
 * OnChanging can refuse and OnChange follows. The tab strip is laid out on demand by GetTabRect
 * and painted by DefaultHandler on the window surface.
 */
#include "vcl/ComCtrls.h"

#include "vcl/ExtCtrls.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TTabSheet, true) {
  P.Property("Caption", &TTabSheet::GetCaption, &TTabSheet::SetCaption, TypeInfos::TCaption());
  // PageIndex is not written to form files because it comes from the sheet's position in FPages.
  P.Property("PageIndex", &TTabSheet::GetPageIndex, &TTabSheet::SetPageIndex).NotStored();
  P.Property("TabVisible", &TTabSheet::GetTabVisible, &TTabSheet::SetTabVisible).Default(true);
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks};
  SetParentColor(true);
  // A new sheet starts hidden; ShowPages makes it visible once it becomes the active page.
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  if (auto* PC = dynamic_cast<TPageControl*>(AParent)) {
    SetPageControl(PC);
    return;
  }
  if (FPageControl) {
    // FPageControl is cleared before RemovePage runs, so during removal the sheet already reports
    // no page control.
    TPageControl* Old = FPageControl;
    FPageControl = nullptr;
    Old->RemovePage(this);
  }
  inherited::SetParent(AParent);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (Value == FPageControl) return;
  if (FPageControl) {
    TPageControl* Old = FPageControl;
    FPageControl = nullptr;
    Old->RemovePage(this);
  }
  // The sheet becomes a child first, and FPageControl is set before InsertPage because InsertPage
  // may call SetActivePage, which rejects a page whose GetPageControl is not this control.
  inherited::SetParent(Value);
  FPageControl = Value;
  if (Value) Value->InsertPage(this);
}

int TTabSheet::GetPageIndex() const {
  if (!FPageControl) return -1;
  const auto& P = FPageControl->FPages;
  // A linear search of the owner's page list; the result is the same index that GetPages accepts.
  return static_cast<int>(std::find(P.begin(), P.end(), this) - P.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (!FPageControl) return;
  auto& P = FPageControl->FPages;
  const int Cur = GetPageIndex();
  // Out-of-range targets are clamped; with 3 pages, 7 becomes 2 and -1 becomes 0.
  Value = std::clamp(Value, 0, static_cast<int>(P.size()) - 1);
  if (Value == Cur) return;
  // After the erase the list holds size-1 entries, so inserting at the clamped Value, which is at
  // most size-1, is always in range.
  P.erase(P.begin() + Cur);
  P.insert(P.begin() + Value, this);
  FPageControl->Invalidate();
}

void TTabSheet::SetTabVisible(bool Value) {
  if (Value == FTabVisible) return;
  FTabVisible = Value;
  if (FPageControl) FPageControl->Invalidate();
}

void TTabSheet::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->Invalidate();
}

VCL_IMPLEMENT_CLASS(TPageControl, true) {
  P.Property("ActivePage", &TPageControl::GetActivePage, &TPageControl::SetActivePage);
  P.Republish("TabStop").Default(true);
  P.Event("OnChange", &TPageControl::FOnChange);
  P.Event("OnChanging", &TPageControl::FOnChanging, "TTabChangingEvent");
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csDoubleClicks};
  SetBounds(GetLeft(), GetTop(), 289, 193);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

TPageControl::~TPageControl() {
  // This body runs before the base destructor deletes the child sheets, so the sheets are cut
  // loose here and their destructors do not call RemovePage on this control.
  for (TTabSheet* P : FPages) P->FPageControl = nullptr;
}

TTabSheet* TPageControl::GetPages(int Index) const {
  if (Index < 0 || Index >= GetPageCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FPages[static_cast<size_t>(Index)];
}

TRect TPageControl::GetDisplayRect() const {
  const TRect R = GetClientRect();
  // The display area sits 2 pixels inside the client rect and below the tab strip; a 289x193
  // control without a border gives {2, 22, 287, 191}.
  return {R.Left + 2, R.Top + TabHeight + 2, R.Right - 2, R.Bottom - 2};
}

void TPageControl::InsertPage(TTabSheet* Page) {
  // The new page is sized to the display area, and the first page inserted into an empty control
  // becomes the active one.
  FPages.push_back(Page);
  const TRect D = GetDisplayRect();
  Page->SetBounds(D.Left, D.Top, D.Width(), D.Height());
  if (!FActivePage) SetActivePage(Page);
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto It = std::find(FPages.begin(), FPages.end(), Page);
  if (It == FPages.end()) return;
  // The successor is found before the erase because FindNextPage needs the page's position;
  // removing B from A, B, C picks C, and removing C wraps round to A.
  TTabSheet* Next = FActivePage == Page ? FindNextPage(Page, true, false) : FActivePage;
  FPages.erase(It);
  // With a single page FindNextPage wraps round to the page itself, so nothing is left to select.
  if (Next == Page) Next = nullptr;
  if (FActivePage == Page) {
    // The active page is cleared first so the removed page is never left active; when Next is
    // null, SetActivePage then returns at its equality check.
    FActivePage = nullptr;
    SetActivePage(Next);
  }
  Invalidate();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActivePage) FActivePage = nullptr;
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  // Pages that belong to another page control are ignored, and a null Page hides every sheet.
  if (Page && Page->GetPageControl() != this) return;
  if (Page == FActivePage) return;
  FActivePage = Page;
  ShowPages();
  Invalidate();
}

void TPageControl::ShowPages() {
  // Each page's visibility follows whether it is the active page.
  for (TTabSheet* P : FPages) P->SetVisible(P == FActivePage);
}

int TPageControl::GetActivePageIndex() const { return FActivePage ? FActivePage->GetPageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Index) {
  SetActivePage(Index >= 0 && Index < GetPageCount() ? FPages[static_cast<size_t>(Index)] : nullptr);
}

int TPageControl::GetTabIndex() const {
  int Visible = 0;
  for (TTabSheet* P : FPages) {
    // Tabs that are not visible take no index, so with A shown, B hidden and C shown and active,
    // the result is 1.
    if (!P->GetTabVisible()) continue;
    if (P == FActivePage) return Visible;
    ++Visible;
  }
  return -1;
}

void TPageControl::SetTabIndex(int Value) {
  int Visible = 0;
  for (TTabSheet* P : FPages) {
    if (!P->GetTabVisible()) continue;
    // Counts only visible tabs, so with A shown, B hidden and C shown, Value 1 selects C; an index
    // past the last visible tab changes nothing.
    if (Visible++ == Value) {
      SetActivePage(P);
      return;
    }
  }
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const {
  const int N = GetPageCount();
  if (N == 0) return nullptr;
  auto It = std::find(FPages.begin(), FPages.end(), CurPage);
  // When CurPage is not found, forward starts from N-1 so the first step lands on 0, and backward
  // starts from 0 so the first step lands on N-1.
  int Start = It == FPages.end() ? (GoForward ? N - 1 : 0) : static_cast<int>(It - FPages.begin());
  int I = Start;
  // At most N steps, so the last candidate is CurPage itself; with 3 pages going forward from
  // index 2, the order is 0, 1, 2.
  for (int Step = 0; Step < N; ++Step) {
    I = GoForward ? (I + 1) % N : (I + N - 1) % N;
    TTabSheet* P = FPages[static_cast<size_t>(I)];
    // When CheckTabVisible is false, the first neighbour is returned.
    if (!CheckTabVisible || P->GetTabVisible()) return P;
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  TTabSheet* Next = FindNextPage(FActivePage, GoForward, true);
  // FindNextPage can come back to the active page when it is the only visible tab, and that case
  // is skipped.
  if (Next && Next != FActivePage) UserSelect(Next);
}

void TPageControl::UserSelect(TTabSheet* Page) {
  // OnChanging can refuse the switch, and OnChange is only raised after the switch is made.
  if (!CanChange()) return;
  SetActivePage(Page);
  Change();
}

bool TPageControl::CanChange() {
  bool Allow = true;
  if (FOnChanging) FOnChanging(this, Allow);
  return Allow;
}

void TPageControl::Change() {
  if (FOnChange) FOnChange(this);
}

TRect TPageControl::GetTabRect(int Index) const {
  TCanvas Probe;
  Probe.SetFont(GetFont());
  // Visible tabs are laid out from x = 2, each as wide as its caption plus 12; captions of width
  // 30 and 40 give tab 0 = {2, 2, 44, 22} and tab 1 = {44, 2, 96, 22}.
  int X = 2;
  for (int I = 0; I < GetPageCount(); ++I) {
    TTabSheet* P = FPages[static_cast<size_t>(I)];
    if (!P->GetTabVisible()) {
      // A hidden tab gets an empty rect, which the paint code skips.
      if (I == Index) return {};
      continue;
    }
    // Every call measures all earlier captions again with the control's font.
    const int W = Probe.TextWidth(P->GetCaption()) + 12;
    if (I == Index) return {X, 2, X + W, TabHeight + 2};
    X += W;
  }
  return {};
}

void TPageControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN: {
    // Coordinates are signed, so a press left of or above the client area gives negative values
    // that match no tab.
    const int X = LoWordSigned(Message.LParam), Y = HiWordSigned(Message.LParam);
    for (int I = 0; I < GetPageCount(); ++I) {
      const TRect T = GetTabRect(I);
      // A click focuses the control when it can take focus, and switches only when the tab belongs
      // to a page other than the active one.
      if (X >= T.Left && X < T.Right && Y >= T.Top && Y < T.Bottom) {
        if (CanFocus() && !Focused()) SetFocus();
        if (FPages[static_cast<size_t>(I)] != FActivePage) UserSelect(FPages[static_cast<size_t>(I)]);
        break;
      }
    }
    return;
  }
  case WM_KEYDOWN: {
    const TShiftState Shift = KeyDataToShiftState(Message.LParam);
    // Right, or Ctrl+Tab without Shift, moves forward; Left, or Ctrl+Shift+Tab (Ctrl+Tab with
    // Shift reaches the else branch), moves back.
    if (Message.WParam == VK_RIGHT ||
        (Message.WParam == VK_TAB && Shift.Contains(ssCtrl) && !Shift.Contains(ssShift)))
      SelectNextPage(true);
    else if (Message.WParam == VK_LEFT || (Message.WParam == VK_TAB && Shift.Contains(ssCtrl)))
      SelectNextPage(false);
    return;
  }
  case WM_GETDLGCODE:
    // Claiming the arrow keys keeps CNKeyDown from passing them to the form's dialog navigation,
    // so they reach this handler.
    Message.Result = DLGC_WANTARROWS;
    return;
  case WM_PAINT: {
    // Paints straight onto the window surface; without a handle there is no surface to draw on.
    if (!HandleAllocated()) return;
    TCanvas C(&WindowSurface().Surface());
    const int B = GetBorderWidth();
    C.SetOrigin({B, B});
    C.SetClipRect(GetClientRect());
    const TRect R = GetClientRect();
    C.GetBrush()->SetColor(GetColor());
    C.FillRect(R);
    // The body frame starts below the tab strip, so tabs sit on its top edge.
    TRect Body{R.Left, R.Top + TabHeight, R.Right, R.Bottom};
    Frame3D(&C, Body, clBtnHighlight, cl3DDkShadow, 1);
    C.SetFont(GetFont());
    for (int I = 0; I < GetPageCount(); ++I) {
      TRect T = GetTabRect(I);
      if (T.Width() == 0) continue;
      const bool Active = FPages[static_cast<size_t>(I)] == FActivePage;
      // The active tab is grown by 2 pixels on three sides and 1 at the bottom, so it overlaps the
      // body's top edge and stands out.
      if (Active) T = {T.Left - 2, T.Top - 2, T.Right + 2, T.Bottom + 1};
      C.GetBrush()->SetColor(GetColor());
      C.FillRect(T);
      TRect Edge = T;
      Frame3D(&C, Edge, clBtnHighlight, cl3DDkShadow, 1);
      // The caption is drawn without a background and the solid brush is restored for the next
      // tab's fill.
      C.GetBrush()->SetStyle(bsClear);
      C.TextOut(T.Left + 6, T.Top + 3, FPages[static_cast<size_t>(I)]->GetCaption());
      C.GetBrush()->SetStyle(bsSolid);
    }
    return;
  }
  default:
    inherited::DefaultHandler(Message);
  }
}

} // namespace vcl
