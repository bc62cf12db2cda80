/*
 * Implements data-aware edit controls, each bound to one dataset field through a TFieldDataLink
 * that the base class creates and owns. The link's data, editing, update and active notifications
 * reach the base class's methods, which keep a null flag (shown as the null text or as blank),
 * filter keys, pick the background from the enabled, read-only and focus state, and can paint a
 * flat border over the non-client area. Leaving the control runs DoExitStart, then writes the
 * record, retrying once in edit mode and keeping the focus if that fails. TDORUVUDbEdit trims and
 * proper-cases text on its way to the field. TVYKDbBaseEdit keeps a cached text value, converts it
 * on each change and on exit, and reports bounds failures.
 */
#include "runtime/DbEdit.h"

#include "qbase5/VYKConvert.h"
#include "qbase5/VYKDialogs.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Windows.h"

namespace qdb {

using namespace vcl;

namespace {
// Built once on first call and returned by reference; each constructor copies it into
// FPermittedChars, so a descendant that replaces its own set leaves the others untouched.
const TCharSet& PrintableChars() {
  static const TCharSet Set = TCharSet::Range(static_cast<Char>(32), static_cast<Char>(255));
  return Set;
}
} // namespace

// ---- TDORUVUCustomDbEdit ---------------------------------------------------------------------

TDORUVUCustomDbEdit::TDORUVUCustomDbEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FNullStr = qbase::VYKNullStr;
  FColorRO = qbase::VYKROColor;
  FPermittedChars = PrintableChars();
  // The window starts read-only; EditingChange lifts that only while the link is editing, which
  // the key, paste, cut, undo and delete paths bring about through FDataLink->Edit().
  SetWindowReadOnly(true);
  FControlStyle.Include(csReplicatable);
  // Owned by the edit and freed in the destructor.
  FDataLink = new TFieldDataLink();
  FDataLink->SetControl(this);
  // Virtual callbacks go through the object, so a descendant's override receives them.
  FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
  // EditingChange is not virtual, so the qualified call always runs this class's version.
  FDataLink->OnEditingChange = [this](TObject* Sender) { TDORUVUCustomDbEdit::EditingChange(Sender); };
  FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };
  FDataLink->OnActiveChange = [this](TObject* Sender) { ActiveChange(Sender); };
}

TDORUVUCustomDbEdit::~TDORUVUCustomDbEdit() {
  // Cleared before the inherited destructor runs: notifications that arrive while the edit is
  // being torn down find no link.
  TFieldDataLink* Link = FDataLink;
  FDataLink = nullptr;
  delete Link;
}

void TDORUVUCustomDbEdit::SetBlankWhenNull(bool Value) {
  // DisplayText changes the shown text only while the null flag is set, so toggling this on a
  // non-null value has no visible effect.
  if (Value == FBlankWhenNull) return;
  FBlankWhenNull = Value;
  DisplayText();
}

String TDORUVUCustomDbEdit::GetDataField() const { return FDataLink ? FDataLink->GetFieldName() : String(); }

void TDORUVUCustomDbEdit::SetDataField(const String& Value) {
  // Runs before the new name is set, so GetDataField still names the old field and a MaxLength
  // equal to that field's size is dropped; at design time the typed MaxLength is kept.
  if (!IsDesigning()) ResetMaxLength();
  FDataLink->SetFieldName(Value);
}

TDataSource* TDORUVUCustomDbEdit::GetDataSource() const {
  return FDataLink ? FDataLink->GetDataSource() : nullptr;
}

