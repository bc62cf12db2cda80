/*
 * Implements the standard edit, combo box, button, check box and label controls of the headless
 * window model. Each window control keeps its state in members and answers window messages in
 * DefaultHandler, or framework messages in WndProc. Each paints itself onto its window surface
 * with a canvas whose origin skips the border. The edit control, and the edit part of the combo
 * box, pass keys, clipboard commands and selection to an edit buffer whose change callback reaches
 * Change; the combo box adds an item list and a drop-down list painted into a bitmap of its own.
 * Each abstract class registers its stored properties unpublished with their defaults, and its
 * concrete class republishes them by name.
 */
#include "vcl/StdCtrls.h"

#include "vcl/Clipbrd.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace vcl {

namespace {

// Gives the key handlers the Shift, Ctrl and Alt bits carried in the LParam of a key message.
TShiftState KeyShift(LPARAM KeyData) { return KeyDataToShiftState(KeyData); }

// Registers the stored input-method properties of class C, unpublished.
template <class C>
void RegisterInputSettings(TPublisher<C>& P) {
  // C must provide GetImeMode/SetImeMode and GetImeName/SetImeName; imDontCare is the declared
  // default of ImeMode.
  P.Property("ImeMode", &C::GetImeMode, &C::SetImeMode).Default(imDontCare).Unpublished();
  P.Property("ImeName", &C::GetImeName, &C::SetImeName).Unpublished();
}

} // namespace

// Registers the edit properties with their defaults but unpublished, so TEdit has to republish
// them by name.
VCL_IMPLEMENT_CLASS(TCustomEdit, false) {
  P.Property("AutoSelect", &TCustomEdit::GetAutoSelect, &TCustomEdit::SetAutoSelect)
      .Default(true)
      .Unpublished();
  P.Property("AutoSize", &TCustomEdit::GetAutoSize, &TCustomEdit::SetAutoSize).Default(true).Unpublished();
  P.Property("BorderStyle", &TCustomEdit::GetBorderStyle, &TCustomEdit::SetBorderStyle)
      .Default(bsSingle)
      .Unpublished();
  P.Property("CharCase", &TCustomEdit::GetCharCase, &TCustomEdit::SetCharCase)
      .Default(ecNormal)
      .Unpublished();
  // Ctl3D is stored only while ParentCtl3D is false, i.e. once it no longer comes from the parent.
  P.Property("Ctl3D", &TCustomEdit::GetCtl3D, &TCustomEdit::SetCtl3D)
      .Stored([](const TObject* O) { return !static_cast<const TCustomEdit*>(O)->GetParentCtl3D(); })
      .Unpublished();
  P.Property("HideSelection", &TCustomEdit::GetHideSelection, &TCustomEdit::SetHideSelection)
      .Default(true)
      .Unpublished();
  P.Property("MaxLength", &TCustomEdit::GetMaxLength, &TCustomEdit::SetMaxLength).Default(0).Unpublished();
  P.Property("OEMConvert", &TCustomEdit::GetOEMConvert, &TCustomEdit::SetOEMConvert)
      .Default(false)
      .Unpublished();
  P.Property("ParentCtl3D", &TCustomEdit::GetParentCtl3D, &TCustomEdit::SetParentCtl3D)
      .Default(true)
      .Unpublished();
  P.Property("PasswordChar", &TCustomEdit::GetPasswordChar, &TCustomEdit::SetPasswordChar)
      .Default(0)
      .Unpublished();
  P.Property("ReadOnly", &TCustomEdit::GetReadOnly, &TCustomEdit::SetReadOnly).Default(false).Unpublished();
  P.Property("Text", &TCustomEdit::GetText, &TCustomEdit::SetText, TypeInfos::TCaption()).Unpublished();
  P.Event("OnChange", &TCustomEdit::FOnChange).Unpublished();
  // TabStop gets a default of true to match the constructor's SetTabStop(true).
  P.Republish("TabStop").Default(true);
  RegisterInputSettings(P);
}

// The buffer callbacks are set before AdjustHeight so the buffer is fully wired by the time the
// constructor finishes. Clipboard commands in the buffer go through the global Clipboard.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
  // 121 x 25 is the starting size; AdjustHeight below replaces the height from the font when
  // auto-sizing applies.
  SetBounds(GetLeft(), GetTop(), 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // The lambda captures this, which is why the destructor clears it again.
  FBuffer.OnChange = [this] { Change(); };
  FBuffer.GetClipboardText = [] { return Clipboard()->GetAsText(); };
  FBuffer.SetClipboardText = [](const String& S) { Clipboard()->SetAsText(S); };
  AdjustHeight();
}

// Drops the callback that captures this before the buffer member itself is destroyed, so nothing
// the buffer does during teardown calls Change.
TCustomEdit::~TCustomEdit() { FBuffer.OnChange = nullptr; }

// Selection setters only move the buffer's selection and repaint; no change event fires.
void TCustomEdit::SetSelStart(int Value) {
  FBuffer.SetSelStart(Value);
  Invalidate();
}

void TCustomEdit::SetSelLength(int Value) {
  FBuffer.SetSelLength(Value);
  Invalidate();
}

// Goes through EM_REPLACESEL rather than the buffer, so a handler of that message sees the
// replacement; the local copy supplies the address passed in LParam.
void TCustomEdit::SetSelText(const String& Value) {
  String S = Value;
  Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&S));
}

void TCustomEdit::SelectAll() {
  FBuffer.SelectAll();
  Invalidate();
}

// A repeated limit sends nothing; a negative one is sent as 0, e.g. -5 becomes WParam 0.
void TCustomEdit::SetMaxLength(Integer Value) {
  if (Value == FBuffer.GetMaxLength()) return;
  Perform(EM_LIMITTEXT, static_cast<WPARAM>(Value < 0 ? 0 : Value));
}

// FReadOnly feeds ES_READONLY in CreateParams, and EM_SETREADONLY updates the live buffer without
// recreating the window.
void TCustomEdit::SetWindowReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  Perform(EM_SETREADONLY, Value ? 1 : 0);
}

// The case lives in the buffer; the window is recreated so the ES_UPPERCASE or ES_LOWERCASE style
// matches it.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (Value == FBuffer.GetCharCase()) return;
  FBuffer.SetCharCase(Value);
  RecreateWnd();
}

// Recreating the window sets or clears ES_PASSWORD, which depends on whether the character is
// nonzero.
void TCustomEdit::SetPasswordChar(Char Value) {
  if (Value == FBuffer.GetPasswordChar()) return;
  FBuffer.SetPasswordChar(Value);
  RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (Value == FHideSelection) return;
  FHideSelection = Value;
  RecreateWnd();
}

// The border decides both the height rule and the window border, so the height is updated before
// the window is recreated.
void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  UpdateHeight();
  RecreateWnd();
}

// Setting Ctl3D directly stops inheriting it (FParentCtl3D false), which makes the property
// stored. The height changes too, since AdjustHeight adds 8 pixels with the 3-D look and 6
// without.
void TCustomEdit::SetCtl3D(bool Value) {
  if (Value == FCtl3D) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  UpdateHeight();
  RecreateWnd();
}

void TCustomEdit::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  UpdateHeight();
}

void TCustomEdit::SetOEMConvert(bool Value) {
  if (Value == FOEMConvert) return;
  FOEMConvert = Value;
  RecreateWnd();
}

