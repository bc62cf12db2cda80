#pragma once
// Controls of the headless window model: TControl (bounds, visibility, colour, font, mouse and
// click events), TWinControl (window state built from CreateParams, children in tab order, focus,
// key dispatch), TCustomControl (a canvas and Paint) and TGraphicControl (painted on its parent).
// The focus protocol and the key dispatch order are described in docs/controls-and-focus.md.

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"
#include "vcl/TypInfo.h"

#include <memory>
#include <vector>

namespace vcl {

class TControl;
class TWinControl;
class TCustomForm;

// Type information of the framework's named integer and string types, kept distinct from Integer
// and String so that form files and property editors tell them apart.
namespace TypeInfos {
PTypeInfo TCursor();
PTypeInfo TCaption();
PTypeInfo TTabOrder();
PTypeInfo TKeyEvent();
PTypeInfo TKeyPressEvent();
PTypeInfo TMouseEvent();
PTypeInfo TMouseMoveEvent();
} // namespace TypeInfos

VCL_ENUM(TAlign, uint8_t, alNone, alTop, alBottom, alLeft, alRight, alClient)
VCL_ENUM(TAnchorKind, uint8_t, akLeft, akTop, akRight, akBottom)
VCL_SET_TYPEINFO(TAnchors, TAnchorKind)
VCL_ENUM(TMouseButton, uint8_t, mbLeft, mbRight, mbMiddle)

VCL_ENUM(TControlStyleItem, uint8_t, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents,
         csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible,
         csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents)
VCL_SET_TYPEINFO(TControlStyle, TControlStyleItem)

enum TControlStateItem : uint8_t {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking
};
using TControlState = Set<TControlStateItem>;

using TCursor = SmallInt;
constexpr TCursor crDefault = 0;
constexpr TCursor crDrag = -12;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;

using TModalResult = Integer;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Drag, dock and context-menu events: stored in form files and bound by name; the headless
// framework has no drag and drop, docking or pop-up menus, so nothing fires them yet.
VCL_ENUM(TDragMode, uint8_t, dmManual, dmAutomatic)
VCL_ENUM(TDragKind, uint8_t, dkDrag, dkDock)
VCL_ENUM(TDragState, uint8_t, dsDragEnter, dsDragLeave, dsDragMove)
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;

// Size limits of a control (0: no limit), applied when the bounds change.
class TSizeConstraints : public TPersistent {
  VCL_DECLARE_CLASS(TSizeConstraints, TPersistent)
public:
  explicit TSizeConstraints(TControl* AControl) : FControl(AControl) {}
  Integer GetMaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(Integer Value) { Change(FMaxHeight, Value); }
  Integer GetMaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(Integer Value) { Change(FMaxWidth, Value); }
  Integer GetMinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value) { Change(FMinHeight, Value); }
  Integer GetMinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value) { Change(FMinWidth, Value); }
  void Assign(const TPersistent* Source) override;
  TPersistent* GetPersistentOwner() const override;
  // Width and height limited by the constraints.
  void Apply(Integer& Width, Integer& Height) const;

private:
  void Change(Integer& Field, Integer Value);
  TControl* FControl;
  Integer FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

// A pop-up menu a control refers to; the headless framework shows no menus.
class TPopupMenu : public TComponent {
  VCL_DECLARE_CLASS(TPopupMenu, TComponent)
public:
  using TComponent::TComponent;
  bool GetAutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }

private:
  bool FAutoPopup = true;
};

// Window parameters a control asks for; its window state is built from them.
struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  Integer X = 0, Y = 0, Width = 0, Height = 0;
  TWinControl* WndParent = nullptr;
  DWORD WindowClassStyle = 0;
  String WinClassName;
};