void TDORUVUCustomDbEdit::SetDataSource(TDataSource* Value) {
  // While loading, a data source fixed on the link is not replaced; the free notification lets
  // Notification detach the source when it is destroyed.
  if (!(FDataLink->GetDataSourceFixed() && IsLoading())) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TDORUVUCustomDbEdit::SetNull(bool Value) {
  TField* Field = GetField();
  // A required field turns a null request into false, so with FNull already false the call returns
  // at the next line without touching the field.
  if (Value && Field && Field->GetRequired()) Value = false;
  if (Value == FNull) return;
  FNull = Value;
  if (Value) {
    try {
      // The link is put in edit mode before Clear, because a field write needs the dataset in an
      // editing state.
      if (Field && !Field->IsNull()) {
        FDataLink->Edit();
        Field->Clear();
      }
    } catch (...) {
      // The null state stands even when the field refused the write.
    }
    // Entering edit mode reloads the field, which resets the flag; the request still holds.
    FNull = true;
  }
  // A non-null request only drops the flag; the current text stays until DataChange or typing
  // replaces it.
  DisplayText();
}

void TDORUVUCustomDbEdit::SetNullStr(const String& Value) {
  if (Value == FNullStr) return;
  FNullStr = Value;
  DisplayText();
}

// NullStr is stored only when it differs from the suite-wide text and blank-when-null is off,
// since a blank display never shows it.
bool TDORUVUCustomDbEdit::StoreNullStr() const { return FNullStr != qbase::VYKNullStr && !FBlankWhenNull; }

bool TDORUVUCustomDbEdit::GetReadOnly() const { return FDataLink && FDataLink->GetReadOnly(); }

void TDORUVUCustomDbEdit::SetReadOnly(bool Value) {
  if (Value == GetReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  // The background follows the new state, and a read-only edit leaves the tab order.
  UpdateColors();
  SetTabStop(!Value);
}

void TDORUVUCustomDbEdit::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  // Turning flat on paints the border now; turning it off recreates the window so the standard
  // border is drawn again.
  if (FFlat)
    FlattenControl();
  else
    RecreateWnd();
}

void TDORUVUCustomDbEdit::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // Alignment is a window style applied in CreateParams, so it takes effect only through a new
  // window.
  RecreateWnd();
}

// Each generated setter returns on an unchanged value, else stores it and recomputes the
// background.
#define VCL_COLOR_SETTER(Prop)                                                                               \
  void TDORUVUCustomDbEdit::Set##Prop(TColor Value) {                                                        \
    if (Value == F##Prop) return;                                                                            \
    F##Prop = Value;                                                                                         \
    UpdateColors();                                                                                          \
  }
VCL_COLOR_SETTER(ColorBorderFocus)
VCL_COLOR_SETTER(ColorBorderUnfocus)
VCL_COLOR_SETTER(ColorFocus)
VCL_COLOR_SETTER(ColorRO)
VCL_COLOR_SETTER(ColorRW)
#undef VCL_COLOR_SETTER

void TDORUVUCustomDbEdit::SetColorDisabled(TColor Value) {
  if (Value == FColorDisabled) return;
  FColorDisabled = Value;
  // A disabled control takes the new colour through the enabled-change handling.
  if (!GetEnabled()) {
    SetEnabled(true);
    SetEnabled(false);
  }
}

TField* TDORUVUCustomDbEdit::GetField() const { return FDataLink ? FDataLink->GetField() : nullptr; }

void TDORUVUCustomDbEdit::DoExitStart() {}

void TDORUVUCustomDbEdit::DisplayText() {
  // A non-null value's text is set by DataChange; this only replaces the text when the flag says
  // null.
  if (FNull) SetText(FBlankWhenNull ? String() : FNullStr);
}

void TDORUVUCustomDbEdit::UpdateColors() {
  // Checks run in priority order: grid parent, flat, disabled, read-only, focused, normal. A
  // disabled read-only edit therefore gets FColorDisabled. Inside a grid the colour properties are
  // ignored: focused uses window colours, unfocused uses highlight colours.
  if (dynamic_cast<TCustomGrid*>(GetParent())) {
    if (Focused()) {
      SetColor(clWindow);
      GetFont()->SetColor(clWindowText);
    } else {
      SetColor(clHighlight);
      GetFont()->SetColor(clHighlightText);
    }
  } else if (FFlat) {
    FlattenControl();
  } else if (!GetEnabled()) {
    SetColor(FColorDisabled);
  } else if (GetReadOnly()) {
    SetColor(FColorRO);
  } else if (FFocused) {
    SetColor(FColorFocus);
  } else {
    SetColor(FColorRW);
  }
  Invalidate();
}