// A fixed height applies only to auto-sized edits with a single border. Otherwise csFixedHeight is
// dropped and the current height is left as it is.
void TCustomEdit::UpdateHeight() {
  if (FAutoSize && FBorderStyle == bsSingle) {
    FControlStyle.Include(csFixedHeight);
    AdjustHeight();
  } else {
    FControlStyle.Exclude(csFixedHeight);
  }
}

// For example, a font whose TextHeight("Wg") is 15 gives a height of 23 with Ctl3D and 21 without.
void TCustomEdit::AdjustHeight() {
  if (!FAutoSize || FBorderStyle != bsSingle) return;
  TCanvas Probe;
  Probe.SetFont(GetFont());
  // Two pixels of border on each side with the 3-D look, one without, and the inner margins.
  const int Border = FCtl3D ? 8 : 6;
  SetHeight(Probe.TextHeight("Wg") + Border);
}

// Repaints before calling OnChange, so the handler runs with the repaint already requested.
void TCustomEdit::Change() {
  Invalidate();
  if (FOnChange) FOnChange(this);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Indexed by the alignment's ordinal, so this left, right, center order must follow the order of
  // that enumeration.
  static constexpr DWORD Alignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  Params.Style |= ES_AUTOHSCROLL | Alignments[GetEditAlignment()];
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FBuffer.GetPasswordChar() != 0) Params.Style |= ES_PASSWORD;
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  if (FOEMConvert) Params.Style |= ES_OEMCONVERT;
  if (FBuffer.GetCharCase() == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FBuffer.GetCharCase() == ecLowerCase) Params.Style |= ES_LOWERCASE;
  // With Ctl3D a single border becomes a sunken client edge, and without it a plain WS_BORDER; any
  // other border style adds neither.
  if (FBorderStyle == bsSingle) {
    if (FCtl3D)
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
  Params.WinClassName = "EDIT";
}

void TCustomEdit::CreateWnd() {
  inherited::CreateWnd();
  // The window reads its read-only state from its style, whoever put ES_READONLY there.
  FBuffer.SetReadOnly((GetWindowStyle() & ES_READONLY) != 0);
}

// Selects all on focus from the keyboard or from code. During a click, WM_LBUTTONDOWN has already
// set csLButtonDown and places the caret instead.
void TCustomEdit::DoEnter() {
  if (FAutoSelect && !FControlState.Contains(csLButtonDown)) SelectAll();
  inherited::DoEnter();
}

// Font messages first let the inherited handler apply the font, then refit the height. The refit
// is skipped while the component is loading.
void TCustomEdit::WndProc(TMessage& Message) {
  if (Message.Msg == CM_FONTCHANGED || Message.Msg == CM_PARENTFONTCHANGED) {
    inherited::WndProc(Message);
    if (FControlStyle.Contains(csFixedHeight) && !IsLoading()) AdjustHeight();
    return;
  }
  inherited::WndProc(Message);
}

// Each case maps one message onto the edit buffer and sets Result wherever a sender reads an
// answer; any other message falls to the inherited handler.
void TCustomEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  // LParam must point to a String; the whole text is copied, and WParam sets no length limit.
  case WM_GETTEXT:
    *reinterpret_cast<String*>(Message.LParam) = FBuffer.GetText();
    return;
  case WM_GETTEXTLENGTH:
    Message.Result = static_cast<LRESULT>(FBuffer.GetText().size());
    return;
  case WM_SETTEXT:
    // A null LParam clears the text. Result 1 reports that the text was set.
    FBuffer.SetText(Message.LParam ? *reinterpret_cast<const String*>(Message.LParam) : String());
    Message.Result = 1;
    Invalidate();
    return;
  case WM_KEYDOWN: {
    // The modifiers come from the message's key data. The buffer reports whether anything changed,
    // and only then is the control repainted.
    TShiftState Shift = KeyShift(Message.LParam);
    if (FBuffer.KeyDown(static_cast<Word>(Message.WParam), Shift.Contains(ssShift), Shift.Contains(ssCtrl)))
      Invalidate();
    return;
  }
  case WM_CHAR:
    if (FBuffer.KeyChar(static_cast<Char>(Message.WParam))) Invalidate();
    return;
  case WM_CUT:
    // There is no Invalidate for the clipboard commands: a text change reaches Change through the
    // buffer's callback, and Change repaints.
    FBuffer.Cut();
    return;
  case WM_COPY:
    FBuffer.Copy();
    return;
  case WM_PASTE:
    FBuffer.Paste();
    return;
  case WM_CLEAR:
    FBuffer.Clear();
    return;
  case WM_UNDO:
  case EM_UNDO:
    // WM_UNDO and EM_UNDO share one path; Result is 1 only when the buffer undid something.
    Message.Result = FBuffer.Undo() ? 1 : 0;
    return;
  case EM_CANUNDO:
    Message.Result = FBuffer.CanUndo() ? 1 : 0;
    return;
  case EM_EMPTYUNDOBUFFER:
    FBuffer.ClearUndo();
    return;
  case EM_SETREADONLY:
    FBuffer.SetReadOnly(Message.WParam != 0);
    Message.Result = 1;
    Invalidate();
    return;
  case EM_LIMITTEXT:
    FBuffer.SetMaxLength(static_cast<int>(Message.WParam));
    return;
  case EM_GETMODIFY:
    Message.Result = FBuffer.GetModified() ? 1 : 0;
    return;
  case EM_SETMODIFY:
    FBuffer.SetModified(Message.WParam != 0);
    return;
  case EM_GETSEL:
    // The start goes in the low word and the end in the high word. For example, start 3 with
    // length 4 gives MakeLParam(3, 7) = 0x00070003; positions above 0xFFFF do not fit.
    Message.Result = MakeLParam(FBuffer.GetSelStart(), FBuffer.GetSelStart() + FBuffer.GetSelLength());
    return;
  case EM_SETSEL:
    // WParam is read back through intptr_t, so a negative start sent as an unsigned WParam arrives
    // as the same negative int.
    FBuffer.SetSel(static_cast<int>(static_cast<intptr_t>(Message.WParam)), static_cast<int>(Message.LParam));
    Invalidate();
    return;
  case EM_REPLACESEL:
    FBuffer.ReplaceSel(*reinterpret_cast<const String*>(Message.LParam));
    return;
  case WM_GETDLGCODE:
    // Arrow keys and characters stay with the edit; Tab and the keys behind DLGC_WANTALLKEYS are
    // left to the form's navigation.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    return;
  case WM_LBUTTONDOWN: {
    // The window takes the focus and puts the caret under the mouse (Shift extends the selection);
    // a focus arrival by click does not select all, as the button is down.
    const bool WasDown = FControlState.Contains(csLButtonDown);
    FControlState.Include(csLButtonDown);
    if (CanFocus() && !Focused()) SetFocus();
    // The flag is removed only if this handler set it, so a state set elsewhere survives.
    if (!WasDown) FControlState.Exclude(csLButtonDown);
    // Pos is the character boundary nearest the click's x. With Shift the anchor stays and the
    // other end moves there; without it both ends move there.
    const int Pos = CharFromX(LoWordSigned(Message.LParam));
    if (MouseKeysToShiftState(Message.WParam).Contains(ssShift))
      FBuffer.SetSel(FBuffer.GetAnchor(), Pos);
    else
      FBuffer.SetSel(Pos, Pos);
    Invalidate();
    return;
  }
  case WM_MOUSEMOVE:
    // Dragging with the left button moves the selection end while the anchor stays; plain mouse
    // moves change nothing.
    if (Message.WParam & MK_LBUTTON) {
      FBuffer.SetSel(FBuffer.GetAnchor(), CharFromX(LoWordSigned(Message.LParam)));
      Invalidate();
    }
    return;
  case WM_PAINT: {
    // The origin is moved past the border so client coordinates start at (0,0), and the clip keeps
    // drawing inside the client area.
    TBitmap& Surface = WindowSurface();
    TCanvas Canvas(&Surface.Surface());
    const int B = GetBorderWidth();
    Canvas.SetOrigin({B, B});
    Canvas.SetClipRect(GetClientRect());
    PaintClient(&Canvas);
    return;
  }
  default:
    inherited::DefaultHandler(Message);
  }
}