class TControl : public TComponent {
  VCL_DECLARE_CLASS(TControl, TComponent)
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* GetParent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // Messages go through WndProc: descendants override it, handle what they need and call the
  // inherited WndProc for everything else; Dispatch runs the framework's own handlers and
  // DefaultHandler answers what nobody handled (the behaviour of the window class).
  LRESULT Perform(Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  virtual void WndProc(TMessage& Message);
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  Integer GetLeft() const { return FLeft; }
  Integer GetTop() const { return FTop; }
  Integer GetWidth() const { return FWidth; }
  Integer GetHeight() const { return FHeight; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect GetBoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual TRect GetClientRect() const;
  Integer GetClientWidth() const { return GetClientRect().Width(); }
  Integer GetClientHeight() const { return GetClientRect().Height(); }
  void SetClientWidth(Integer Value);
  void SetClientHeight(Integer Value);
  // Position of the client area's top-left corner in the coordinates of the parent's client area.
  virtual TPoint GetClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;

  virtual bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible together with every parent up to the form.
  bool IsShowingInForm() const;

  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  bool GetParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  TControlStyle GetControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState GetControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  // Marks the control for repainting: a windowed control repaints its own surface, a graphic
  // control its part of the parent's, at the next Update or Application->ProcessMessages.
  virtual void Invalidate();
  virtual void Update() {}
  void Repaint();
  int GetInvalidateCount() const { return FInvalidateCount; }

  const String& GetHint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool GetParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }
  TBiDiMode GetBiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool GetParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  // Right-to-left layout applies only under a Middle East system locale (SysLocale.MiddleEast).
  virtual bool UseRightToLeftAlignment() const;
  virtual bool UseRightToLeftReading() const;
  bool IsRightToLeft() const;

  // Text and Caption are one value, read and written through WM_GETTEXT and WM_SETTEXT so that
  // a window class (an edit) can keep it in its own window state.
  String GetText() const;
  void SetText(const String& Value);
  String GetCaption() const { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }

  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

  // Run the control's reaction to a click, as a mouse click or a keyboard activation does.
  virtual void Click();
  virtual void DblClick();

  const TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
  const TNotifyEvent& GetOnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }
  const TMouseEvent& GetOnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = std::move(Value); }
  const TMouseEvent& GetOnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
  const TMouseMoveEvent& GetOnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }
  TSizeConstraints* GetConstraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }
  TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TDragMode GetDragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind GetDragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TCursor GetDragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }

  const TNotifyEvent& GetOnResize() const { return FOnResize; }
  void SetOnResize(TNotifyEvent Value) { FOnResize = std::move(Value); }

  void Loaded() override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void Resize();
  // Called after the bounds changed (the window surface follows the size).
  virtual void BoundsChanged() {}
  virtual void VisibleChanging() {}
  // Stored predicates of the classic framework: a property inherited from the parent is not stored.
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  bool IsShowHintStored() const { return !FParentShowHint; }
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }

  // A graphic control's painting hook, also the common one of TCustomControl.
  virtual void Paint() {}

  TNotifyEvent FOnClick;
  TNotifyEvent FOnDblClick;
  TMouseEvent FOnMouseDown;
  TMouseEvent FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
  TNotifyEvent FOnResize;
  TContextPopupEvent FOnContextPopup;
  TDragDropEvent FOnDragDrop;
  TDragOverEvent FOnDragOver;
  TEndDragEvent FOnEndDock;
  TEndDragEvent FOnEndDrag;
  TStartDragEvent FOnStartDock;
  TStartDragEvent FOnStartDrag;

  TControlStyle FControlStyle;
  TControlState FControlState;

private:
  friend class TWinControl;
  void FontChanged();

  TWinControl* FParent = nullptr;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FEnabled = true;
  bool FVisible = true;
  TColor FColor = clWindow;
  bool FParentColor = false;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TSizeConstraints> FConstraints;
  TPopupMenu* FPopupMenu = nullptr;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TCursor FDragCursor = crDrag;
  bool FParentFont = true;
  bool FUpdatingFont = false;
  String FText;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  int FInvalidateCount = 0;
};

// A control with its own window state (IWindowSurface: the handle of the drawing layer is the
// control itself while its window exists).
class TWinControl : public TControl, public IWindowSurface {
  VCL_DECLARE_CLASS(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int GetControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* GetControls(int Index) const;
  int GetWinControlCount() const { return static_cast<int>(FWinControls.size()); }
  bool ContainsControl(const TControl* Control) const; // itself or a descendant
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // Sends Message to every child control until one answers with a nonzero Result.
  void Broadcast(TMessage& Message);
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // Position in the parent's tab order, -1 without a parent.
  Integer GetTabOrder() const;
  void SetTabOrder(Integer Value);
  // Windowed children in tab order, and every focusable descendant depth-first in tab order.
  std::vector<TWinControl*> GetTabList() const { return FTabList; }
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent) const;
  // Moves the focus to the next (previous) control in tab order after CurControl, wrapping around.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  // The window state exists while the control sits in a form (or is a form); HandleNeeded makes
  // it on demand and raises EInvalidOperation "Control 'X' has no parent window" for a control
  // outside any form.
  bool HandleAllocated() const { return FHandleAllocated; }
  void HandleNeeded();
  HWND GetHandle();
  void RecreateWnd();
  int GetRecreateCount() const { return FRecreateCount; }
  // Style bits of the current window (of a window made now, while there is none).
  DWORD GetWindowStyle() const;
  DWORD GetWindowExStyle() const;
  String GetWindowClassName() const;

  TBitmap& WindowSurface() override;
  TRect WindowRect() const override;
  TRect GetClientRect() const override;
  TPoint GetClientOrigin() const override;
  // Width of the non-client border of the window (client edge 2, border 1; 0 without a window).
  virtual int GetBorderWidth() const;