void TDORUVUCustomDbEdit::FlattenControl() {
  // Without a window there is nothing to paint; the next WM_NCPAINT runs this again once the
  // handle exists.
  if (!HandleAllocated()) return;
  // Resting is the background colour when not hot; the focus fill differs from the unfocused fill
  // only for an enabled, writable edit.
  TColor FillUnfocus, FillFocus, Resting;
  if (!GetEnabled()) {
    FillUnfocus = FillFocus = Resting = FColorDisabled;
  } else if (GetReadOnly()) {
    FillUnfocus = FillFocus = Resting = FColorRO;
  } else {
    FillUnfocus = Resting = FColorRW;
    FillFocus = FColorFocus;
  }
  // The four brushes and the window DC are released by TRelease's destructor when the function
  // leaves, also when it leaves by an exception.
  HBRUSH BorderFocus = CreateSolidBrush(ColorToRGB(FColorBorderFocus));
  HBRUSH BorderUnfocus = CreateSolidBrush(ColorToRGB(FColorBorderUnfocus));
  HBRUSH UnfocusFill = CreateSolidBrush(ColorToRGB(FillUnfocus));
  HBRUSH FocusFill = CreateSolidBrush(ColorToRGB(FillFocus));
  HWND Wnd = GetHandle();
  HDC DC = GetWindowDC(Wnd);
  struct TRelease {
    HWND Wnd;
    HDC DC;
    HBRUSH Brushes[4];
    ~TRelease() {
      ReleaseDC(Wnd, DC);
      for (HBRUSH B : Brushes) DeleteObject(B);
    }
  } Release{Wnd, DC, {BorderFocus, BorderUnfocus, UnfocusFill, FocusFill}};
  TRect R;
  GetWindowRect(Wnd, &R);
  // Window coordinates become local to the window DC, whose origin is the window's top-left
  // corner.
  OffsetRect(&R, -R.Left, -R.Top);
  // Hot means focused or under the mouse, and never at design time, so the designer always shows
  // the resting border.
  bool Hot = !IsDesigning() && (FFocused || FMouseOver);
  // Three nested one-pixel rings are drawn: the outer one in the border colour, the inner two in
  // the fill colour, and the client background is set to match that fill.
  if (!Hot) {
    SetColor(Resting);
    FrameRect(DC, &R, BorderUnfocus);
    InflateRect(&R, -1, -1);
    FrameRect(DC, &R, UnfocusFill);
    InflateRect(&R, -1, -1);
    FrameRect(DC, &R, UnfocusFill);
  } else {
    SetColor(GetReadOnly() ? FColorRO : FColorFocus);
    FrameRect(DC, &R, BorderFocus);
    InflateRect(&R, -1, -1);
    FrameRect(DC, &R, FocusFill);
    InflateRect(&R, -1, -1);
    FrameRect(DC, &R, FocusFill);
  }
}

// A dataset opening or closing may change the bound field's size, so the MaxLength check runs
// again.
void TDORUVUCustomDbEdit::ActiveChange(TObject*) { ResetMaxLength(); }

void TDORUVUCustomDbEdit::DataChange(TObject*) {
  if (TField* Field = GetField()) {
    FNull = Field->IsNull();
    // A focused edit on a modifiable link shows the field's editing text, otherwise its display
    // text; a null field keeps the old text here and DisplayText then shows the null text or
    // blank.
    if (!FNull) SetText(FFocused && FDataLink->CanModify() ? Field->GetText() : Field->GetDisplayText());
    DisplayText();
  } else {
    // With no field, the designer shows the component's name and a running program shows empty
    // text.
    SetText(IsDesigning() ? GetName() : String());
  }
}

void TDORUVUCustomDbEdit::UpdateData(TObject*) {
  TField* Field = GetField();
  if (!Field) return;
  String Text = GetText();
  // The field is written only when its text differs, so an unchanged value is not written back.
  if (Field->GetText() != Text) Field->SetText(Text);
}

void TDORUVUCustomDbEdit::EditingChange(TObject*) { SetWindowReadOnly(!FDataLink->Editing()); }

void TDORUVUCustomDbEdit::SetFocused(bool Value) {
  if (Value == FFocused) return;
  FFocused = Value;
  // FFocused is set before Reset, so the reload through DataChange switches between editing text
  // and display text for the new focus state.
  FDataLink->Reset();
  UpdateColors();
  SelectAll();
}

