/*
 * Implements the control tree of a headless window layer. TControl holds bounds, text, colour,
 * font and mouse handling, and TWinControl adds children, tab order, focus, keyboard routing and
 * an off-screen bitmap surface that serves as its window. Messages go through Perform, which
 * builds a TMessage for WndProc, then Dispatch, which turns known messages into virtual methods
 * and events and leaves the rest to DefaultHandler. Property changes are announced with CM_
 * messages, which a windowed control passes to its children as CM_PARENT messages so inherited
 * colour, font, hint and bidi mode follow the parent. Creating a handle records the control in a
 * process-wide list that FindControl searches, and painting fills the surface in WM_NCPAINT and
 * then WM_PAINT before drawing graphic children onto it.
 */
#include "vcl/Controls.h"

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <climits>

namespace vcl {

namespace {
// The windows that exist now, in creation order: the headless window manager's list.
std::vector<TWinControl*>& LiveWindows() {
  // Entries are added by CreateWnd and removed by DestroyWnd, so only controls that hold a handle
  // are listed.
  static std::vector<TWinControl*> Windows;
  return Windows;
}
} // namespace

namespace TypeInfos {
PTypeInfo TCursor() {
  // Cursor values span the signed 16-bit range.
  static const PTypeInfo Info = MakeOrdTypeInfo("TCursor", tkInteger, otSWord, -32768, 32767);
  return Info;
}
PTypeInfo TCaption() {
  static const PTypeInfo Info = MakeStringTypeInfo("TCaption");
  return Info;
}
PTypeInfo TTabOrder() {
  // The lower bound of -1 is the "no requested position" value that FixupTabList sorts after every
  // real position.
  static const PTypeInfo Info = MakeOrdTypeInfo("TTabOrder", tkInteger, otSWord, -1, 32767);
  return Info;
}
PTypeInfo TKeyEvent() {
  static const PTypeInfo Info = MakeMethodTypeInfo("TKeyEvent");
  return Info;
}
PTypeInfo TKeyPressEvent() {
  static const PTypeInfo Info = MakeMethodTypeInfo("TKeyPressEvent");
  return Info;
}
PTypeInfo TMouseEvent() {
  static const PTypeInfo Info = MakeMethodTypeInfo("TMouseEvent");
  return Info;
}
PTypeInfo TMouseMoveEvent() {
  static const PTypeInfo Info = MakeMethodTypeInfo("TMouseMoveEvent");
  return Info;
}
} // namespace TypeInfos

// Climbs to the topmost parent; the result is null when that root is not a form, so a control in a
// parentless panel has no form.
TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  while (Control->GetParent()) Control = Control->GetParent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

// Throws EInvalidOperation rather than returning null; a null Control is named with an empty
// string.
TCustomForm* ValidParentForm(const TControl* Control) {
  TCustomForm* Form = GetParentForm(Control);
  if (!Form)
    throw EInvalidOperation("Control '" + (Control ? Control->GetName() : String()) +
                            "' has no parent window");
  return Form;
}

// A handle is the control itself, as GetHandle returns it, so a match compares each live window
// seen as IWindowSurface; controls without a handle are never found.
TWinControl* FindControl(HWND Handle) {
  if (!Handle) return nullptr;
  for (TWinControl* W : LiveWindows())
    if (static_cast<IWindowSurface*>(W) == Handle) return W;
  return nullptr;
}

// Returns a copy so callers can create or destroy windows while walking the result.
std::vector<TWinControl*> AllWindows() { return LiveWindows(); }

// ---------------------------------------------------------------------------------------------
// TControl

VCL_IMPLEMENT_CLASS(TControl, false) {
  P.Property("Left", &TControl::GetLeft, &TControl::SetLeft);
  P.Property("Top", &TControl::GetTop, &TControl::SetTop);
  P.Property("Width", &TControl::GetWidth, &TControl::SetWidth);
  P.Property("Height", &TControl::GetHeight, &TControl::SetHeight);
  P.Property("Align", &TControl::GetAlign, &TControl::SetAlign).Default(alNone);
  // The default is the bit set of akLeft and akTop as an integer, so only other anchor sets are
  // written.
  P.Property("Anchors", &TControl::GetAnchors, &TControl::SetAnchors)
      .Default(static_cast<int64_t>(TAnchors{akLeft, akTop}.Bits()));
  // These Stored callbacks let the control decide whether the value is written, for example not
  // while it is inherited from the parent.
  P.Property("BiDiMode", &TControl::GetBiDiMode, &TControl::SetBiDiMode).Stored([](const TObject* O) {
    return static_cast<const TControl*>(O)->IsBiDiModeStored();
  });
  P.Property("Color", &TControl::GetColor, &TControl::SetColor, TColorTypeInfo())
      .Default(clWindow)
      .Stored([](const TObject* O) { return static_cast<const TControl*>(O)->IsColorStored(); });
  P.Property("Cursor", &TControl::GetCursor, &TControl::SetCursor, TypeInfos::TCursor()).Default(crDefault);
  P.Property("Enabled", &TControl::GetEnabled, &TControl::SetEnabled).Default(true);
  P.Property("Font", &TControl::GetFont, &TControl::SetFont).Stored([](const TObject* O) {
    return static_cast<const TControl*>(O)->IsFontStored();
  });
  P.Property("Hint", &TControl::GetHint, &TControl::SetHint);
  P.Property("ParentBiDiMode", &TControl::GetParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
  P.Property("ParentColor", &TControl::GetParentColor, &TControl::SetParentColor).Default(false);
  P.Property("ParentFont", &TControl::GetParentFont, &TControl::SetParentFont).Default(true);
  P.Property("ParentShowHint", &TControl::GetParentShowHint, &TControl::SetParentShowHint).Default(true);
  P.Property("ShowHint", &TControl::GetShowHint, &TControl::SetShowHint).Stored([](const TObject* O) {
    return static_cast<const TControl*>(O)->IsShowHintStored();
  });
  P.Property("Visible", &TControl::GetVisible, &TControl::SetVisible).Default(true);
  P.Event("OnClick", &TControl::FOnClick);
  P.Event("OnDblClick", &TControl::FOnDblClick);
  P.Event("OnMouseDown", &TControl::FOnMouseDown, "TMouseEvent");
  P.Event("OnMouseMove", &TControl::FOnMouseMove, "TMouseMoveEvent");
  P.Event("OnMouseUp", &TControl::FOnMouseUp, "TMouseEvent");
  P.Event("OnResize", &TControl::FOnResize);
  // The entries marked Unpublished are registered but not published.
  P.Property("Constraints", &TControl::GetConstraints, &TControl::SetConstraints).Unpublished();
  P.Property("PopupMenu", &TControl::GetPopupMenu, &TControl::SetPopupMenu).Unpublished();
  P.Property("DragMode", &TControl::GetDragMode, &TControl::SetDragMode).Default(dmManual).Unpublished();
  P.Property("DragKind", &TControl::GetDragKind, &TControl::SetDragKind).Default(dkDrag).Unpublished();
  P.Property("DragCursor", &TControl::GetDragCursor, &TControl::SetDragCursor, TypeInfos::TCursor())
      .Default(crDrag)
      .Unpublished();
  P.Event("OnContextPopup", &TControl::FOnContextPopup, "TContextPopupEvent").Unpublished();
  P.Event("OnDragDrop", &TControl::FOnDragDrop, "TDragDropEvent").Unpublished();
  P.Event("OnDragOver", &TControl::FOnDragOver, "TDragOverEvent").Unpublished();
  P.Event("OnEndDock", &TControl::FOnEndDock, "TEndDragEvent").Unpublished();
  P.Event("OnEndDrag", &TControl::FOnEndDrag, "TEndDragEvent").Unpublished();
  P.Event("OnStartDock", &TControl::FOnStartDock, "TStartDockEvent").Unpublished();
  P.Event("OnStartDrag", &TControl::FOnStartDrag, "TStartDragEvent").Unpublished();
}

VCL_IMPLEMENT_CLASS(TSizeConstraints, false) {
  using T = TSizeConstraints;
  P.Property("MaxHeight", &T::GetMaxHeight, &T::SetMaxHeight).Default(0);
  P.Property("MaxWidth", &T::GetMaxWidth, &T::SetMaxWidth).Default(0);
  P.Property("MinHeight", &T::GetMinHeight, &T::SetMinHeight).Default(0);
  P.Property("MinWidth", &T::GetMinWidth, &T::SetMinWidth).Default(0);
}

// Copying all four limits and then reapplying the current bounds makes the control adopt the new
// limits at once; any other source type goes to the inherited Assign.
void TSizeConstraints::Assign(const TPersistent* Source) {
  if (auto* S = dynamic_cast<const TSizeConstraints*>(Source)) {
    FMaxHeight = S->FMaxHeight;
    FMaxWidth = S->FMaxWidth;
    FMinHeight = S->FMinHeight;
    FMinWidth = S->FMinWidth;
    if (FControl)
      FControl->SetBounds(FControl->GetLeft(), FControl->GetTop(), FControl->GetWidth(),
                          FControl->GetHeight());
    return;
  }
  inherited::Assign(Source);
}

TPersistent* TSizeConstraints::GetPersistentOwner() const { return FControl; }

// A limit of 0 means none. Minimum is checked before maximum, so when they conflict the maximum
// wins: MinWidth 100, MaxWidth 50 and Width 30 give 100 and then 50.
void TSizeConstraints::Apply(Integer& Width, Integer& Height) const {
  if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
  if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
  if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
  if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

void TSizeConstraints::Change(Integer& Field, Integer Value) {
  // Negative limits become 0, which turns that limit off, and reapplying the bounds clamps the
  // control to the new value.
  if (Value < 0) Value = 0;
  if (Field == Value) return;
  Field = Value;
  if (FControl)
    FControl->SetBounds(FControl->GetLeft(), FControl->GetTop(), FControl->GetWidth(), FControl->GetHeight());
}

VCL_IMPLEMENT_CLASS(TPopupMenu, true) {
  P.Property("AutoPopup", &TPopupMenu::GetAutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Drops the popup menu pointer when the menu is freed; this only fires because SetPopupMenu
  // registers for free notification.
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  // The old menu stops notifying this control before the new one starts, so only the current menu
  // can clear FPopupMenu.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>(this)) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Any change made to the font object directly goes through FontChanged, which ends inheritance
  // from the parent font.
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  // Detached so no font change during teardown calls back into this control.
  FFont->OnChange = nullptr;
  if (FParent) FParent->RemoveControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  // Only a windowed control or null is accepted as the streamed parent; any other component is
  // ignored.
  if (auto* W = dynamic_cast<TWinControl*>(Value))
    SetParent(W);
  else if (!Value)
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // Refuses the control itself and, for a windowed control, any of its descendants, because either
  // would make a cycle in the parent chain.
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (auto* Self = dynamic_cast<TWinControl*>(this); Self && AParent && Self->ContainsControl(AParent))
    throw EInvalidOperation("A control cannot have one of its children as its parent");
  // Removal from the old parent comes before insertion, and InsertControl is what sets FParent.
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // Result starts at 0, so an unhandled message returns 0.
  TMessage Message{Msg, WParam, LParam, 0};
  WndProc(Message);
  return Message.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN: {
    DefaultHandler(Message);
    TMouseButton Button = Message.Msg == WM_LBUTTONDOWN   ? mbLeft
                          : Message.Msg == WM_RBUTTONDOWN ? mbRight
                                                          : mbMiddle;
    // csClicked records a left press that can turn into a click on release; it is only set when
    // the style includes csClickEvents.
    if (Button == mbLeft && FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    if (Button == mbLeft) FControlState.Include(csLButtonDown);
    MouseDown(Button, MouseKeysToShiftState(Message.WParam), LoWordSigned(Message.LParam),
              HiWordSigned(Message.LParam));
    return;
  }
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDBLCLK: {
    DefaultHandler(Message);
    TMouseButton Button = Message.Msg == WM_LBUTTONDBLCLK   ? mbLeft
                          : Message.Msg == WM_RBUTTONDBLCLK ? mbRight
                                                            : mbMiddle;
    // A left double click raises DblClick, and MouseDown follows with ssDouble in the shift state.
    if (Button == mbLeft && FControlStyle.Contains(csClickEvents)) DblClick();
    TShiftState Shift = MouseKeysToShiftState(Message.WParam);
    Shift.Include(ssDouble);
    MouseDown(Button, Shift, LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
    return;
  }
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP: {
    DefaultHandler(Message);
    TMouseButton Button = Message.Msg == WM_LBUTTONUP   ? mbLeft
                          : Message.Msg == WM_RBUTTONUP ? mbRight
                                                        : mbMiddle;
    int X = LoWordSigned(Message.LParam), Y = HiWordSigned(Message.LParam);
    // A click needs a recorded left press and a release inside the client rect: a 100x50 control
    // released at (120, 10) raises no Click.
    if (Button == mbLeft) {
      FControlState.Exclude(csLButtonDown);
      if (FControlState.Contains(csClicked)) {
        FControlState.Exclude(csClicked);
        TRect R = GetClientRect();
        if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) Click();
      }
    }
    MouseUp(Button, MouseKeysToShiftState(Message.WParam), X, Y);
    return;
  }
  case WM_MOUSEMOVE:
    DefaultHandler(Message);
    MouseMove(MouseKeysToShiftState(Message.WParam), LoWordSigned(Message.LParam),
              HiWordSigned(Message.LParam));
    return;
  // The child passes itself as LParam and every parent passes the same LParam on, so each ancestor
  // up the chain is told about the original child.
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    // The parent hears about the mouse entering or leaving a child (LParam: the child).
    if (FParent)
      FParent->Perform(Message.Msg, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    return;
  case CM_ENABLEDCHANGED:
  case CM_COLORCHANGED:
  case CM_FONTCHANGED:
    Invalidate();
    return;
  case CM_VISIBLECHANGED:
    if (FParent) FParent->Invalidate();
    return;
  case CM_PARENTCOLORCHANGED:
    // SetColor clears FParentColor, so the flag is set back after taking the parent's colour; the
    // font, hint and bidi cases below do the same.
    if (FParentColor && FParent) {
      SetColor(FParent->GetColor());
      FParentColor = true;
    }
    return;
  case CM_PARENTFONTCHANGED:
    if (FParentFont && FParent) {
      // FUpdatingFont keeps FontChanged from ending inheritance during Assign, and the single
      // CM_FONTCHANGED afterwards both repaints and, in a windowed control, passes the font on to
      // the children.
      FUpdatingFont = true;
      FFont->Assign(FParent->GetFont());
      FUpdatingFont = false;
      FParentFont = true;
      Perform(CM_FONTCHANGED);
    }
    return;
  case CM_PARENTSHOWHINTCHANGED:
    if (FParentShowHint && FParent) {
      SetShowHint(FParent->GetShowHint());
      FParentShowHint = true;
    }
    return;
  case CM_PARENTBIDIMODECHANGED:
    if (FParentBiDiMode && FParent) {
      SetBiDiMode(FParent->GetBiDiMode());
      FParentBiDiMode = true;
    }
    return;
  case CM_HITTEST:
    // A result of 1 means every point of the control counts as a hit.
    Message.Result = 1;
    return;
  case WM_PAINT:
    Paint();
    return;
  default:
    DefaultHandler(Message);
  }
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETTEXT:
    // LParam carries a pointer to a String rather than a character buffer; a null LParam only asks
    // for the length.
    if (Message.LParam) *reinterpret_cast<String*>(Message.LParam) = FText;
    Message.Result = static_cast<LRESULT>(FText.size());
    break;
  case WM_GETTEXTLENGTH:
    Message.Result = static_cast<LRESULT>(FText.size());
    break;
  case WM_SETTEXT:
    // A null LParam empties the text.
    FText = Message.LParam ? *reinterpret_cast<const String*>(Message.LParam) : String();
    Message.Result = 1;
    break;
  default:
    break;
  }
}

String TControl::GetText() const {
  String Result;
  // The text is read through a message, so a subclass's DefaultHandler can supply it.
  const_cast<TControl*>(this)->Perform(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&Result));
  return Result;
}

// Equal text sends nothing; otherwise CM_TEXTCHANGED follows the store, which TTabSheet uses to
// repaint its page control's tabs.
void TControl::SetText(const String& Value) {
  if (GetText() == Value) return;
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&Value));
  Perform(CM_TEXTCHANGED);
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Constraints are applied before the equality test, so a request that clamps back to the current
  // size does nothing.
  if (FConstraints) FConstraints->Apply(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool Resized = AWidth != FWidth || AHeight != FHeight;
  // The parent is invalidated before the move so the area being left is also repainted.
  if (FParent && FVisible) FParent->Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  BoundsChanged();
  Invalidate();
  // An aligned control makes the parent realign its children; TWinControl::Realign's FAligning
  // flag stops the recursion while it is placing them.
  if (FParent && FAlign != alNone) FParent->Realign();
  if (Resized) {
    Perform(WM_SIZE, 0, MakeLParam(GetClientWidth(), GetClientHeight()));
    // WM_SIZE follows every size change, but the OnResize event is held back while loading.
    if (!IsLoading()) Resize();
  }
}

// A plain control has no border, so its client area is its whole size.
TRect TControl::GetClientRect() const { return {0, 0, FWidth, FHeight}; }

// The non-client part is kept: a 104-wide control with a 100-wide client area, given
// SetClientWidth(200), becomes 204 wide.
void TControl::SetClientWidth(Integer Value) { SetWidth(FWidth - GetClientWidth() + Value); }
void TControl::SetClientHeight(Integer Value) { SetHeight(FHeight - GetClientHeight() + Value); }

// Sums Left and Top up the parent chain; TWinControl overrides this to add its border.
TPoint TControl::GetClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  TPoint P = FParent->GetClientOrigin();
  return {P.X + FLeft, P.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint O = GetClientOrigin();
  return {P.X + O.X, P.Y + O.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint O = GetClientOrigin();
  return {P.X - O.X, P.Y - O.Y};
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  // Runs before the flag changes, so a windowed control can move focus away while it is still
  // visible.
  VisibleChanging();
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
  if (FParent && FAlign != alNone) FParent->Realign();
}

bool TControl::IsShowingInForm() const {
  for (const TControl* C = this; C; C = C->FParent) {
    // The root form's own Visible flag is not checked, and a chain that ends at a control that is
    // not a form gives false.
    if (dynamic_cast<const TCustomForm*>(C) && !C->FParent) return true;
    if (!C->FVisible) return false;
  }
  return false;
}

void TControl::SetColor(TColor Value) {
  // Setting a colour always ends inheritance from the parent, even when the value is unchanged.
  if (FColor == Value) {
    FParentColor = false;
    return;
  }
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (Value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged() {
  // Any direct change to the font ends inheritance from the parent, except while
  // CM_PARENTFONTCHANGED is copying the parent's font.
  if (FUpdatingFont) return;
  FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool Value) {
  // Inheritance ends before the equality test, so setting the same value still detaches from the
  // parent.
  FParentShowHint = false;
  if (FShowHint == Value) return;
  FShowHint = Value;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (Value && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  if (FParent) FParent->Realign();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  FParentBiDiMode = false;
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (Value && FParent) Perform(CM_PARENTBIDIMODECHANGED);
}

// Right-to-left alignment needs a Middle East locale and bdRightToLeft; reading order and
// IsRightToLeft accept any mode other than bdLeftToRight.
bool TControl::UseRightToLeftAlignment() const { return SysLocale.MiddleEast && FBiDiMode == bdRightToLeft; }

bool TControl::UseRightToLeftReading() const { return SysLocale.MiddleEast && FBiDiMode != bdLeftToRight; }

bool TControl::IsRightToLeft() const { return SysLocale.MiddleEast && FBiDiMode != bdLeftToRight; }

void TControl::Invalidate() {
  // A graphic control is drawn on its parent's surface, so marking the parent dirty is what gets
  // it repainted.
  ++FInvalidateCount;
  if (FParent) FParent->FInvalid = true;
}

void TControl::Repaint() {
  Invalidate();
  // A windowed control paints its own surface; a graphic control is painted by its parent.
  if (FParent && !dynamic_cast<TWinControl*>(this))
    FParent->Update();
  else
    Update();
}

bool TControl::ExecuteAction(TBasicAction* Action) {
  // The action runs only when it accepts this control as its target; the return value tells
  // whether it did.
  if (Action && Action->HandlesTarget(this)) {
    Action->ExecuteTarget(this);
    return true;
  }
  return false;
}

bool TControl::UpdateAction(TBasicAction* Action) {
  if (Action && Action->HandlesTarget(this)) {
    Action->UpdateTarget(this);
    return true;
  }
  return false;
}

void TControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::Resize() {
  if (FOnResize) FOnResize(this);
}

void TControl::Loaded() {
  // Once loading ends, a control that inherits colour or font pulls the parent's values again.
  TComponent::Loaded();
  if (FParent) {
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED);
  }
}

// ---------------------------------------------------------------------------------------------
// TWinControl

VCL_IMPLEMENT_CLASS(TWinControl, false) {
  // -1 is the default, meaning no requested position.
  P.Property("TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder, TypeInfos::TTabOrder())
      .Default(-1);
  P.Property("TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop).Default(false);
  P.Event("OnEnter", &TWinControl::FOnEnter);
  P.Event("OnExit", &TWinControl::FOnExit);
  P.Event("OnKeyDown", &TWinControl::FOnKeyDown, "TKeyEvent");
  P.Event("OnKeyPress", &TWinControl::FOnKeyPress, "TKeyPressEvent");
  P.Event("OnKeyUp", &TWinControl::FOnKeyUp, "TKeyEvent");
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The classic order: the focus leaves the control, its window goes, then every child control is
// destroyed (owned or not), before the control leaves its own parent.
TWinControl::~TWinControl() {
  // Destroying comes first because RemoveControl and Realign check IsDestroying and skip their
  // notifications and layout during teardown.
  Destroying();
  if (FParent) RemoveFocus(true);
  if (FHandleAllocated) DestroyHandle();
  while (!FControls.empty()) {
    // Each child is detached before it is deleted, so its destructor finds no parent and does not
    // call RemoveControl again.
    TControl* Child = FControls.back();
    RemoveControl(Child);
    delete Child;
  }
  if (FParent) FParent->RemoveControl(this);
}

TControl* TWinControl::GetControls(int Index) const {
  if (Index < 0 || Index >= GetControlCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FControls[static_cast<size_t>(Index)];
}

// A control counts as containing itself.
bool TWinControl::ContainsControl(const TControl* Control) const {
  while (Control && Control != this) Control = Control->GetParent();
  return Control == this;
}

bool TWinControl::WantsWindow() const {
  // A window is made only inside a form that is neither loading nor being destroyed, and only when
  // the control itself is in neither state.
  if (IsLoading() || IsDestroying()) return false;
  TCustomForm* Form = GetParentForm(this);
  return Form && !Form->IsLoading() && !Form->IsDestroying();
}

void TWinControl::InsertControl(TControl* AControl) {
  AControl->FParent = this;
  FControls.push_back(AControl);
  auto* Win = dynamic_cast<TWinControl*>(AControl);
  if (Win) {
    FWinControls.push_back(Win);
    FTabList.push_back(Win);
    // New windowed children go to the end of the tab list; a requested position is applied at once
    // unless loading, in which case FixupTabList sorts later.
    if (Win->FTabOrder >= 0 && !Win->IsLoading()) Win->SetTabOrder(Win->FTabOrder);
  }
  // These four messages let a child that inherits colour, font, hint or bidi mode take the new
  // parent's values.
  AControl->Perform(CM_PARENTCOLORCHANGED);
  AControl->Perform(CM_PARENTFONTCHANGED);
  AControl->Perform(CM_PARENTSHOWHINTCHANGED);
  AControl->Perform(CM_PARENTBIDIMODECHANGED);
  // A handle is created at insertion when the parent form is ready, which also creates handles for
  // the child's own children.
  if (Win && !Win->FHandleAllocated && Win->WantsWindow()) Win->HandleNeeded();
  if (AControl->FAlign != alNone) Realign();
  Invalidate();
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
  // Ignores controls that are not direct children.
  if (AControl->FParent != this) return;
  auto* Win = dynamic_cast<TWinControl*>(AControl);
  if (Win) {
    Win->RemoveFocus(true);
    if (Win->FHandleAllocated) Win->DestroyHandle();
  }
  // CM_CONTROLCHANGE with WParam 0 is sent before the lists change, so handlers still see the
  // child in them.
  if (!IsDestroying()) Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  if (Win) {
    FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), Win), FWinControls.end());
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), Win), FTabList.end());
  }
  AControl->FParent = nullptr;
  if (!IsDestroying()) {
    if (AControl->FAlign != alNone) Realign();
    Invalidate();
  }
}

void TWinControl::RemoveFocus(bool Removing) {
  TCustomForm* Form = GetParentForm(this);
  if (Form && Form != this) Form->DefocusControl(this, Removing);
}

void TWinControl::Broadcast(TMessage& Message) {
  // A snapshot is iterated because handlers may add or remove children; the first non-zero Result
  // stops the broadcast.
  std::vector<TControl*> Snapshot = FControls;
  for (TControl* C : Snapshot) {
    C->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(Cardinal Msg) {
  // Iterates a snapshot so children can be added or removed by the handlers.
  std::vector<TControl*> Snapshot = FControls;
  for (TControl* C : Snapshot) C->Perform(Msg);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Only children owned by Root are reported, so streaming a form writes each control once under
  // its owner.
  for (TControl* C : FControls)
    if (C->GetOwner() == Root) Proc(C);
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  // The cached window style is only kept in sync when a handle exists; otherwise GetWindowStyle
  // derives it from CreateParams.
  if (FHandleAllocated) FWindowStyle = Value ? (FWindowStyle | WS_TABSTOP) : (FWindowStyle & ~WS_TABSTOP);
  Perform(CM_TABSTOPCHANGED);
}

Integer TWinControl::GetTabOrder() const {
  // With a parent, the position in the parent's tab list is the true order; FTabOrder only holds
  // the requested value.
  if (!FParent) return FTabOrder;
  auto& L = FParent->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

void TWinControl::SetTabOrder(Integer Value) {
  FTabOrder = Value;
  if (!FParent || IsLoading()) return;
  auto& L = FParent->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  if (It == L.end()) return;
  L.erase(It);
  // A negative or too large value goes to the end. With [A, B, C], C.SetTabOrder(0) gives [C, A,
  // B]; B.SetTabOrder(9) gives [A, C, B] with FTabOrder 2. Siblings' own FTabOrder fields are left
  // as they were.
  size_t Index = Value < 0 || static_cast<size_t>(Value) > L.size() ? L.size() : static_cast<size_t>(Value);
  L.insert(L.begin() + static_cast<std::ptrdiff_t>(Index), this);
  FTabOrder = static_cast<Integer>(Index);
}

// After a form is read every child knows the position it asked for; sort them once by it.
void TWinControl::FixupTabList() {
  std::vector<TWinControl*> Sorted = FTabList;
  std::stable_sort(Sorted.begin(), Sorted.end(), [](const TWinControl* A, const TWinControl* B) {
    // Controls without a position sort last, and the stable sort keeps insertion order among equal
    // keys: A(-1), B(1), C(0) becomes C, B, A.
    int KA = A->FTabOrder >= 0 ? A->FTabOrder : INT_MAX, KB = B->FTabOrder >= 0 ? B->FTabOrder : INT_MAX;
    return KA < KB;
  });
  FTabList = Sorted;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  // Builds a depth-first list in which each control is followed by its own tab list.
  for (TWinControl* C : FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty()) return nullptr;
  int Count = static_cast<int>(List.size());
  auto It = std::find(List.begin(), List.end(), CurControl);
  // A CurControl that is not in the list starts the walk just before the first entry going
  // forward, or just after the last going back.
  int Start = It == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(It - List.begin());
  int I = Start;
  // The walk visits each entry once and ends at Start, so CurControl itself can be the answer when
  // it is the only candidate.
  do {
    if (GoForward) {
      if (++I == Count) I = 0;
    } else {
      if (I == 0) I = Count;
      --I;
    }
    TWinControl* C = List[static_cast<size_t>(I)];
    // A candidate must be focusable; tab stop and direct parentage are only required when asked.
    if (C->CanFocus() && (!CheckTabStop || C->GetTabStop()) && (!CheckParent || C->GetParent() == this))
      return C;
  } while (I != Start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // When tab stops are not required, the search is limited to direct children.
  TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop);
  if (Next) Next->SetFocus();
}

void TWinControl::HandleNeeded() {
  if (FHandleAllocated) return;
  // Parents get their handles first; a control whose topmost ancestor is not a form cannot get a
  // window and throws.
  if (FParent)
    FParent->HandleNeeded();
  else if (!dynamic_cast<TCustomForm*>(this))
    throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
  // Checked again because the parent's CreateHandle may already have created this control's
  // window.
  if (!FHandleAllocated) CreateHandle();
}

HWND TWinControl::GetHandle() {
  HandleNeeded();
  return this;
}

void TWinControl::CreateHandle() {
  if (FHandleAllocated) return;
  CreateWnd();
  // Children get windows after the parent; a copy is walked, and children that are still loading
  // are skipped.
  std::vector<TWinControl*> Children = FWinControls;
  for (TWinControl* C : Children)
    if (!C->FHandleAllocated && !C->IsLoading()) C->CreateHandle();
}

void TWinControl::DestroyHandle() {
  if (!FHandleAllocated) return;
  FControlState.Include(csDestroyingHandle);
  // Child windows go before the parent's, with csDestroyingHandle set on the parent while they do.
  for (TWinControl* C : FWinControls) C->DestroyHandle();
  DestroyWnd();
  FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params = TCreateParams{};
  Params.Caption = GetText();
  // Every window is a clipped child; controls that accept controls also clip their children and
  // count as control parents for dialog navigation.
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FControlStyle.Contains(csAcceptsControls)) {
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (FTabStop) Params.Style |= WS_TABSTOP;
  if (UseRightToLeftReading()) Params.ExStyle |= WS_EX_RTLREADING;
  Params.X = GetLeft();
  Params.Y = GetTop();
  Params.Width = GetWidth();
  Params.Height = GetHeight();
  Params.WndParent = FParent;
  Params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  FWindowStyle = Params.Style;
  if (GetVisible()) FWindowStyle |= WS_VISIBLE;
  if (!GetEnabled()) FWindowStyle |= WS_DISABLED;
  FWindowExStyle = Params.ExStyle;
  FWindowClassName = Params.WinClassName;
  // The surface is sized to the bounds with negative sizes clamped to 0, and is resized again in
  // BoundsChanged.
  FSurface = std::make_unique<TBitmap>();
  FSurface->SetSize(std::max(0, GetWidth()), std::max(0, GetHeight()));
  FHandleAllocated = true;
  // Registering here is what makes FindControl and AllWindows see the window.
  LiveWindows().push_back(this);
  // Marked dirty so the first Update paints the new surface.
  FInvalid = true;
}

void TWinControl::DestroyWnd() {
  auto& L = LiveWindows();
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  FHandleAllocated = false;
  FSurface.reset();
}

void TWinControl::RecreateWnd() {
  if (!FHandleAllocated) return;
  // Only a control that has a handle is recreated; the counter records how often that happens.
  ++FRecreateCount;
  DestroyHandle();
  CreateHandle();
  Invalidate();
}

DWORD TWinControl::GetWindowStyle() const {
  // Without a handle the style is computed from CreateParams, so it reflects the current
  // properties.
  if (FHandleAllocated) return FWindowStyle;
  TCreateParams Params;
  const_cast<TWinControl*>(this)->CreateParams(Params);
  return Params.Style;
}

DWORD TWinControl::GetWindowExStyle() const {
  if (FHandleAllocated) return FWindowExStyle;
  TCreateParams Params;
  const_cast<TWinControl*>(this)->CreateParams(Params);
  return Params.ExStyle;
}

String TWinControl::GetWindowClassName() const {
  if (FHandleAllocated) return FWindowClassName;
  TCreateParams Params;
  const_cast<TWinControl*>(this)->CreateParams(Params);
  return Params.WinClassName;
}

TBitmap& TWinControl::WindowSurface() {
  HandleNeeded();
  return *FSurface;
}

TRect TWinControl::WindowRect() const {
  // Screen coordinates are found by converting the position through the parent's client origin.
  TPoint P = FParent ? FParent->ClientToScreen({GetLeft(), GetTop()}) : TPoint{GetLeft(), GetTop()};
  return {P.X, P.Y, P.X + GetWidth(), P.Y + GetHeight()};
}

int TWinControl::GetBorderWidth() const {
  if (!FHandleAllocated) return 0;
  int B = 0;
  // A client edge takes 2 pixels per side and a border 1; with both, a 100-wide control has a
  // 94-wide client area.
  if (FWindowExStyle & WS_EX_CLIENTEDGE) B += 2;
  if (FWindowStyle & WS_BORDER) B += 1;
  return B;
}

TRect TWinControl::GetClientRect() const {
  int B = GetBorderWidth();
  return {0, 0, std::max(0, GetWidth() - 2 * B), std::max(0, GetHeight() - 2 * B)};
}

TPoint TWinControl::GetClientOrigin() const {
  TRect W = WindowRect();
  int B = GetBorderWidth();
  return {W.Left + B, W.Top + B};
}

void TWinControl::BoundsChanged() {
  if (FHandleAllocated) FSurface->SetSize(std::max(0, GetWidth()), std::max(0, GetHeight()));
  Realign();
}

void TWinControl::VisibleChanging() {
  if (GetVisible()) RemoveFocus(false);
}

void TWinControl::Realign() {
  // Moving a child calls Realign again, through SetBounds and SetVisible, so FAligning blocks that
  // re-entry.
  if (FAligning || IsDestroying()) return;
  FAligning = true;
  TRect R = GetClientRect();
  // Each pass places the visible children of one alignment and takes their space from R. In a
  // 200x100 client with a top child 20 high, a left child 50 wide and a client child, the results
  // are {0,0,200,20}, {0,20,50,80} and {50,20,150,80}.
  auto Place = [&](TAlign Which) {
    for (TControl* C : FControls) {
      if (C->FAlign != Which || !C->FVisible) continue;
      switch (Which) {
      case alTop:
        C->SetBounds(R.Left, R.Top, R.Width(), C->FHeight);
        R.Top += C->FHeight;
        break;
      case alBottom:
        C->SetBounds(R.Left, R.Bottom - C->FHeight, R.Width(), C->FHeight);
        R.Bottom -= C->FHeight;
        break;
      case alLeft:
        C->SetBounds(R.Left, R.Top, C->FWidth, R.Height());
        R.Left += C->FWidth;
        break;
      case alRight:
        C->SetBounds(R.Right - C->FWidth, R.Top, C->FWidth, R.Height());
        R.Right -= C->FWidth;
        break;
      case alClient:
        C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        break;
      default:
        break;
      }
    }
  };
  // The flag is reset before the exception propagates, so layout works again after a failed pass.
  try {
    for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient}) Place(A);
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

bool TWinControl::CanFocus() const {
  TCustomForm* Form = GetParentForm(this);
  if (!Form) return false;
  // Every control from this one up to, but not including, the form must be visible and enabled,
  // and the form itself must be enabled.
  for (const TControl* C = this; C && C != Form; C = C->GetParent())
    if (!C->GetVisible() || !C->GetEnabled()) return false;
  return Form->GetEnabled();
}

bool TWinControl::Focused() const {
  TCustomForm* Form = GetParentForm(this);
  // A form is never reported as focused itself; a control is focused when it is its form's active
  // control and the form is active.
  return Form && Form != this && Form->GetActiveControl() == this && Form->GetActive();
}

void TWinControl::SetFocus() { ValidParentForm(this)->FocusControl(this); }

void TWinControl::Invalidate() {
  ++FInvalidateCount;
  // Only this control's surface is marked dirty; the parent's is not touched.
  FInvalid = true;
}

void TWinControl::Update() {
  // Nothing is painted without a handle or a pending invalidation; the flag is cleared first, then
  // the frame is drawn before the client area.
  if (!FHandleAllocated || !FInvalid) return;
  FInvalid = false;
  Perform(WM_NCPAINT);
  Perform(WM_PAINT);
}

void TWinControl::PaintWindow() {}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
  // The surface is repainted before it is copied, and children are clipped to the client area and
  // offset by the border.
  HandleNeeded();
  Invalidate();
  Update();
  Canvas->Draw(X, Y, FSurface.get());
  TRect Saved = Canvas->GetClipRect();
  int B = GetBorderWidth();
  Canvas->IntersectClipRect({X + B, Y + B, X + B + GetClientWidth(), Y + B + GetClientHeight()});
  // Each visible child draws its own surface and its children at its position inside the parent;
  // the saved clip rect is restored afterwards.
  for (TWinControl* Child : FWinControls)
    if (Child->GetVisible()) Child->PaintTo(Canvas, X + B + Child->GetLeft(), Y + B + Child->GetTop());
  Canvas->SetClipRect(Saved);
}

void TWinControl::PaintTo(TBitmap& Bitmap) {
  Bitmap.SetSize(GetWidth(), GetHeight());
  PaintTo(Bitmap.GetCanvas(), 0, 0);
}

void TWinControl::PaintControls() {
  if (!FHandleAllocated) return;
  int B = GetBorderWidth();
  for (TControl* C : FControls) {
    auto* G = dynamic_cast<TGraphicControl*>(C);
    if (!G || !G->GetVisible()) continue;
    // Graphic children borrow the parent's surface through their own canvas, with the origin at
    // their position inside the border.
    TCanvas* Canvas = G->FCanvas.get();
    Canvas->SetSurface(&FSurface->Surface());
    Canvas->ResetClipRect();
    Canvas->SetOrigin({B + G->GetLeft(), B + G->GetTop()});
    Canvas->SetClipRect({0, 0, G->GetWidth(), G->GetHeight()});
    // The clip is the child's own rect, cut to the parent's client area in the child's
    // coordinates: a child at x = -10 and 30 wide keeps only x 10 to 30.
    Canvas->IntersectClipRect(
        {-G->GetLeft(), -G->GetTop(), GetClientWidth() - G->GetLeft(), GetClientHeight() - G->GetTop()});
    Canvas->SetFont(G->GetFont());
    Canvas->GetBrush()->SetColor(G->GetColor());
    G->Perform(WM_PAINT);
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // This control's requested tab order was read while loading, so its parent's list is sorted
  // again as well as its own.
  if (FParent) FParent->FixupTabList();
  FixupTabList();
  if (!FHandleAllocated && WantsWindow()) HandleNeeded();
}

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

bool TWinControl::DoKeyDown(TMessage& Message) {
  TCustomForm* Form = GetParentForm(this);
  // With KeyPreview set, the form sees the key first and can consume it.
  if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyDown(Message)) return true;
  Word Key = static_cast<Word>(Message.WParam);
  // A handler can change the key or set it to 0 to consume it; csNoStdEvents skips the event
  // entirely.
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyDown(Key, KeyDataToShiftState(Message.LParam));
    Message.WParam = Key;
    if (Key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  TCustomForm* Form = GetParentForm(this);
  if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyPress(Message)) return true;
  Char Key = static_cast<Char>(Message.WParam);
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyPress(Key);
    Message.WParam = static_cast<Byte>(Key);
    if (Key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  TCustomForm* Form = GetParentForm(this);
  if (Form && Form != this && Form->GetKeyPreview() && Form->DoKeyUp(Message)) return true;
  Word Key = static_cast<Word>(Message.WParam);
  if (!FControlStyle.Contains(csNoStdEvents)) {
    KeyUp(Key, KeyDataToShiftState(Message.LParam));
    Message.WParam = Key;
    if (Key == 0) return true;
  }
  return false;
}

// Before a key reaches the control, its containers may claim it (CM_CHILDKEY), and keys the
// control does not want (WM_GETDLGCODE, CM_WANTSPECIALKEY) go to the form's dialog navigation.
// Result 1 means the key was consumed there.
void TWinControl::CNKeyDown(TMessage& Message) {
  // Each early return below leaves 1, and only the final fall-through clears it.
  Message.Result = 1;
  if (!IsDesigning()) {
    Word Key = static_cast<Word>(Message.WParam);
    // CM_CHILDKEY climbs the parent chain through Dispatch, so any container whose handling sets a
    // non-zero Result claims the key.
    if (Perform(CM_CHILDKEY, Key, reinterpret_cast<LPARAM>(this)) != 0) return;
    LRESULT Mask = 0;
    switch (Key) {
    case VK_TAB:
      Mask = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      Mask = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
      Mask = DLGC_WANTALLKEYS;
      break;
    default:
      break;
    }
    // The form only gets the key when the control wants neither the key nor its group. VK_LEFT on
    // a plain TWinControl, whose WM_GETDLGCODE is 0, goes to CM_DIALOGKEY; on a TPageControl,
    // which answers DLGC_WANTARROWS, it stays with the control.
    if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Key) == 0 && (Perform(WM_GETDLGCODE) & Mask) == 0) {
      TCustomForm* Form = GetParentForm(this);
      if (Form && Form->Perform(CM_DIALOGKEY, Key, Message.LParam) != 0) return;
    }
  }
  Message.Result = 0;
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case CN_KEYDOWN:
  case CN_SYSKEYDOWN:
    CNKeyDown(Message);
    return;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (!DoKeyDown(Message)) DefaultHandler(Message);
    return;
  case WM_CHAR:
    if (!DoKeyPress(Message)) DefaultHandler(Message);
    return;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (!DoKeyUp(Message)) DefaultHandler(Message);
    return;
  case CM_ENTER:
    DoEnter();
    return;
  case CM_EXIT:
    DoExit();
    return;
  case CM_CHILDKEY:
    if (FParent) FParent->WndProc(Message);
    return;
  case CM_DIALOGKEY:
    // Dialog keys go to the children in order until one of them sets a result.
    Broadcast(Message);
    return;
  case CM_ENABLEDCHANGED:
    if (!GetEnabled() && FParent) RemoveFocus(false);
    // A disabled control gives up focus, keeps its window style in sync, and passes the change on
    // to its children.
    if (FHandleAllocated)
      FWindowStyle = GetEnabled() ? (FWindowStyle & ~WS_DISABLED) : (FWindowStyle | WS_DISABLED);
    Invalidate();
    NotifyControls(CM_ENABLEDCHANGED);
    return;
  case CM_VISIBLECHANGED:
    if (FHandleAllocated)
      FWindowStyle = GetVisible() ? (FWindowStyle | WS_VISIBLE) : (FWindowStyle & ~WS_VISIBLE);
    TControl::Dispatch(Message);
    return;
  case CM_COLORCHANGED:
    Invalidate();
    NotifyControls(CM_PARENTCOLORCHANGED);
    return;
  case CM_FONTCHANGED:
    Invalidate();
    NotifyControls(CM_PARENTFONTCHANGED);
    return;
  case CM_SHOWHINTCHANGED:
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
    return;
  case CM_BIDIMODECHANGED:
    // The window is rebuilt only on Middle East locales and when WParam is 0; children are always
    // told.
    if (SysLocale.MiddleEast && Message.WParam == 0) RecreateWnd();
    NotifyControls(CM_PARENTBIDIMODECHANGED);
    return;
  case CM_RECREATEWND:
    RecreateWnd();
    return;
  case WM_PAINT:
    // The background is drawn first, then PaintWindow, then graphic children on top.
    DefaultHandler(Message);
    PaintWindow();
    PaintControls();
    return;
  case WM_NEXTDLGCTL: {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this) Form->WndProc(Message);
    return;
  }
  default:
    TControl::Dispatch(Message);
  }
}

// The behaviour of a plain window: the background in the control's colour, the classic border.
void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PAINT:
    if (FHandleAllocated) {
      TCanvas Canvas(&FSurface->Surface());
      int B = GetBorderWidth();
      Canvas.GetBrush()->SetColor(GetColor());
      // Fills only inside the border so the frame from WM_NCPAINT stays intact.
      Canvas.FillRect({B, B, GetWidth() - B, GetHeight() - B});
    }
    break;
  case WM_NCPAINT:
    if (FHandleAllocated) {
      TCanvas Canvas(&FSurface->Surface());
      TRect R{0, 0, GetWidth(), GetHeight()};
      // A client edge draws two 1-pixel sunken rings, shadow on the top and left and light on the
      // bottom and right, then shrinks R so a border is drawn inside them.
      if (FWindowExStyle & WS_EX_CLIENTEDGE) {
        Canvas.GetPen()->SetColor(clBtnShadow);
        Canvas.MoveTo(R.Left, R.Bottom - 1);
        Canvas.LineTo(R.Left, R.Top);
        Canvas.LineTo(R.Right, R.Top);
        Canvas.GetPen()->SetColor(clBtnHighlight);
        Canvas.MoveTo(R.Left, R.Bottom - 1);
        Canvas.LineTo(R.Right - 1, R.Bottom - 1);
        Canvas.LineTo(R.Right - 1, R.Top - 1);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        Canvas.GetPen()->SetColor(cl3DDkShadow);
        Canvas.MoveTo(R.Left, R.Bottom - 1);
        Canvas.LineTo(R.Left, R.Top);
        Canvas.LineTo(R.Right, R.Top);
        Canvas.GetPen()->SetColor(cl3DLight);
        Canvas.MoveTo(R.Left, R.Bottom - 1);
        Canvas.LineTo(R.Right - 1, R.Bottom - 1);
        Canvas.LineTo(R.Right - 1, R.Top - 1);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
      }
      if (FWindowStyle & WS_BORDER) {
        Canvas.GetBrush()->SetColor(clWindowFrame);
        Canvas.FrameRect(R);
      }
    }
    break;
  case WM_GETDLGCODE:
    // A plain windowed control wants no special keys, so tab, arrow and dialog keys go to the
    // form.
    Message.Result = 0;
    break;
  default:
    TControl::DefaultHandler(Message);
  }
}