// Computes the x of the first character from the style bits actually on the window. Right
// alignment leaves one pixel at the right, centring splits the spare width, and left alignment
// starts at 1. For example, client width 100 and text width 40 give 59 right-aligned and 30
// centred.
int TCustomEdit::TextLeft(const TCanvas& Canvas) const {
  const int TextW = Canvas.TextWidth(FBuffer.GetDisplayText());
  const DWORD Style = GetWindowStyle();
  if (Style & ES_RIGHT) return GetClientWidth() - 1 - TextW;
  if (Style & ES_CENTER) return (GetClientWidth() - TextW) / 2;
  return 1;
}

// Measures each displayed character alone from TextLeft onward. For example, with the text
// starting at 1 and a first character 8 wide, X=4 gives 0 (4 < 1 + 4), while X=5 goes on to the
// next character.
int TCustomEdit::CharFromX(int X) const {
  TCanvas Probe;
  Probe.SetFont(GetFont());
  const String Shown = FBuffer.GetDisplayText();
  int Left = TextLeft(Probe);
  // The caret goes to the nearer edge of the character under the mouse.
  for (size_t I = 0; I < Shown.size(); ++I) {
    const int W = Probe.TextWidth(Shown.substr(I, 1));
    if (X < Left + W / 2) return static_cast<int>(I);
    Left += W;
  }
  // An X beyond the last midpoint puts the caret after the text; an X left of the first midpoint,
  // negative included, gives 0.
  return static_cast<int>(Shown.size());
}

// Draws the whole text, then draws the selected part again in highlight colours, starting where
// the text before the selection ends.
void TCustomEdit::PaintClient(TCanvas* Canvas) {
  const TRect R = GetClientRect();
  Canvas->GetBrush()->SetStyle(bsSolid);
  Canvas->GetBrush()->SetColor(GetColor());
  Canvas->FillRect(R);
  Canvas->SetFont(GetFont());
  const String Shown = FBuffer.GetDisplayText();
  const int X = TextLeft(*Canvas);
  const int Y = 1;
  Canvas->GetBrush()->SetStyle(bsClear);
  Canvas->TextOut(X, Y, Shown);
  // The selection shows while the control is focused, or at any time when HideSelection is off.
  const bool ShowSel = FBuffer.GetSelLength() > 0 && (Focused() || !FHideSelection);
  if (ShowSel) {
    const int Start = FBuffer.GetSelStart();
    const String Sel = Shown.substr(Start, FBuffer.GetSelLength());
    const int SX = X + Canvas->TextWidth(Shown.substr(0, Start));
    Canvas->GetBrush()->SetStyle(bsSolid);
    Canvas->GetBrush()->SetColor(clHighlight);
    Canvas->GetFont()->SetColor(clHighlightText);
    Canvas->TextOut(SX, Y, Sel);
  }
}

// Publishes by name the properties TCustomEdit registered unpublished, plus inherited ones such as
// Constraints and the drag and dock events.
VCL_IMPLEMENT_CLASS(TEdit, true) {
  for (const char* Name :
       {"AutoSelect", "AutoSize",    "BorderStyle",    "CharCase",      "Constraints", "Ctl3D",
        "DragCursor", "DragKind",    "DragMode",       "HideSelection", "ImeMode",     "ImeName",
        "MaxLength",  "OEMConvert",  "ParentCtl3D",    "PasswordChar",  "PopupMenu",   "ReadOnly",
        "Text",       "OnChange",    "OnContextPopup", "OnDragDrop",    "OnDragOver",  "OnEndDock",
        "OnEndDrag",  "OnStartDock", "OnStartDrag"})
    P.Republish(Name);
  P.Republish("TabStop").Default(true);
}

} // namespace vcl

namespace vcl {

namespace {
// Width of the drop-down button at the right of the client area. GetEditRect, the click test in
// DefaultHandler and SelectItem all place the button from this value.
constexpr int ComboButtonWidth = 16;

// A pressed face swaps the light and dark edges so it looks sunken.
void DrawButtonFace(TCanvas* C, TRect R, bool Pressed) {
  C->GetBrush()->SetStyle(bsSolid);
  C->GetBrush()->SetColor(clBtnFace);
  C->FillRect(R);
  Frame3D(C, R, Pressed ? clBtnShadow : clBtnHighlight, Pressed ? clBtnHighlight : clBtnShadow, 1);
}

void DrawDownArrow(TCanvas* C, TRect R, TColor Color) {
  const int CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2 - 1;
  C->GetPen()->SetColor(Color);
  for (int I = 0; I < 4; ++I) {
    C->MoveTo(CX - 3 + I, CY + I);
    C->LineTo(CX + 4 - I, CY + I);
  }
}
} // namespace

// Same pattern as the edit: stored properties with defaults, unpublished, and republished by
// TComboBox; Ctl3D is stored only when it is not taken from the parent.
VCL_IMPLEMENT_CLASS(TCustomComboBox, false) {
  using C = TCustomComboBox;
  P.Property("Style", &C::GetStyle, &C::SetStyle).Default(csDropDown).Unpublished();
  P.Property("Ctl3D", &C::GetCtl3D, &C::SetCtl3D)
      .Stored([](const TObject* O) { return !static_cast<const C*>(O)->GetParentCtl3D(); })
      .Unpublished();
  P.Property("DropDownCount", &C::GetDropDownCount, &C::SetDropDownCount).Default(8).Unpublished();
  P.Property("ItemHeight", &C::GetItemHeight, &C::SetItemHeight).Default(16).Unpublished();
  P.Property("MaxLength", &C::GetMaxLength, &C::SetMaxLength).Default(0).Unpublished();
  P.Property("ParentCtl3D", &C::GetParentCtl3D, &C::SetParentCtl3D).Default(true).Unpublished();
  P.Property("Sorted", &C::GetSorted, &C::SetSorted).Default(false).Unpublished();
  P.Property("Text", &C::GetText, &C::SetText, TypeInfos::TCaption()).Unpublished();
  P.Event("OnChange", &C::FOnChange).Unpublished();
  P.Event("OnCloseUp", &C::FOnCloseUp).Unpublished();
  P.Event("OnDrawItem", &C::FOnDrawItem, "TDrawItemEvent").Unpublished();
  P.Event("OnDropDown", &C::FOnDropDown).Unpublished();
  P.Event("OnMeasureItem", &C::FOnMeasureItem, "TMeasureItemEvent").Unpublished();
  P.Event("OnSelect", &C::FOnSelect).Unpublished();
  P.Property("Items", &C::GetItems, &C::SetItems).Unpublished();
  P.Republish("TabStop").Default(true);
  RegisterInputSettings(P);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()), FCanvas(std::make_unique<TCanvas>()),
      FListSurface(std::make_unique<TBitmap>()) {
  // No click events from the mouse: Click runs when the user changes the selection.
  FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight};
  SetBounds(GetLeft(), GetTop(), 145, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // Every change to the item list comes back through ItemsChanged, which keeps FItemIndex in range
  // and repaints.
  FItems->SetOnChange([this](TObject*) { ItemsChanged(); });
  // Only user edits raise OnChange: SetEditText sets FSettingText, so text written from a
  // selection stays silent.
  FEdit.OnChange = [this] {
    if (!FSettingText) Change();
  };
  FEdit.GetClipboardText = [] { return Clipboard()->GetAsText(); };
  FEdit.SetClipboardText = [](const String& S) { Clipboard()->SetAsText(S); };
}

// Clears both callbacks that capture this before the members holding them are destroyed.
TCustomComboBox::~TCustomComboBox() {
  FItems->SetOnChange(nullptr);
  FEdit.OnChange = nullptr;
}

void TCustomComboBox::SetEditText(const String& S) {
  FSettingText = true;
  FEdit.SetText(S);
  FSettingText = false;
}

// Selects from code: an out-of-range value becomes -1 (e.g. 5 with 3 items) and empties the text.
// Unlike UserSelect, it raises no Click, Select or Change.
void TCustomComboBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  SetEditText(Value >= 0 ? FItems->Strings(Value) : String());
  if (FDroppedDown) PaintList();
  Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  RecreateWnd();
}