void TDORUVUCustomDbEdit::ResetMaxLength() {
  // A MaxLength of zero or below means no limit, so there is nothing to drop.
  if (GetMaxLength() <= 0 || !FDataLink) return;
  TDataSource* Source = GetDataSource();
  if (!Source || !Source->GetDataSet()) return;
  TField* Field = Source->GetDataSet()->FindField(GetDataField());
  // With a string field of size 30, a MaxLength of 30 becomes 0 (no limit); a MaxLength of 20 is
  // kept.
  if (Field && (Field->GetDataType() == ftString || Field->GetDataType() == ftWideString) &&
      Field->GetSize() == GetMaxLength())
    TCustomEdit::SetMaxLength(0);
}

bool TDORUVUCustomDbEdit::ExecuteAction(TBasicAction* Action) {
  // The control handles the action first; only when it does not does the data link get the action.
  return inherited::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TDORUVUCustomDbEdit::UpdateAction(TBasicAction* Action) {
  return inherited::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

bool TDORUVUCustomDbEdit::UseRightToLeftAlignment() const {
  return DBUseRightToLeftAlignment(this, GetField());
}

void TDORUVUCustomDbEdit::Loaded() {
  inherited::Loaded();
  ResetMaxLength();
  // At design time the edit shows the field's current value or its own name once loading has
  // finished.
  if (IsDesigning()) DataChange(this);
  UpdateColors();
}

void TDORUVUCustomDbEdit::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Detaching avoids keeping a pointer to a data source being destroyed.
  if (Operation == opRemove && FDataLink && AComponent && AComponent == GetDataSource())
    SetDataSource(nullptr);
}

void TDORUVUCustomDbEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Both alignment bits are cleared first, so only the style for the current alignment remains.
  Params.Style &= ~static_cast<DWORD>(ES_RIGHT | ES_CENTER);
  if (FAlignment == taRightJustify)
    Params.Style |= ES_RIGHT;
  else if (FAlignment == taCenter)
    Params.Style |= ES_CENTER;
  if (GetReadOnly()) Params.Style |= ES_READONLY;
}

void TDORUVUCustomDbEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  // Enter and exit are handled here completely and never reach the inherited handler.
  case CM_ENTER:
    CMEnter();
    return;
  case CM_EXIT:
    CMExit();
    return;
  case CM_GETDATALINK:
    // Returns the link pointer in the message result, so other code can reach this control's data
    // link through the message.
    Message.Result = reinterpret_cast<LRESULT>(FDataLink);
    return;
  case CM_ENABLEDCHANGED:
    // The inherited handler runs first, so the colour and border code sees the already changed
    // state.
    inherited::WndProc(Message);
    CMEnabledChanged();
    return;
  case CM_MOUSEENTER:
    inherited::WndProc(Message);
    CMMouseEnter();
    return;
  case CM_MOUSELEAVE:
    inherited::WndProc(Message);
    CMMouseLeave();
    return;
  case WM_NCPAINT:
    inherited::WndProc(Message);
    if (FFlat) FlattenControl();
    return;
  case WM_CUT:
  case WM_UNDO:
    // The link enters edit mode before the inherited handler changes the text, so the change
    // happens on an edited record.
    FDataLink->Edit();
    break;
  case WM_PASTE:
    FDataLink->Edit();
    // Pasted text is a value, so the null flag drops without the field being written.
    FNull = false;
    break;
  default:
    break;
  }
  inherited::WndProc(Message);
}

void TDORUVUCustomDbEdit::CMEnter() {
  SetFocused(true);
  DoEnter();
  // With a Far East system locale, a modifiable link makes the window writable on entry instead of
  // waiting for editing to start.
  if (SysLocale.FarEast && FDataLink->CanModify()) SetWindowReadOnly(false);
}

void TDORUVUCustomDbEdit::CMExit() {
  DoExitStart(); // an exception leaves the exit here: nothing is written
  try {
    // On failure the link enters edit mode and the write is tried once more; a second failure
    // selects the text, takes the focus back and rethrows, so SetFocused(false) and DoExit do not
    // run.
    FDataLink->UpdateRecord();
  } catch (...) {
    try {
      FDataLink->Edit();
      FDataLink->UpdateRecord();
    } catch (...) {
      SelectAll();
      SetFocus();
      throw;
    }
  }
  SetFocused(false);
  DoExit();
}