// ---------------------------------------------------------------------------------------------
// TCustomControl, TGraphicControl

VCL_IMPLEMENT_CLASS(TCustomControl, false) {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::CreateWnd() {
  TWinControl::CreateWnd();
  // The canvas is bound to the new surface; DestroyWnd unbinds it before the base class frees that
  // surface.
  FCanvas->SetSurface(&WindowSurface().Surface());
}

void TCustomControl::DestroyWnd() {
  FCanvas->SetSurface(nullptr);
  TWinControl::DestroyWnd();
}

void TCustomControl::PaintWindow() {
  if (!HandleAllocated()) return;
  int B = GetBorderWidth();
  FCanvas->SetSurface(&WindowSurface().Surface());
  FCanvas->ResetClipRect();
  FCanvas->SetOrigin({B, B});
  FCanvas->SetClipRect(GetClientRect());
  FCanvas->SetFont(GetFont());
  FCanvas->GetBrush()->SetColor(GetColor());
  // csCustomPaint is set while Paint runs and cleared even when Paint throws.
  FControlState.Include(csCustomPaint);
  try {
    Paint();
  } catch (...) {
    FControlState.Exclude(csCustomPaint);
    throw;
  }
  FControlState.Exclude(csCustomPaint);
}

VCL_IMPLEMENT_CLASS(TGraphicControl, false) {}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

} // namespace vcl