// Zero and negative heights are ignored.
void TCustomComboBox::SetItemHeight(Integer Value) {
  if (Value <= 0 || Value == FItemHeight) return;
  FItemHeight = Value;
  Invalidate();
}

// Remembers the selected string before sorting reorders the list and looks it up again afterwards;
// if the string occurs more than once, IndexOf gives the first match.
void TCustomComboBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  String Current = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
  FItems->SetSorted(Value);
  if (FItemIndex >= 0) FItemIndex = FItems->IndexOf(Current);
  RecreateWnd();
}

void TCustomComboBox::SetCtl3D(bool Value) {
  if (Value == FCtl3D) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  RecreateWnd();
}

// An index past the new end is dropped. The text is cleared only without an edit part, where it
// just shows the selected item. An index still in range is kept, even if a different item now sits
// there.
void TCustomComboBox::ItemsChanged() {
  if (FItemIndex >= FItems->Count()) {
    FItemIndex = -1;
    if (!HasEditPart()) SetEditText(String());
  }
  if (FDroppedDown) PaintList();
  Invalidate();
}

String TCustomComboBox::GetSelText() const { return FEdit.GetSelText(); }

void TCustomComboBox::SelectAll() {
  FEdit.SelectAll();
  Invalidate();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (Value == FDroppedDown) return;
  if (Value) {
    // The notification comes before the list shows, so a handler may still fill the items.
    DropDown();
    FDroppedDown = true;
    // Scrolls so the selection is in view. For example, with 20 items, 8 visible and item 12
    // selected, the list starts at 12 - 8 + 1 = 5.
    const int Visible = std::min(FItems->Count(), FDropDownCount);
    FTopIndex = 0;
    if (FItemIndex >= Visible) FTopIndex = FItemIndex - Visible + 1;
    PaintList();
  } else {
    FDroppedDown = false;
    // Closing shrinks the list bitmap to nothing before OnCloseUp runs.
    FListSurface->SetSize(0, 0);
    CloseUp();
  }
  // Repaints in both cases so the button shows pressed or raised.
  Invalidate();
}

// Opens the list if needed so DropDown and CloseUp both fire. It selects the item as a user would,
// but only when the index is valid and differs from the current one, then closes the list.
void TCustomComboBox::PickItem(int Index) {
  if (!FDroppedDown) SetDroppedDown(true);
  if (Index >= 0 && Index < FItems->Count() && Index != FItemIndex) UserSelect(Index);
  SetDroppedDown(false);
}

// Selects as the user: the text is updated silently, then Click and Select run in that order.
// Select falls back to Change when OnSelect is unassigned, so OnChange still fires in that case.
void TCustomComboBox::UserSelect(int Index) {
  FItemIndex = Index;
  SetEditText(Index >= 0 ? FItems->Strings(Index) : String());
  if (FDroppedDown) PaintList();
  Invalidate();
  Click();
  Select();
}

void TCustomComboBox::Change() {
  Invalidate();
  if (FOnChange) FOnChange(this);
}

void TCustomComboBox::Select() {
  if (FOnSelect)
    FOnSelect(this);
  else
    Change();
}

void TCustomComboBox::DropDown() {
  if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (FOnCloseUp) FOnCloseUp(this);
}

// Without OnDrawItem, an item is drawn with the brush and font colours that PaintList or
// PaintClient prepared, which are highlight colours for the selected item. An index outside the
// list only fills the rectangle.
void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (FOnDrawItem) {
    FOnDrawItem(this, Index, Rect, State);
    return;
  }
  FCanvas->GetBrush()->SetStyle(bsSolid);
  FCanvas->FillRect(Rect);
  if (Index >= 0 && Index < FItems->Count()) {
    FCanvas->GetBrush()->SetStyle(bsClear);
    FCanvas->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
    FCanvas->GetBrush()->SetStyle(bsSolid);
  }
}

// Height arrives as FItemHeight and changes only if OnMeasureItem changes it.
void TCustomComboBox::MeasureItem(int Index, int& Height) {
  if (FOnMeasureItem) FOnMeasureItem(this, Index, Height);
}

// Only csOwnerDrawVariable asks for each item. MeasureItem is not const, hence the cast inside
// this const method.
int TCustomComboBox::ItemHeightOf(int Index) const {
  int H = FItemHeight;
  if (FStyle == csOwnerDrawVariable) const_cast<TCustomComboBox*>(this)->MeasureItem(Index, H);
  return H;
}

// Returns 1 for the frame plus the heights of the items above Index, counted from FTopIndex. With
// fixed 16-pixel items, item FTopIndex+2 starts at 33; an index at or above FTopIndex is assumed.
int TCustomComboBox::ItemTop(int Index) const {
  int Y = 1;
  for (int I = FTopIndex; I < Index; ++I) Y += ItemHeightOf(I);
  return Y;
}

// Spans the list width inside the 1-pixel frame.
TRect TCustomComboBox::GetListItemRect(int Index) const {
  const int Top = ItemTop(Index);
  return {1, Top, GetWidth() - 1, Top + ItemHeightOf(Index)};
}

// Insets the edit area by one pixel and leaves room for the button unless the style is csSimple;
// e.g. client width 141 gives Right = 141 - 16 - 1 = 124.
TRect TCustomComboBox::GetEditRect() const {
  const TRect R = GetClientRect();
  const int Right = FStyle == csSimple ? R.Right - 1 : R.Right - ComboButtonWidth - 1;
  return {1, 1, Right, R.Bottom - 1};
}