void TDORUVUCustomDbEdit::CMEnabledChanged() {
  // An enabled edit gets its state colour again; a disabled one takes FColorDisabled directly.
  if (GetEnabled())
    UpdateColors();
  else
    SetColor(FColorDisabled);
}

void TDORUVUCustomDbEdit::CMMouseEnter() {
  // The flag feeds the hot test in FlattenControl, so a flat border redraws as the mouse crosses
  // it.
  FMouseOver = true;
  if (FFlat) FlattenControl();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TDORUVUCustomDbEdit::CMMouseLeave() {
  FMouseOver = false;
  if (FFlat) FlattenControl();
  if (OnMouseExit) OnMouseExit(this);
}

void TDORUVUCustomDbEdit::DoEnter() {
  // The user handler runs before the recolour, while in DoExit the recolour runs first.
  if (OnEnter) OnEnter(this);
  UpdateColors();
}

void TDORUVUCustomDbEdit::DoExit() {
  UpdateColors();
  if (OnExit) OnExit(this);
}

void TDORUVUCustomDbEdit::SendNextDlgCtl(WPARAM Previous) {
  // Per WM_NEXTDLGCTL, a wParam of 1 moves to the previous control and 0 to the next.
  if (TCustomForm* Form = GetParentForm(this)) Form->Perform(WM_NEXTDLGCTL, Previous, 0);
}

void TDORUVUCustomDbEdit::KeyDown(Word& Key, TShiftState Shift) {
  // Arrow keys move between controls only when no shift state is held; the key is zeroed so the
  // inherited handler ignores it.
  if (qbase::VYKArrowsAsTab && Shift.Empty()) {
    if (Key == VK_UP) {
      Key = 0;
      SendNextDlgCtl(1);
    } else if (Key == VK_DOWN) {
      Key = 0;
      SendNextDlgCtl(0);
    }
  }
  inherited::KeyDown(Key, Shift);
  // Delete and Shift+Insert change the text, so the link enters edit mode.
  if (Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift))) FDataLink->Edit();
}

void TDORUVUCustomDbEdit::KeyPress(Char& Key) {
  if (Key == '\r' && qbase::VYKEnterAsTab) {
    Key = 0;
    SendNextDlgCtl(0);
  } else if (Key == '\x1B' && qbase::VYKESCAsUndo) {
    Key = 0;
    Undo();
  } else if (Key == '\x0E' && FAllowKbdNull) {
    SetNull(true);
    if (OnNull) OnNull(this);
    Key = 0;
  } else if (FPermittedChars.Empty()) {
    Key = 0;
    MessageBeep(0);
  } else if (Ord(Key) >= 32 && !FPermittedChars.Contains(Key)) {
    Key = 0;
    MessageBeep(0);
  } else if (FPermittedChars.Contains(Key)) {
    FNull = false;
  }
  inherited::KeyPress(Key);
  Byte K = Ord(Key);
  // Backspace, codes 22 and 24 and printable keys start editing; Escape (27) reaches here only
  // when ESC-as-undo is off and reloads the field.
  if (K == 8 || K == 22 || K == 24 || K >= 32) {
    FDataLink->Edit();
  } else if (K == 27) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
  }
}

void TDORUVUCustomDbEdit::Change() {
  // The link is marked modified before OnChange handlers run.
  FDataLink->Modified();
  inherited::Change();
}