  virtual bool CanFocus() const;
  virtual bool Focused() const;
  virtual void SetFocus();
  void Invalidate() override;
  void Update() override;
  bool IsInvalid() const { return FInvalid; }
  // Repaints this window (shown or not) and composes it with its visible windowed children (each
  // clipped to its parent's client area) onto Canvas, the window's top-left corner at X, Y.
  void PaintTo(TCanvas* Canvas, int X, int Y);
  // The whole window composed into Bitmap, sized to the window.
  void PaintTo(TBitmap& Bitmap);

  const TNotifyEvent& GetOnEnter() const { return FOnEnter; }
  void SetOnEnter(TNotifyEvent Value) { FOnEnter = std::move(Value); }
  const TNotifyEvent& GetOnExit() const { return FOnExit; }
  void SetOnExit(TNotifyEvent Value) { FOnExit = std::move(Value); }
  const TKeyEvent& GetOnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
  const TKeyPressEvent& GetOnKeyPress() const { return FOnKeyPress; }
  void SetOnKeyPress(TKeyPressEvent Value) { FOnKeyPress = std::move(Value); }
  const TKeyEvent& GetOnKeyUp() const { return FOnKeyUp; }
  void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = std::move(Value); }

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void Loaded() override;

protected:
  virtual void CreateParams(TCreateParams& Params);
  // Builds the window state from CreateParams; descendants with window state of their own
  // (text buffer, selection) extend it and call the inherited CreateWnd first.
  virtual void CreateWnd();
  // Drops the window state; the text survives in the control.
  virtual void DestroyWnd();
  void CreateHandle();
  void DestroyHandle();
  // Focus notifications, run from the CM_ENTER and CM_EXIT handlers.
  virtual void DoEnter();
  virtual void DoExit();
  // Key events, run from WM_KEYDOWN, WM_CHAR and WM_KEYUP; clearing the key means handled.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // True when the key was handled (the key preview of the form or KeyDown cleared it); the key
  // is written back into the message.
  bool DoKeyDown(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  // Paints the window: non-client border (WM_NCPAINT), then the client area (WM_PAINT) and the
  // graphic children.
  virtual void PaintWindow();
  void PaintControls();
  // Lays out the children whose Align is not alNone (alTop, alBottom, alLeft, alRight, then alClient).
  void Realign();
  void BoundsChanged() override;
  void VisibleChanging() override;
  void FixupTabList();

  TNotifyEvent FOnEnter;
  TNotifyEvent FOnExit;
  TKeyEvent FOnKeyDown;
  TKeyPressEvent FOnKeyPress;
  TKeyEvent FOnKeyUp;

private:
  friend class TControl;
  friend class TCustomForm;
  void RemoveFocus(bool Removing);
  void CNKeyDown(TMessage& Message);
  void NotifyControls(Cardinal Msg);
  bool WantsWindow() const;

  std::vector<TControl*> FControls;       // every child, in insertion order (z-order)
  std::vector<TWinControl*> FWinControls; // windowed children, in insertion order
  std::vector<TWinControl*> FTabList;     // windowed children, in tab order
  bool FTabStop = false;
  Integer FTabOrder = -1; // the order asked for while there is no parent or while loading
  bool FHandleAllocated = false;
  bool FInvalid = false;
  bool FExiting = false;
  bool FAligning = false;
  int FRecreateCount = 0;
  DWORD FWindowStyle = 0;
  DWORD FWindowExStyle = 0;
  String FWindowClassName;
  std::unique_ptr<TBitmap> FSurface;
};

// A windowed control that paints itself on its canvas in Paint.
class TCustomControl : public TWinControl {
  VCL_DECLARE_CLASS(TCustomControl, TWinControl)
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  // Draws on the client area of the window surface (origin and clip set to it) while painting.
  TCanvas* GetCanvas() const { return FCanvas.get(); }

protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  void PaintWindow() override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

// A control without a window of its own, painted on its parent's surface.
class TGraphicControl : public TControl {
  VCL_DECLARE_CLASS(TGraphicControl, TControl)
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* GetCanvas() const { return FCanvas.get(); }

private:
  friend class TWinControl;
  std::unique_ptr<TCanvas> FCanvas;
};

// The form a control sits in (the top of its parent chain when that is a form), or null.
TCustomForm* GetParentForm(const TControl* Control);
// Like GetParentForm, but raises EInvalidOperation "Control 'X' has no parent window".
TCustomForm* ValidParentForm(const TControl* Control);
// The windowed control whose window Handle is, while that window exists; null otherwise.
TWinControl* FindControl(HWND Handle);
// Every window that exists now, in creation order.
std::vector<TWinControl*> AllWindows();

} // namespace vcl