// Renders the open list into FListSurface. FCanvas is attached to that bitmap only for this call
// and detached at the end, and PaintClient does the same with the window surface.
void TCustomComboBox::PaintList() {
  if (!FDroppedDown) return;
  // Counts from FTopIndex: 10 items, top 4 and DropDownCount 8 give min(6, 8) = 6 rows, plus 2
  // pixels for the frame.
  const int Visible = std::min(FItems->Count() - FTopIndex, FDropDownCount);
  int Height = 2;
  for (int I = 0; I < Visible; ++I) Height += ItemHeightOf(FTopIndex + I);
  // An empty list still gets one item's height so the frame shows.
  if (Visible <= 0) Height = FItemHeight + 2;
  FListSurface->SetSize(GetWidth(), Height);
  FCanvas->SetSurface(&FListSurface->Surface());
  FCanvas->SetOrigin({0, 0});
  FCanvas->ResetClipRect();
  FCanvas->GetBrush()->SetStyle(bsSolid);
  FCanvas->GetBrush()->SetColor(GetColor());
  FCanvas->FillRect(FListSurface->Surface().Bounds());
  FCanvas->GetBrush()->SetColor(clWindowFrame);
  FCanvas->FrameRect(FListSurface->Surface().Bounds());
  for (int I = FTopIndex; I < FTopIndex + Visible; ++I) {
    const TRect R = GetListItemRect(I);
    TOwnerDrawState State;
    if (I == FItemIndex) State = TOwnerDrawState{odSelected, odFocused};
    // Clipping each item keeps DrawItem and OnDrawItem from painting over the items next to it.
    FCanvas->SetClipRect(R);
    FCanvas->SetFont(GetFont());
    FCanvas->GetBrush()->SetStyle(bsSolid);
    FCanvas->GetBrush()->SetColor(GetColor());
    if (State.Contains(odSelected)) {
      FCanvas->GetBrush()->SetColor(clHighlight);
      FCanvas->GetFont()->SetColor(clHighlightText);
    }
    DrawItem(I, R, State);
    // The focus rectangle is drawn after the item so it stays on top.
    if (State.Contains(odFocused)) FCanvas->DrawFocusRect(R);
    FCanvas->ResetClipRect();
  }
  FCanvas->SetSurface(nullptr);
}

// Paints the closed control: background, then the drop-down button (pressed while the list is
// open, arrow grey when disabled), then the edit area clipped to GetEditRect.
void TCustomComboBox::PaintClient() {
  TBitmap& Surface = WindowSurface();
  FCanvas->SetSurface(&Surface.Surface());
  const int B = GetBorderWidth();
  FCanvas->SetOrigin({B, B});
  FCanvas->SetClipRect(GetClientRect());
  const TRect R = GetClientRect();
  FCanvas->GetBrush()->SetStyle(bsSolid);
  FCanvas->GetBrush()->SetColor(GetColor());
  FCanvas->FillRect(R);
  if (FStyle != csSimple) {
    const TRect Btn{R.Right - ComboButtonWidth, R.Top, R.Right, R.Bottom};
    DrawButtonFace(FCanvas.get(), Btn, FDroppedDown);
    DrawDownArrow(FCanvas.get(), Btn, GetEnabled() ? clBtnText : clGrayText);
  }
  const TRect E = GetEditRect();
  // The whole edit area is highlighted only when the control is focused, closed and has no edit
  // part; an edit part shows its own text selection instead.
  const bool Selected = Focused() && !FDroppedDown && !HasEditPart();
  FCanvas->SetFont(GetFont());
  FCanvas->GetBrush()->SetColor(GetColor());
  FCanvas->IntersectClipRect(E);
  // Owner-drawn styles draw the current item through DrawItem with odComboBoxEdit, and only fill
  // the area when nothing is selected.
  if (IsOwnerDrawn()) {
    TOwnerDrawState State{odComboBoxEdit};
    if (Selected) State = State + TOwnerDrawState{odSelected, odFocused};
    if (FItemIndex >= 0) {
      if (Selected) {
        FCanvas->GetBrush()->SetColor(clHighlight);
        FCanvas->GetFont()->SetColor(clHighlightText);
      }
      DrawItem(FItemIndex, E, State);
    } else {
      FCanvas->FillRect(E);
    }
    if (Selected) FCanvas->DrawFocusRect(E);
  } else {
    FCanvas->FillRect(E);
    const String Shown = FEdit.GetText();
    if (Selected) {
      FCanvas->GetBrush()->SetColor(clHighlight);
      FCanvas->GetFont()->SetColor(clHighlightText);
      FCanvas->FillRect(E);
    }
    FCanvas->GetBrush()->SetStyle(bsClear);
    FCanvas->TextOut(E.Left + 1, E.Top, Shown);
    if (HasEditPart() && Focused() && FEdit.GetSelLength() > 0) {
      FCanvas->GetBrush()->SetStyle(bsSolid);
      FCanvas->GetBrush()->SetColor(clHighlight);
      FCanvas->GetFont()->SetColor(clHighlightText);
      // The selection is drawn again in highlight colours, starting at the width of the text
      // before it.
      FCanvas->TextOut(E.Left + 1 + FCanvas->TextWidth(Shown.substr(0, FEdit.GetSelStart())), E.Top,
                       FEdit.GetSelText());
    }
  }
  FCanvas->SetSurface(nullptr);
}

// Searches in a cycle from the item after the current one, ignoring case, so repeated presses of
// one letter step through the items that start with it. With 5 items and item 3 selected it tries
// 4, 0, 1, 2, 3. An empty list skips the loop and its % 0, and returns -1.
int TCustomComboBox::FindByFirstChar(Char C) const {
  const int N = FItems->Count();
  const Char Want = AnsiUpperChar(C);
  for (int Step = 1; Step <= N; ++Step) {
    const int I = ((FItemIndex < 0 ? -1 : FItemIndex) + Step) % N;
    const String S = FItems->Strings(I);
    if (!S.empty() && AnsiUpperChar(S[0]) == Want) return I;
  }
  return -1;
}

// Moves the selection for navigation keys and returns true for them, even when nothing moves; any
// other key returns false and changes nothing.
bool TCustomComboBox::ListKey(Word Key) {
  const int N = FItems->Count();
  int I = FItemIndex;
  // A page is one row less than the rows shown, and at least 1: 8 rows give 7, and a single item
  // gives 1.
  const int Page = std::max(1, std::min(N, FDropDownCount) - 1);
  switch (Key) {
  case VK_DOWN:
    // With nothing selected, any relative move lands on the first item.
    I = I < 0 ? 0 : I + 1;
    break;
  case VK_UP:
    I = I < 0 ? 0 : I - 1;
    break;
  case VK_HOME:
    I = 0;
    break;
  case VK_END:
    I = N - 1;
    break;
  case VK_NEXT:
    I = I < 0 ? 0 : I + Page;
    break;
  case VK_PRIOR:
    I = I < 0 ? 0 : I - Page;
    break;
  default:
    return false;
  }
  // An empty list swallows the key without selecting anything.
  if (N == 0) return true;
  // Moves past either end stop there, e.g. Down on the last item keeps it.
  I = std::clamp(I, 0, N - 1);
  if (I != FItemIndex) {
    if (FDroppedDown) {
      const int Visible = std::min(N, FDropDownCount);
      // Scrolls the open list just far enough to show the new item.
      if (I < FTopIndex) FTopIndex = I;
      if (I >= FTopIndex + Visible) FTopIndex = I - Visible + 1;
    }
    UserSelect(I);
  }
  return true;
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Indexed by FStyle, so this order must follow the order of TComboBoxStyle.
  static constexpr DWORD Styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                     CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                     CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
  Params.Style |= WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | Styles[FStyle];
  if (FSorted) Params.Style |= CBS_SORT;
  if (FCtl3D)
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
  Params.WinClassName = "COMBOBOX";
}