VCL_IMPLEMENT_CLASS(TDORUVUCustomDbEdit, true) {
  using T = TDORUVUCustomDbEdit;
  P.Property("InfoPower", &T::GetInfoPower, &T::SetInfoPower).Default(false);
  P.Property("AllowKbdNull", &T::GetAllowKbdNull, &T::SetAllowKbdNull).Default(true);
  P.Property("BlankWhenNull", &T::GetBlankWhenNull, &T::SetBlankWhenNull).Default(false);
  P.Property("DataField", &T::GetDataField, &T::SetDataField);
  P.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  // Null and Version are not written to form files: the null state comes from the field, and the
  // version is fixed.
  P.Property("Null", &T::GetNull, &T::SetNull).NotStored();
  // Written whenever it differs from the suite-wide null text, even when empty.
  P.Property("NullStr", &T::GetNullStr, &T::SetNullStr).NoDefault().Stored([](const TObject* O) {
    return static_cast<const T*>(O)->StoreNullStr();
  });
  P.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  P.Property("Version", &T::GetVersion, &T::SetVersion).NotStored();
  P.Event("OnEnter", &T::OnEnter);
  P.Event("OnExit", &T::OnExit);
  P.Event("OnNull", &T::OnNull);
  P.Event("OnMouseEnter", &T::OnMouseEnter);
  P.Event("OnMouseExit", &T::OnMouseExit);
  P.Property("Flat", &T::GetFlat, &T::SetFlat).Default(false);
  P.Property("Alignment", &T::GetAlignment, &T::SetAlignment).Default(taLeftJustify);
  P.Property("ColorBorderFocus", &T::GetColorBorderFocus, &T::SetColorBorderFocus, TColorTypeInfo())
      .Default(clWindowText);
  P.Property("ColorBorderUnfocus", &T::GetColorBorderUnfocus, &T::SetColorBorderUnfocus, TColorTypeInfo())
      .Default(clWindow);
  P.Property("ColorDisabled", &T::GetColorDisabled, &T::SetColorDisabled, TColorTypeInfo())
      .Default(clBtnFace);
  P.Property("ColorFocus", &T::GetColorFocus, &T::SetColorFocus, TColorTypeInfo()).Default(clWindow);
  P.Property("ColorRO", &T::GetColorRO, &T::SetColorRO, TColorTypeInfo()).Default(0x00CCBDB5);
  P.Property("ColorRW", &T::GetColorRW, &T::SetColorRW, TColorTypeInfo()).Default(clWindow);
  // The colour model owns the background: the plain colour properties are not part of the edit's
  // published surface.
  P.Hide("Color");
  P.Hide("ParentColor");
  P.Hide("OnResize");
}

namespace {
// The inherited properties and events every concrete edit of the family publishes.
template <class T>
void RepublishEditProperties(TPublisher<T>& P, bool WithMaxLength) {
  // The list is split so MaxLength keeps its place; TVYKDbBaseEdit passes false because it
  // publishes its own MaxLength.
  for (const char* Name : {"Align", "Anchors", "AutoSelect", "AutoSize", "BiDiMode", "BorderStyle",
                           "CharCase", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode",
                           "Enabled", "Font", "HideSelection", "ImeMode", "ImeName"})
    P.Republish(Name);
  if (WithMaxLength) P.Republish("MaxLength");
  for (const char* Name :
       {"OEMConvert", "ParentBiDiMode", "ParentCtl3D", "ParentFont", "ParentShowHint", "PasswordChar",
        "PopupMenu",  "ShowHint",       "TabOrder",    "TabStop",    "Visible",        "OnChange",
        "OnClick",    "OnContextPopup", "OnDblClick",  "OnDragDrop", "OnDragOver",     "OnEndDock",
        "OnEndDrag",  "OnKeyDown",      "OnKeyPress",  "OnKeyUp",    "OnMouseDown",    "OnMouseMove",
        "OnMouseUp",  "OnStartDock",    "OnStartDrag"})
    P.Republish(Name);
}
} // namespace

// ---- TDORUVUDbEdit ----------------------------------------------------------------------------

TDORUVUDbEdit::TDORUVUDbEdit(TComponent* AOwner) : TDORUVUCustomDbEdit(AOwner) { FTrimTrailing = true; }

// The lower, upper and proper variants all start from the text with both ends trimmed.
String TDORUVUDbEdit::TrimmedText() const { return Trim(GetText()); }
String TDORUVUDbEdit::LowerText() const { return AnsiLowerCase(TrimmedText()); }
String TDORUVUDbEdit::UpperText() const { return AnsiUpperCase(TrimmedText()); }
String TDORUVUDbEdit::ProperText() const { return qbase::VYKProperStr(TrimmedText()); }

void TDORUVUDbEdit::UpdateData(TObject*) {
  TField* Field = GetField();
  if (!Field) return;
  String Result = GetText();
  // With the defaults, "  abc  " becomes "  abc"; with TrimLeading also on it becomes "abc".
  if (FTrimTrailing) Result = TrimRight(Result);
  if (FTrimLeading) Result = TrimLeft(Result);
  if (FProperAdjust) Result = qbase::VYKProperStr(Result);
  if (Field->GetText() != Result) Field->SetText(Result);
  // The control shows what was written, so trimming is visible once the value is posted.
  if (GetText() != Result) SetText(Result);
}