void TCustomComboBox::CreateWnd() {
  inherited::CreateWnd();
  // A new window always starts with the list closed and no list bitmap.
  FDroppedDown = false;
  FListSurface->SetSize(0, 0);
}

void TCustomComboBox::WndProc(TMessage& Message) {
  // The list closes when the focus leaves, before the control hears of it.
  if (Message.Msg == CM_EXIT && FDroppedDown) SetDroppedDown(false);
  inherited::WndProc(Message);
}

// Keeps the combo box's text in FEdit in every style; without an edit part, the text only ever
// holds the selected item's string or nothing.
void TCustomComboBox::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETTEXT:
    *reinterpret_cast<String*>(Message.LParam) = FEdit.GetText();
    return;
  case WM_GETTEXTLENGTH:
    Message.Result = static_cast<LRESULT>(FEdit.GetText().size());
    return;
  case WM_SETTEXT: {
    // With an edit part, any text is accepted. Without one, only an empty string (which clears the
    // selection) or a string IndexOf finds (which selects that item) changes anything; other text
    // is ignored, yet Result is still 1.
    const String S = Message.LParam ? *reinterpret_cast<const String*>(Message.LParam) : String();
    if (HasEditPart()) {
      SetEditText(S);
    } else if (S.empty()) {
      FItemIndex = -1;
      SetEditText(S);
    } else if (int I = FItems->IndexOf(S); I >= 0) {
      FItemIndex = I;
      SetEditText(FItems->Strings(I));
    }
    Message.Result = 1;
    Invalidate();
    return;
  }
  case CB_GETCURSEL:
    // -1 when nothing is selected.
    Message.Result = FItemIndex;
    return;
  case CB_SETCURSEL:
    // Read through intptr_t so a -1 sent as an unsigned WParam reaches SetItemIndex as -1.
    SetItemIndex(static_cast<int>(static_cast<intptr_t>(Message.WParam)));
    return;
  case CB_SHOWDROPDOWN:
    SetDroppedDown(Message.WParam != 0);
    return;
  case CB_GETDROPPEDSTATE:
    Message.Result = FDroppedDown ? 1 : 0;
    return;
  case WM_GETDLGCODE:
    // While the list is down, Enter and Escape close it instead of reaching the form.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FDroppedDown ? DLGC_WANTALLKEYS : 0);
    return;
  case WM_LBUTTONDOWN: {
    if (CanFocus() && !Focused()) SetFocus();
    const int X = LoWordSigned(Message.LParam);
    // The button is the last ComboButtonWidth pixels: with client width 141, x from 125 on counts
    // as the button.
    const bool OnButton = X >= GetClientWidth() - ComboButtonWidth;
    // In csSimple a click only focuses; otherwise a click on the button, or anywhere when there is
    // no edit part, toggles the list.
    if (FStyle != csSimple && (OnButton || !HasEditPart())) SetDroppedDown(!FDroppedDown);
    return;
  }
  case WM_SYSKEYDOWN:
    // Alt+Down and Alt+Up open and close the list.
    if (FStyle != csSimple && (Message.WParam == VK_DOWN || Message.WParam == VK_UP)) {
      SetDroppedDown(!FDroppedDown);
      return;
    }
    inherited::DefaultHandler(Message);
    return;
  case WM_KEYDOWN: {
    const Word Key = static_cast<Word>(Message.WParam);
    const TShiftState Shift = KeyShift(Message.LParam);
    // F4 without Alt, or Alt with Up or Down, toggles the list.
    if (FStyle != csSimple && ((Key == VK_F4 && !Shift.Contains(ssAlt)) ||
                               ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt)))) {
      SetDroppedDown(!FDroppedDown);
      return;
    }
    // Enter and Escape both close an open list, and both keep the current selection.
    if (FDroppedDown && (Key == VK_RETURN || Key == VK_ESCAPE)) {
      SetDroppedDown(false);
      return;
    }
    // Up, Down, Page Up and Page Down always move the list selection. Home and End do so only
    // without an edit part or while the list is open; otherwise they move the caret.
    const bool ListNav = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT ||
                         ((Key == VK_HOME || Key == VK_END) && (!HasEditPart() || FDroppedDown));
    if (ListNav) {
      ListKey(Key);
      return;
    }
    // Any other key edits the text, but only when there is an edit part.
    if (HasEditPart() && FEdit.KeyDown(Key, Shift.Contains(ssShift), Shift.Contains(ssCtrl))) Invalidate();
    return;
  }
  case WM_CHAR: {
    const Char C = static_cast<Char>(Message.WParam);
    if (HasEditPart()) {
      if (FEdit.KeyChar(C)) Invalidate();
    } else if (Ord(C) >= 32) {
      if (int I = FindByFirstChar(C); I >= 0 && I != FItemIndex) UserSelect(I);
    }
    return;
  }
  case WM_CUT:
    if (HasEditPart()) FEdit.Cut();
    return;
  case WM_COPY:
    // Copy works in every style, unlike Cut, Paste and Clear, since it leaves the text unchanged.
    FEdit.Copy();
    return;
  case WM_PASTE:
    if (HasEditPart()) FEdit.Paste();
    return;
  case WM_CLEAR:
    if (HasEditPart()) FEdit.Clear();
    return;
  case WM_NCPAINT:
    // Returns at once, so the inherited handler never sees non-client painting for combo boxes.
    return;
  case WM_PAINT:
    PaintClient();
    return;
  default:
    inherited::DefaultHandler(Message);
  }
}

// Publishes by name the properties TCustomComboBox registered unpublished, plus inherited ones
// such as the drag and dock events.
VCL_IMPLEMENT_CLASS(TComboBox, true) {
  for (const char* Name :
       {"Style",         "Constraints", "Ctl3D",       "DragCursor",  "DragKind",  "DragMode",
        "DropDownCount", "ImeMode",     "ImeName",     "ItemHeight",  "MaxLength", "ParentCtl3D",
        "PopupMenu",     "Sorted",      "Text",        "OnChange",    "OnCloseUp", "OnContextPopup",
        "OnDragDrop",    "OnDragOver",  "OnDrawItem",  "OnDropDown",  "OnEndDock", "OnEndDrag",
        "OnMeasureItem", "OnSelect",    "OnStartDock", "OnStartDrag", "Items"})
    P.Republish(Name);
  P.Republish("TabStop").Default(true);
}

} // namespace vcl

namespace vcl {

// Drives a combo box the way a user would; a null combo box, or one that does not accept mouse
// input, is left alone.
void SelectItem(TCustomComboBox* Combo, int Index) {
  if (!Combo || !AcceptsMouseInput(Combo)) return;
  // The press on the button drops the list down (and focuses the combo box), the release of the
  // pick closes it.
  if (!Combo->GetDroppedDown() && Combo->GetStyle() != csSimple)
    ClickAt(Combo, Combo->GetClientWidth() - ComboButtonWidth / 2, Combo->GetClientHeight() / 2);
  Combo->PickItem(Index);
}

} // namespace vcl

namespace vcl {

namespace {
// Integer type info spanning the full signed 32-bit range, built once on first use and then
// reused, so ModalResult is registered under the name TModalResult.
PTypeInfo ModalResultTypeInfo() {
  static const PTypeInfo Info = MakeOrdTypeInfo("TModalResult", tkInteger, otSLong, INT32_MIN, INT32_MAX);
  return Info;
}

// A button face: raised (highlight and light over shadow and dark shadow) or pressed.
void PaintButtonFace(TCanvas* C, TRect R, bool Pressed, bool Framed) {
  C->GetBrush()->SetStyle(bsSolid);
  // A framed face gets a 1-pixel window-frame outline, and the rest is drawn one pixel inside it.
  if (Framed) {
    C->GetBrush()->SetColor(clWindowFrame);
    C->FrameRect(R);
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
  C->GetBrush()->SetColor(clBtnFace);
  C->FillRect(R);
  if (Pressed) {
    C->GetBrush()->SetColor(clBtnShadow);
    C->FrameRect(R);
  } else {
    Frame3D(C, R, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(C, R, cl3DLight, clBtnShadow, 1);
  }
}

// Removes accelerator markers: a single & is dropped and && becomes one &. For example, "Save &&
// E&xit" becomes "Save & Exit", and a trailing & vanishes.
String StripAccel(const String& S) {
  String R;
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '&') {
      if (I + 1 < S.size() && S[I + 1] == '&')
        ++I;
      else
        continue;
    }
    R += S[I];
  }
  return R;
}
} // namespace

VCL_IMPLEMENT_CLASS(TButtonControl, false) {}

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  // The window reports the click itself (mouse released over it, space bar).
  FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks};
}

// Press and release: a mouse press or Space marks the button pressed. It activates only on
// release, when the mouse is still inside the client rectangle or Space comes up while pressed.
void TButtonControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
    if (CanFocus() && !Focused()) SetFocus();
    FPressed = true;
    Invalidate();
    return;
  case WM_LBUTTONUP: {
    // A release with no press recorded by this control does nothing.
    if (!FPressed) return;
    FPressed = false;
    Invalidate();
    const int X = LoWordSigned(Message.LParam), Y = HiWordSigned(Message.LParam);
    const TRect R = GetClientRect();
    // The right and bottom edges are outside the rectangle.
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) Activate();
    return;
  }
  case WM_KEYDOWN:
    if (Message.WParam == VK_SPACE) {
      FPressed = true;
      Invalidate();
    }
    return;
  case WM_KEYUP:
    if (Message.WParam == VK_SPACE && FPressed) {
      FPressed = false;
      Invalidate();
      Activate();
    }
    return;
  default:
    inherited::DefaultHandler(Message);
  }
}

VCL_IMPLEMENT_CLASS(TButton, true) {
  P.Property("Cancel", &TButton::GetCancel, &TButton::SetCancel).Default(false);
  P.Property("Caption", &TButton::GetCaption, &TButton::SetCaption, TypeInfos::TCaption());
  P.Property("Default", &TButton::GetDefault, &TButton::SetDefault).Default(false);
  P.Property("ModalResult", &TButton::GetModalResult, &TButton::SetModalResult, ModalResultTypeInfo())
      .Default(0);
  P.Republish("TabStop").Default(true);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(GetLeft(), GetTop(), 75, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  RecreateWnd();
}

// Sets the parent form's modal result before the inherited click, so a click handler runs after it
// and can still change it; a ModalResult of 0 is set as well.
void TButton::Click() {
  if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
  inherited::Click();
}

void TButton::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WinClassName = "BUTTON";
}

void TButton::WndProc(TMessage& Message) {
  // Only Enter or Escape with no Shift, Ctrl or Alt in the key data can click the button.
  if (Message.Msg == CM_DIALOGKEY && KeyDataToShiftState(Message.LParam).Empty()) {
    // The default button answers Enter unless another button has the focus (that one takes it).
    TCustomForm* Form = GetParentForm(this);
    TWinControl* Active = Form ? Form->GetActiveControl() : nullptr;
    const bool OtherButton = Active && Active != this && dynamic_cast<TButton*>(Active);
    if (((Message.WParam == VK_RETURN && FDefault && !OtherButton) ||
         (Message.WParam == VK_ESCAPE && FCancel)) &&
        CanFocus()) {
      Click();
      // Result 1 tells the sender that the key was used.
      Message.Result = 1;
      return;
    }
  }
  inherited::WndProc(Message);
}

// Paints nothing until the window exists. The face is framed when the button is the default or has
// the focus, and the caption is grey when disabled.
void TButton::PaintWindow() {
  if (!HandleAllocated()) return;
  TCanvas C(&WindowSurface().Surface());
  const int B = GetBorderWidth();
  C.SetOrigin({B, B});
  C.SetClipRect(GetClientRect());
  const TRect R = GetClientRect();
  PaintButtonFace(&C, R, FPressed, FDefault || Focused());
  C.SetFont(GetFont());
  if (!GetEnabled()) C.GetFont()->SetColor(clGrayText);
  C.GetBrush()->SetStyle(bsClear);
  PaintContent(&C, R);
}

// Centres the caption without accelerator markers and moves it one pixel right and down while
// pressed. For example, a 75 x 25 rectangle with 30 x 13 text gives (22, 6), and (23, 7) when
// pressed.
void TButton::PaintContent(TCanvas* C, const TRect& R) {
  const String Text = StripAccel(GetCaption());
  const int Shift = FPressed ? 1 : 0;
  C->TextOut((R.Width() - C->TextWidth(Text)) / 2 + Shift, (R.Height() - C->TextHeight(Text)) / 2 + Shift,
             Text);
}

VCL_IMPLEMENT_CLASS(TCustomCheckBox, false) {
  using C = TCustomCheckBox;
  P.Property("Alignment", &C::GetAlignment, &C::SetAlignment).Default(taRightJustify).Unpublished();
  P.Property("AllowGrayed", &C::GetAllowGrayed, &C::SetAllowGrayed).Default(false).Unpublished();
  P.Property("Caption", &C::GetCaption, &C::SetCaption, TypeInfos::TCaption()).Unpublished();
  // Checked is stored only when the box is not grayed; a grayed box is saved through State alone.
  P.Property("Checked", &C::GetChecked, &C::SetChecked)
      .Stored([](const TObject* O) { return static_cast<const C*>(O)->GetState() != cbGrayed; })
      .Default(false)
      .Unpublished();
  P.Property("State", &C::GetState, &C::SetState).Default(cbUnchecked).Unpublished();
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(GetLeft(), GetTop(), 97, 17);
  SetTabStop(true);
  SetParentColor(true);
}

// Every real change raises Click, whether it comes from the user or from code; setting the same
// value raises nothing.
void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (Value == FState) return;
  FState = Value;
  Invalidate();
  Click();
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
}

// Steps unchecked to checked to unchecked; with AllowGrayed it steps unchecked to grayed, grayed
// to checked, then checked to unchecked.
void TCustomCheckBox::Toggle() {
  switch (FState) {
  case cbUnchecked:
    SetState(FAllowGrayed ? cbGrayed : cbChecked);
    break;
  case cbChecked:
    SetState(cbUnchecked);
    break;
  case cbGrayed:
    SetState(cbChecked);
    break;
  }
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WinClassName = "BUTTON";
}