VCL_IMPLEMENT_CLASS(TDORUVUDbEdit, true) {
  using T = TDORUVUDbEdit;
  P.Property("TrimTrailing", &T::GetTrimTrailing, &T::SetTrimTrailing).Default(true);
  P.Property("TrimLeading", &T::GetTrimLeading, &T::SetTrimLeading).Default(false);
  P.Property("ProperAdjust", &T::GetProperAdjust, &T::SetProperAdjust).Default(false);
  RepublishEditProperties(P, true);
}

// ---- TVYKDbBaseEdit ---------------------------------------------------------------------------

TVYKDbBaseEdit::TVYKDbBaseEdit(TComponent* AOwner) : TDORUVUCustomDbEdit(AOwner) { SetWidth(81); }

String TVYKDbBaseEdit::GetStrValue() {
  // The cache is refreshed from the window text on each read.
  FStrValue = GetText();
  return FStrValue;
}

void TVYKDbBaseEdit::SetStrValue(const String& S) {
  // SetStrValue and DisplayText call each other; the recursion ends because the inner call finds S
  // equal to FStrValue. Example: text "5" with cache "4" stores "5", converts, and the nested
  // DisplayText returns at this check.
  if (S == FStrValue) return;
  FStrValue = S;
  SetText(S);
  Convert2Value();
  DisplayText();
}

void TVYKDbBaseEdit::SetBoundsValidation(bool Value) {
  if (Value == FBoundsEnabled) return;
  FBoundsEnabled = Value;
}

Integer TVYKDbBaseEdit::GetMaxLength() const {
  // The mirror is mutable so this const getter can refresh it; SetMaxLength compares against it.
  FMaxLengthMirror = TCustomEdit::GetMaxLength();
  return FMaxLengthMirror;
}

void TVYKDbBaseEdit::SetMaxLength(Integer Value) {
  if (Value == FMaxLengthMirror) return;
  FMaxLengthMirror = Value;
  TCustomEdit::SetMaxLength(Value);
  DisplayText();
}

void TVYKDbBaseEdit::SetColorFontNeg(TColor Value) {
  if (Value == FColorFontNeg) return;
  FColorFontNeg = Value;
  DisplayText();
}

void TVYKDbBaseEdit::SetColorFontPos(TColor Value) {
  if (Value == FColorFontPos) return;
  FColorFontPos = Value;
  DisplayText();
}

void TVYKDbBaseEdit::DisplayText() {
  if (GetNull()) {
    String Shown = GetBlankWhenNull() ? String() : GetNullStr();
    SetText(Shown);
    SetStrValue(Shown);
  } else {
    SetStrValue(GetText());
  }
}

void TVYKDbBaseEdit::Change() {
  // Conversion is skipped while the form is loading.
  if (IsLoading()) return;
  Convert2Value();
  inherited::Change();
}

void TVYKDbBaseEdit::DoExitStart() {
  bool Validate = true;
  if (OnExitStart) {
    OnExitStart(this, FStrValue, Validate);
    // Entering edit mode reloads the field into the control (and so into StrValue); the
    // handler's text is kept aside so that it is the one that reaches the control.
    String Replaced = FStrValue;
    GetDataLink()->Edit();
    SetText(Replaced);
  }
  // With conversion errors ignored, neither conversion nor bounds validation runs on exit.
  if (FIgnoreConvertError) return;
  // The flag is true only during this conversion, so Convert2Value can tell exit validation from
  // an ordinary change.
  FExitValidation = Validate;
  try {
    Convert2Value();
  } catch (...) {
    FExitValidation = false;
    // Without a handler the error leaves DoExitStart, so CMExit stops before writing the record.
    if (!OnConvertError) throw;
    OnConvertError(this, GetStrValue());
    SetFocus();
    // After the handler the exit sequence goes on to write the record.
    return;
  }
  FExitValidation = false;
  DisplayText();
  // With only the year flag set, the base version does nothing, because it acts only on
  // FBoundsEnabled.
  if ((FBoundsEnabled || FBoundsYearEnable) && Validate) DoBoundsValidation();
}