void TCustomCheckBox::PaintWindow() {
  if (!HandleAllocated()) return;
  TCanvas C(&WindowSurface().Surface());
  const int B = GetBorderWidth();
  C.SetOrigin({B, B});
  C.SetClipRect(GetClientRect());
  const TRect R = GetClientRect();
  C.GetBrush()->SetColor(GetColor());
  C.FillRect(R);
  constexpr int Box = 13;
  // taRightJustify puts the box at the left with the caption to its right; any other alignment
  // puts the box at the right edge and starts the caption at 0.
  const int BoxLeft = FAlignment == taRightJustify ? 0 : R.Right - Box;
  // Centres the box vertically: a 17-pixel height with a 13-pixel box gives a top of 2.
  const int BoxTop = (R.Height() - Box) / 2;
  TRect BoxRect{BoxLeft, BoxTop, BoxLeft + Box, BoxTop + Box};
  Frame3D(&C, BoxRect, clBtnShadow, clBtnHighlight, 1);
  Frame3D(&C, BoxRect, cl3DDkShadow, cl3DLight, 1);
  // The box face is grey when the box is grayed, pressed or disabled.
  C.GetBrush()->SetColor(FState == cbGrayed || FPressed || !GetEnabled() ? clBtnFace : clWindow);
  C.FillRect(BoxRect);
  if (FState != cbUnchecked) {
    // The classic tick: a short stroke down-right then a long one up-right, three pixels thick.
    C.GetPen()->SetColor(FState == cbGrayed || !GetEnabled() ? clBtnShadow : clWindowText);
    const int X = BoxRect.Left + 1, Y = BoxRect.Top + 3;
    for (int I = 0; I < 3; ++I) {
      C.MoveTo(X, Y + I + 1);
      C.LineTo(X + 2, Y + I + 3);
      C.LineTo(X + 7, Y + I - 2);
    }
  }
  C.SetFont(GetFont());
  if (!GetEnabled()) C.GetFont()->SetColor(clGrayText);
  const String Text = StripAccel(GetCaption());
  const int TextX = FAlignment == taRightJustify ? Box + 4 : 0;
  C.GetBrush()->SetStyle(bsClear);
  C.TextOut(TextX, (R.Height() - C.TextHeight(Text)) / 2, Text);
  if (Focused()) {
    // The focus rectangle wraps the caption with one pixel to spare on each side and spans the
    // full height.
    const TRect F{TextX - 1, 0, TextX + C.TextWidth(Text) + 1, R.Height()};
    C.DrawFocusRect(F);
  }
}

VCL_IMPLEMENT_CLASS(TCheckBox, true) {
  for (const char* Name : {"Alignment", "AllowGrayed", "Caption", "Checked", "State"}) P.Republish(Name);
  P.Republish("TabStop").Default(true);
  // ParentColor defaults to true to match the constructor.
  P.Republish("ParentColor").Default(true);
}

VCL_IMPLEMENT_CLASS(TCustomLabel, false) {
  using C = TCustomLabel;
  P.Property("Alignment", &C::GetAlignment, &C::SetAlignment).Default(taLeftJustify).Unpublished();
  P.Property("AutoSize", &C::GetAutoSize, &C::SetAutoSize).Default(true).Unpublished();
  P.Property("Caption", &C::GetCaption, &C::SetCaption, TypeInfos::TCaption()).Unpublished();
  P.Property("FocusControl", &C::GetFocusControl, &C::SetFocusControl).Unpublished();
  P.Property("ShowAccelChar", &C::GetShowAccelChar, &C::SetShowAccelChar).Default(true).Unpublished();
  P.Property("Transparent", &C::GetTransparent, &C::SetTransparent).Default(false).Unpublished();
  P.Property("WordWrap", &C::GetWordWrap, &C::SetWordWrap).Default(false).Unpublished();
}

// A graphic control with no window of its own; 65 x 17 is the starting size, which AdjustBounds
// replaces when auto-sizing.
TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle =
      TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csReplicatable, csDoubleClicks};
  SetBounds(GetLeft(), GetTop(), 65, 17);
  SetParentColor(true);
}

// Breaks the free-notification link so the focus control holds no pointer to this label once it is
// gone.
TCustomLabel::~TCustomLabel() { SetFocusControl(nullptr); }

// Keeps a free-notification link with the current focus control, so Notification can clear the
// pointer when that control is destroyed.
void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (Value == FFocusControl) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

String TCustomLabel::GetDisplayCaption() const {
  return FShowAccelChar ? StripAccel(GetCaption()) : GetCaption();
}

// Returns the character after the first single &; && pairs are skipped, and a trailing & has no
// character. For example, "&&Save &As" gives 'A'. The result is 0 when ShowAccelChar is off.
Char TCustomLabel::GetAccelChar() const {
  if (!FShowAccelChar) return 0;
  const String S = GetCaption();
  for (size_t I = 0; I + 1 < S.size(); ++I) {
    if (S[I] != '&') continue;
    if (S[I + 1] == '&') {
      ++I;
      continue;
    }
    return S[I + 1];
  }
  return 0;
}

// Fits the label to its caption's extent. An empty caption keeps the width and takes the height of
// a space. Nothing happens while the component is loading or when AutoSize is off.
void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || IsLoading()) return;
  TCanvas Probe;
  Probe.SetFont(GetFont());
  const String Text = GetDisplayCaption();
  const TSize Size = Probe.TextExtent(Text.empty() ? String(" ") : Text);
  SetBounds(GetLeft(), GetTop(), Text.empty() ? GetWidth() : Size.cx, Size.cy);
}

void TCustomLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  // A case-insensitive match with the accelerator moves the focus to FocusControl and marks the
  // character handled; otherwise the message continues to the inherited handler.
  case CM_DIALOGCHAR: {
    const Char Accel = GetAccelChar();
    if (FFocusControl && GetEnabled() && Accel != 0 &&
        AnsiUpperChar(Accel) == AnsiUpperChar(static_cast<Char>(Message.WParam)) &&
        FFocusControl->CanFocus()) {
      FFocusControl->SetFocus();
      Message.Result = 1;
      return;
    }
    break;
  }
  case CM_TEXTCHANGED:
  case CM_FONTCHANGED:
    // The inherited handler applies the text or font first, so the new size is measured from it.
    inherited::WndProc(Message);
    AdjustBounds();
    Invalidate();
    return;
  default:
    break;
  }
  inherited::WndProc(Message);
}

// Opaque labels fill their colour first. The text sits at the top and its x follows the alignment:
// width 65 with text width 40 gives 12 centred and 25 right-aligned. The brush is left solid
// afterwards.
void TCustomLabel::Paint() {
  TCanvas* C = GetCanvas();
  const TRect R{0, 0, GetWidth(), GetHeight()};
  if (!FTransparent) {
    C->GetBrush()->SetStyle(bsSolid);
    C->GetBrush()->SetColor(GetColor());
    C->FillRect(R);
  }
  C->SetFont(GetFont());
  if (!GetEnabled()) C->GetFont()->SetColor(clGrayText);
  const String Text = GetDisplayCaption();
  const int W = C->TextWidth(Text);
  int X = 0;
  if (FAlignment == taCenter) X = (R.Width() - W) / 2;
  if (FAlignment == taRightJustify) X = R.Width() - W;
  C->GetBrush()->SetStyle(bsClear);
  C->TextOut(X, 0, Text);
  C->GetBrush()->SetStyle(bsSolid);
}

VCL_IMPLEMENT_CLASS(TLabel, true) {
  for (const char* Name :
       {"Alignment", "AutoSize", "Caption", "FocusControl", "ShowAccelChar", "Transparent", "WordWrap"})
    P.Republish(Name);
  P.Republish("ParentColor").Default(true);
}

} // namespace vcl