void TVYKDbBaseEdit::DoBoundsValidation() {
  if (!FBoundsEnabled) return;
  // This base version reports without looking at FBoundsError.
  if (OnBoundsError)
    OnBoundsError(this, GetStrValue(), FBoundsError);
  else
    qbase::ErrorMsg("Your entered Value is not acceptable!");
}

void TVYKDbBaseEdit::ReportBoundsError(const String& FormattedLower, const String& FormattedUpper,
                                       const char* BelowText, const char* AboveText) {
  // Code 0 means within bounds; 1 shows the lower-bound message, and any other code the upper one.
  if (FBoundsError == 0) return;
  if (OnBoundsError) {
    OnBoundsError(this, GetStrValue(), FBoundsError);
    return;
  }
  qbase::ErrorMsg(FBoundsError == 1 ? String(BelowText) + FormattedLower
                                    : String(AboveText) + FormattedUpper);
  SetFocus();
}

bool TVYKDbBaseEdit::FieldTypeIn(const String& FieldName, std::initializer_list<TFieldType> Types) const {
  // An empty name, no link, or a closed or missing dataset all answer false.
  if (FieldName.empty() || !GetDataLink()) return false;
  TDataSet* DataSet = GetDataLink()->GetDataSet();
  if (!DataSet || !DataSet->GetActive()) return false;
  TFieldType Type = DataSet->FieldByName(FieldName)->GetDataType();
  for (TFieldType T : Types)
    if (T == Type) return true;
  return false;
}

bool TVYKDbBaseEdit::IsIntegerField(const String& N) const {
  return FieldTypeIn(N, {ftSmallint, ftInteger, ftWord, ftLargeint});
}
bool TVYKDbBaseEdit::IsFloatField(const String& N) const { return FieldTypeIn(N, {ftFloat, ftBCD}); }
// A float field answers true both here and in IsFloatField.
bool TVYKDbBaseEdit::IsCurrencyField(const String& N) const { return FieldTypeIn(N, {ftFloat, ftCurrency}); }
bool TVYKDbBaseEdit::IsVYKCurrencyField(const String& N) const { return FieldTypeIn(N, {ftInteger}); }
bool TVYKDbBaseEdit::IsDateField(const String& N) const { return FieldTypeIn(N, {ftDate, ftDateTime}); }
bool TVYKDbBaseEdit::IsTimeField(const String& N) const { return FieldTypeIn(N, {ftTime, ftDateTime}); }
bool TVYKDbBaseEdit::IsDateTimeField(const String& N) const { return FieldTypeIn(N, {ftDateTime}); }

void TVYKDbBaseEdit::SetCheckedDataField(const String& Value,
                                         bool (TVYKDbBaseEdit::*Accepts)(const String&) const,
                                         const char* Message) {
  TFieldDataLink* Link = GetDataLink();
  // The field type is checked only on an active link with a non-empty name; otherwise the name is
  // set unchecked.
  if (Link && Link->Active() && !Value.empty() && !(this->*Accepts)(Value))
    throw qbase::EInvalidFieldType(Message);
  Link->SetFieldName(Value);
}

void TVYKDbBaseEdit::CheckActiveField(bool (TVYKDbBaseEdit::*Accepts)(const String&) const,
                                      const char* Message) {
  TFieldDataLink* Link = GetDataLink();
  // An inactive link or empty field name passes.
  if (Link && Link->Active() && !Link->GetFieldName().empty() && !(this->*Accepts)(Link->GetFieldName()))
    throw qbase::EInvalidFieldType(Message);
}

VCL_IMPLEMENT_CLASS(TVYKDbBaseEdit, false) {
  using T = TVYKDbBaseEdit;
  P.Property("BoundsEnabled", &T::GetBoundsEnabled, &T::SetBoundsValidation).Default(false);
  P.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength);
  P.Event("OnBoundsError", &T::OnBoundsError, "TVYKBoundsValidationEvent");
  P.Event("OnExitStart", &T::OnExitStart, "TVYKExitStartEvent");
  RepublishEditProperties(P, false);
}

namespace {
// Form files create the plain text edit by its class name.
const bool Registered = [] {
  // Runs during static initialisation, before any form file is read.
  vcl::RegisterClass(TDORUVUDbEdit::StaticClass());
  return true;
}();
} // namespace
} // namespace qdb
