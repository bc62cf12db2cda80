/*
 * Builds a spin control as a panel that owns a data-aware integer edit and two auto-repeating
 * speed buttons, and routes every input into one value held by the edit. Button clicks and the
 * arrow keys go through UpClick or DownClick, which focus the edit, put the dataset into edit
 * mode, step the value and run the edit's change handling. The page keys step after the data link
 * agrees to edit. GetValue brings the value into [Min, Max] on exit and after loading. Property
 * setters keep a copy and forward it to the edit, and the shared qbase::VYKArrowsAsTab is switched
 * off while the edit has the focus and put back on exit or destruction.
 */
#include "runtime/DBSpinEdit.h"

#include "qbase5/VYKGlyphs.h"
#include "vcl/Windows.h"

#include <algorithm>

namespace qdb {

using namespace vcl;

namespace {
// Width of the button column; the edit gets the rest of the client width.
constexpr int ButtonWidth = 16;

// The inner edit as the composite builds it: still a TVYKDbIntEdit in every respect (class
// identity, published properties), with two hooks the composite needs. Discarded keys are
// refused before any of the edit's own key rules run, so with EditorEnabled off not even the sign
// keys or the null-clearing of a typed digit reach the value.
class TSpinInnerEdit final : public TVYKDbIntEdit {
public:
  using TVYKDbIntEdit::Change;
  using TVYKDbIntEdit::TVYKDbIntEdit;
  // Returns true when it has consumed the key; left empty, nothing is refused and the edit handles
  // every key.
  std::function<bool(Char& Key)> RefuseKey;

protected:
  void KeyPress(Char& Key) override {
    // A refused key skips TVYKDbIntEdit::KeyPress entirely, so none of the edit's own key handling
    // sees it.
    if (RefuseKey && RefuseKey(Key)) return;
    TVYKDbIntEdit::KeyPress(Key);
  }
};

// std::clamp requires Min <= Max; the setters and Loaded keep FMin <= FMax outside form loading.
Integer Clamped(Int64 Value, Integer Min, Integer Max) {
  return static_cast<Integer>(std::clamp<Int64>(Value, Min, Max));
}
} // namespace

// The constructor builds the parts first, so every setter that forwards to FEdit or the buttons
// finds them in place.
TVYKDBBaseSpinEdit::TVYKDBBaseSpinEdit(TComponent* AOwner) : TVYKCustomPanel(AOwner) {
  FInterval = 400; // before the buttons are built: they copy it
  AutoInitialize();
  FColorRO = qbase::VYKROColor;
  FNullStr = qbase::VYKNullStr;
}

// The parts go first and in this order, while the panel is still whole: their destruction may
// call back into the composite (focus removal, notifications).
TVYKDBBaseSpinEdit::~TVYKDBBaseSpinEdit() {
  AutoDestroy();
  // A composite destroyed while its edit had the focus got no exit: give the setting back.
  if (FArrowsSaved) {
    qbase::VYKArrowsAsTab = FSavedArrowsAsTab;
    FArrowsSaved = false;
  }
}

void TVYKDBBaseSpinEdit::AutoInitialize() {
  auto* Inner = new TSpinInnerEdit(this);
  // Control characters (below 32) always pass, so editing keys and Ctrl combinations still reach
  // the edit. A printable key with EditorEnabled off is shown to FOnKeyPress with the edit as
  // Sender, then zeroed and swallowed.
  Inner->RefuseKey = [this](Char& Key) {
    if (FEditorEnabled || Ord(Key) < 32) return false;
    if (FOnKeyPress) FOnKeyPress(FEdit, Key);
    Key = 0;
    return true;
  };
  // FEdit is only ever this TSpinInnerEdit, which is what lets ChangeEdit cast it back.
  FEdit = Inner;
  FEdit->SetParent(this);
  FEdit->SetBounds(0, 0, 71, 21);
  FEdit->SetAlignment(taRightJustify);
  FEdit->SetTabOrder(0);
  // The edit's change is relayed through DoChange, so OnChange handlers get the composite as
  // Sender, not the edit.
  FEdit->SetOnChange([this](TObject* Sender) { DoChange(Sender); });
  FEdit->OnEnter = [this](TObject* Sender) { EditEnter(Sender); };
  FEdit->OnExit = [this](TObject* Sender) { EditExit(Sender); };
  FEdit->SetOnKeyDown(
      [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); });
  FEdit->SetOnKeyPress([this](TObject* Sender, Char& Key) { EditKeyPress(Sender, Key); });
  FEdit->OnNull = [this](TObject*) {
    if (OnNull) OnNull(this);
  };

  FUpButton = new qbase::TVYKSpeedBtn(this);
  FUpButton->SetParent(this);
  // The buttons sit right of the edit, with the up button 11 high and the down button 10, filling
  // the 21-pixel height.
  FUpButton->SetBounds(FEdit->GetWidth(), 0, ButtonWidth, 11);
  FUpButton->SetOnClick([this](TObject* Sender) { UpClick(Sender); });
  qbase::LoadUpBtn(FUpButton->GetGlyph());
  FUpButton->SetAutoRepeat(true);
  // The repeat interval is read from FInterval here, which is why the constructor sets it before
  // AutoInitialize.
  FUpButton->SetRepeatInterval(FInterval);

  FDownButton = new qbase::TVYKSpeedBtn(this);
  FDownButton->SetParent(this);
  FDownButton->SetBounds(FEdit->GetWidth(), 11, ButtonWidth, 10);
  FDownButton->SetOnClick([this](TObject* Sender) { DownClick(Sender); });
  qbase::LoadDownBtn(FDownButton->GetGlyph());
  FDownButton->SetAutoRepeat(true);
  FDownButton->SetRepeatInterval(FInterval);

  // 87 is the edit's 71 plus the 16-pixel button column.
  SetBounds(GetLeft(), GetTop(), 87, 21);
  SetCaption(" ");
  SetBevelOuter(bvNone);
  // Qualified to reach the panel's own tab stop; the unqualified name would call this class's
  // SetTabStop, which sets FTabStop and forwards false to the edit.
  TWinControl::SetTabStop(false);
}

// Each pointer is cleared right after its delete, so callbacks arriving during destruction find
// nullptr, which Resize, GetEnabled, EditIsNull, GetValue and UseRightToLeftAlignment check.
void TVYKDBBaseSpinEdit::AutoDestroy() {
  delete FEdit;
  FEdit = nullptr;
  delete FUpButton;
  FUpButton = nullptr;
  delete FDownButton;
  FDownButton = nullptr;
}

// After the crossed bounds are settled, the parts are laid out to the stored size and the shown
// value is clamped; GetValue's result is discarded, only its write-back matters.
void TVYKDBBaseSpinEdit::Loaded() {
  inherited::Loaded();
  // Bounds read from the form were taken as they came; settle a crossed pair the way the setters
  // would have.
  if (FMax < FMin) FMax = FMin;
  Resize();
  GetValue();
}

// Worked for the default 87 by 21: edit 71 wide and 21 high, down button 10 high at top 11, up
// button 11 high, both at left 71. A client narrower than 16 leaves the edit 0 wide.
void TVYKDBBaseSpinEdit::Resize() {
  if (FEdit && FUpButton && FDownButton) {
    const int W = GetClientWidth(), H = GetClientHeight();
    FEdit->SetWidth(std::max(0, W - ButtonWidth));
    FEdit->SetHeight(H);
    FDownButton->SetHeight(H / 2);
    FUpButton->SetHeight(H - FDownButton->GetHeight());
    FUpButton->SetLeft(FEdit->GetWidth());
    FDownButton->SetLeft(FEdit->GetWidth());
    FDownButton->SetTop(FUpButton->GetHeight());
  }
  inherited::Resize();
}

// Focus given to the panel is passed on to the edit, so keys always land in the edit.
void TVYKDBBaseSpinEdit::DoEnter() {
  if (FEdit && !FEdit->Focused() && FEdit->CanFocus()) FEdit->SetFocus();
  inherited::DoEnter();
}

void TVYKDBBaseSpinEdit::EditEnter(TObject*) {
  // Saved once per stay of the focus: a second arrival without an exit in between must not save
  // the switched-off value over the user's own.
  if (FArrows && !FArrowsSaved) {
    // The user's value is kept for EditExit or the destructor; FArrowsSaved marks that this
    // composite holds the global switched off.
    FSavedArrowsAsTab = qbase::VYKArrowsAsTab;
    FArrowsSaved = true;
    qbase::VYKArrowsAsTab = false;
  }
}

void TVYKDBBaseSpinEdit::EditExit(TObject*) {
  // The setting comes back even when the clamp's change notification raises.
  struct TRestore {
    TVYKDBBaseSpinEdit* Self;
    ~TRestore() {
      if (Self->FArrowsSaved) {
        qbase::VYKArrowsAsTab = Self->FSavedArrowsAsTab;
        Self->FArrowsSaved = false;
      }
    }
  } Restore{this};
  // Leaving the edit clamps an out-of-range typed value, for example 150 with Max 100 becomes 100.
  GetValue();
}

bool TVYKDBBaseSpinEdit::EditIsNull() const { return FEdit && FEdit->GetNull(); }

void TVYKDBBaseSpinEdit::SetEditValue(Integer Value) { FEdit->SetAsInteger(Value); }

// Change is protected in TVYKDbIntEdit; TSpinInnerEdit republishes it so the composite can run the
// edit's change handling after a step.
void TVYKDBBaseSpinEdit::ChangeEdit() { static_cast<TSpinInnerEdit*>(FEdit)->Change(); }

Integer TVYKDBBaseSpinEdit::GetValue() {
  // Before the parts exist, the lower bound stands in for the value.
  if (!FEdit) return FMin;
  const Integer V = FEdit->GetAsInteger();
  // A null value holds 0 only as a placeholder: writing a bound for it would mark the field
  // modified although nobody entered anything.
  if (EditIsNull()) return Clamped(V, FMin, FMax);
  if (V < FMin) {
    SetEditValue(FMin);
    return FMin;
  }
  if (V > FMax) {
    SetEditValue(FMax);
    return FMax;
  }
  return V;
}

void TVYKDBBaseSpinEdit::SetValue(Integer Value) {
  const Integer C = Clamped(Value, FMin, FMax);
  // Equal values are not rewritten, so setting the current value raises no change; a null edit is
  // written even when its placeholder equals C, for example SetValue(0) on a null edit holding 0.
  if (C != FEdit->GetAsInteger() || EditIsNull()) SetEditValue(C);
}

void TVYKDBBaseSpinEdit::SetMax(Integer Value) {
  // While a form is read the bounds come one by one (Max before Min): no clamping until Loaded.
  if (IsLoading()) {
    FMax = Value;
    return;
  }
  // A maximum below Min is raised to Min, for example SetMax(5) with Min 10 gives Max 10; only a
  // non-null shown value is pulled down to the new bound.
  if (Value < FMin) Value = FMin;
  if (Value == FMax) return;
  FMax = Value;
  if (!EditIsNull() && FEdit->GetAsInteger() > FMax) SetEditValue(FMax);
}

void TVYKDBBaseSpinEdit::SetMin(Integer Value) {
  if (IsLoading()) {
    FMin = Value;
    return;
  }
  // Mirrors SetMax: a minimum above Max is lowered to Max, and a non-null shown value is pulled
  // up.
  if (Value > FMax) Value = FMax;
  if (Value == FMin) return;
  FMin = Value;
  if (!EditIsNull() && FEdit->GetAsInteger() < FMin) SetEditValue(FMin);
}

void TVYKDBBaseSpinEdit::StepValue(Integer Amount, bool Up) {
  // Reading through GetValue first clamps a typed out-of-range value, so the step starts inside
  // the range.
  const Integer V = GetValue();
  // Computed wide: a step past the end of the integer range stops at the bound instead of
  // wrapping round to the other sign.
  const Int64 N = Up ? static_cast<Int64>(V) + Amount : static_cast<Int64>(V) - Amount;
  // Example with Min 0, Max 100, Amount 10: from 95 the sum 105 stops at 100; from 100 the next
  // step stays at 100, or with Wrap on goes to 0. Wrapping only happens from the bound itself.
  if (Up) {
    if (N <= FMax)
      SetEditValue(static_cast<Integer>(N));
    else
      SetEditValue(FWrap && V == FMax ? FMin : FMax);
  } else {
    if (N >= FMin)
      SetEditValue(static_cast<Integer>(N));
    else
      SetEditValue(FWrap && V == FMin ? FMax : FMin);
  }
}

void TVYKDBBaseSpinEdit::UpClick(TObject* Sender) {
  // Read-only blocks stepping and the OnUpClick event alike.
  if (FReadOnly) return;
  // Focus comes into the composite from outside; when the edit has it already, nothing moves, so
  // a click does not run the edit's exit sequence (record write, bounds check) on every step.
  if (!FEdit->Focused()) {
    if (CanFocus()) SetFocus();
    if (!FEdit->Focused() && FEdit->CanFocus()) FEdit->SetFocus();
  }
  // The dataset goes into edit mode before the value changes, so the step is not lost on a dataset
  // that is still browsing.
  if (TDataSource* Source = FEdit->GetDataSource())
    if (TDataSet* Data = Source->GetDataSet()) Data->Edit();
  // OnUpClick runs before the step, so a handler sees the old value.
  if (OnUpClick) OnUpClick(Sender);
  StepValue(FStep, true);
  // Without this the step would only change the text and the edit's own change handling would not
  // run.
  ChangeEdit();
}

// Same sequence as UpClick, stepping down and raising OnDownClick.
void TVYKDBBaseSpinEdit::DownClick(TObject* Sender) {
  if (FReadOnly) return;
  if (!FEdit->Focused()) {
    if (CanFocus()) SetFocus();
    if (!FEdit->Focused() && FEdit->CanFocus()) FEdit->SetFocus();
  }
  if (TDataSource* Source = FEdit->GetDataSource())
    if (TDataSet* Data = Source->GetDataSet()) Data->Edit();
  if (OnDownClick) OnDownClick(Sender);
  StepValue(FStep, false);
  ChangeEdit();
}

bool TVYKDBBaseSpinEdit::PageKeyMayChange() {
  // A page key changes the value as typing does: through the data link's Edit, so that the new
  // value reaches the field on exit instead of being discarded by a dataset still browsing.
  TFieldDataLink* Link = FEdit->GetDataLink();
  // With no active link or no field, page keys step freely; otherwise a refused Link->Edit stops
  // the key.
  if (!Link || !Link->Active() || !Link->GetField()) return true;
  return Link->Edit();
}

void TVYKDBBaseSpinEdit::EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  // With ReadOnly on, even the composite's FOnKeyDown is not raised.
  if (FReadOnly) return;
  // The handler runs first and may change Key, which then decides what happens below.
  if (FOnKeyDown) FOnKeyDown(Sender, Key, Shift);
  const bool PageKey = Key == VK_PRIOR || Key == VK_NEXT;
  // Checked before the Ctrl branch, so Ctrl+PageUp and Ctrl+PageDown also need the data link's
  // consent.
  if (PageKey && !PageKeyMayChange()) return;
  // Ctrl with any key returns here, so Ctrl+Up or Ctrl+Down do nothing in this method.
  if (Shift.Contains(ssCtrl)) {
    if (Key == VK_PRIOR)
      SetEditValue(FMax);
    else if (Key == VK_NEXT)
      SetEditValue(FMin);
    return;
  }
  switch (Key) {
  case VK_PRIOR:
    // Page steps write the value directly; unlike the buttons they make no dataset Edit and no
    // ChangeEdit call.
    StepValue(FPageStep, true);
    break;
  case VK_NEXT:
    StepValue(FPageStep, false);
    break;
  case VK_UP:
    // The arrow keys take the full click path: focus, dataset Edit, OnUpClick or OnDownClick, and
    // Change.
    FUpButton->Click();
    break;
  case VK_DOWN:
    FDownButton->Click();
    break;
  default:
    break;
  }
}

// Printable keys with EditorEnabled off never get here: the inner edit refuses them first (and
// raises OnKeyPress for them there).
void TVYKDBBaseSpinEdit::EditKeyPress(TObject* Sender, Char& Key) {
  if (FOnKeyPress) FOnKeyPress(Sender, Key);
  // A second guard that zeroes printable keys with EditorEnabled off.
  if (!FEditorEnabled && Ord(Key) >= 32) Key = 0;
}

void TVYKDBBaseSpinEdit::DoChange(TObject*) {
  if (OnChange) OnChange(this);
}

// Each setter below keeps its own copy and forwards only a real change to the edit; equal values
// return early.
void TVYKDBBaseSpinEdit::SetFlatEdit(bool Value) {
  if (Value == FFlatEdit) return;
  FFlatEdit = Value;
  FEdit->SetFlat(Value);
}

void TVYKDBBaseSpinEdit::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  FEdit->SetAlignment(Value);
}

void TVYKDBBaseSpinEdit::SetAllowKbdNull(bool Value) {
  if (Value == FAllowKbdNull) return;
  FAllowKbdNull = Value;
  FEdit->SetAllowKbdNull(Value);
}

void TVYKDBBaseSpinEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  FEdit->SetBlankWhenZero(Value);
}

void TVYKDBBaseSpinEdit::SetBlankWhenNull(bool Value) {
  if (Value == FBlankWhenNull) return;
  FBlankWhenNull = Value;
  FEdit->SetBlankWhenNull(Value);
}

void TVYKDBBaseSpinEdit::SetColorBorderFocus(TColor Value) {
  if (Value == FColorBorderFocus) return;
  FColorBorderFocus = Value;
  FEdit->SetColorBorderFocus(Value);
}

void TVYKDBBaseSpinEdit::SetColorBorderUnfocus(TColor Value) {
  if (Value == FColorBorderUnfocus) return;
  FColorBorderUnfocus = Value;
  FEdit->SetColorBorderUnfocus(Value);
}

void TVYKDBBaseSpinEdit::SetColorDisabled(TColor Value) {
  if (Value == FColorDisabled) return;
  FColorDisabled = Value;
  FEdit->SetColorDisabled(Value);
}

void TVYKDBBaseSpinEdit::SetColorFocus(TColor Value) {
  if (Value == FColorFocus) return;
  FColorFocus = Value;
  FEdit->SetColorFocus(Value);
}

void TVYKDBBaseSpinEdit::SetColorRO(TColor Value) {
  if (Value == FColorRO) return;
  FColorRO = Value;
  FEdit->SetColorRO(Value);
}

void TVYKDBBaseSpinEdit::SetColorRW(TColor Value) {
  if (Value == FColorRW) return;
  FColorRW = Value;
  FEdit->SetColorRW(Value);
}

// Both buttons get the interval, so held buttons repeat at the same rate.
void TVYKDBBaseSpinEdit::SetInterval(Cardinal Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  FUpButton->SetRepeatInterval(Value);
  FDownButton->SetRepeatInterval(Value);
}

void TVYKDBBaseSpinEdit::SetNullStr(const String& Value) {
  if (Value == FNullStr) return;
  FNullStr = Value;
  FEdit->SetNullStr(Value);
}

// NullStr is written to the form only when it differs from the suite-wide qbase::VYKNullStr and
// the null text is not blanked anyway.
bool TVYKDBBaseSpinEdit::StoreNullStr() const { return FNullStr != qbase::VYKNullStr && !FBlankWhenNull; }

void TVYKDBBaseSpinEdit::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  FEdit->SetReadOnly(Value);
}

void TVYKDBBaseSpinEdit::SetTabStop(bool Value) {
  if (Value == FTabStop) return;
  FTabStop = Value;
  FEdit->SetTabStop(Value);
}

bool TVYKDBBaseSpinEdit::GetNull() const { return EditIsNull(); }

void TVYKDBBaseSpinEdit::SetNull(bool Value) {
  if (Value == GetNull()) return;
  FEdit->SetNull(Value);
  // The edit's text is redrawn so the null state shows at once.
  FEdit->DisplayText();
}

// Both buttons are always set together, so the up button speaks for the pair.
bool TVYKDBBaseSpinEdit::GetFlatSpinBtns() const { return FUpButton->GetFlat(); }

void TVYKDBBaseSpinEdit::SetFlatSpinBtns(bool Value) {
  FUpButton->SetFlat(Value);
  FDownButton->SetFlat(Value);
}

String TVYKDBBaseSpinEdit::GetDataField() const { return FEdit->GetDataField(); }
void TVYKDBBaseSpinEdit::SetDataField(const String& Value) { FEdit->SetDataField(Value); }
TDataSource* TVYKDBBaseSpinEdit::GetDataSource() const { return FEdit->GetDataSource(); }
void TVYKDBBaseSpinEdit::SetDataSource(TDataSource* Value) { FEdit->SetDataSource(Value); }
Integer TVYKDBBaseSpinEdit::GetMaxLength() const { return FEdit->GetMaxLength(); }
void TVYKDBBaseSpinEdit::SetMaxLength(Integer Value) { FEdit->SetMaxLength(Value); }
bool TVYKDBBaseSpinEdit::GetZeroPad() const { return FEdit->GetZeroPad(); }
void TVYKDBBaseSpinEdit::SetZeroPad(bool Value) { FEdit->SetZeroPad(Value); }
TField* TVYKDBBaseSpinEdit::GetField() const { return FEdit->GetField(); }

const TNotifyEvent& TVYKDBBaseSpinEdit::GetOnClick() const { return FEdit->GetOnClick(); }
// The edit receives the handler; the copy in FOnClick is what the published event entry points at,
// while the getter reads the edit's.
void TVYKDBBaseSpinEdit::SetOnClick(TNotifyEvent Value) {
  FEdit->SetOnClick(Value);
  FOnClick = std::move(Value);
}
const TNotifyEvent& TVYKDBBaseSpinEdit::GetOnDblClick() const { return FEdit->GetOnDblClick(); }
void TVYKDBBaseSpinEdit::SetOnDblClick(TNotifyEvent Value) {
  FEdit->SetOnDblClick(Value);
  FOnDblClick = std::move(Value);
}
const TKeyEvent& TVYKDBBaseSpinEdit::GetOnKeyUp() const { return FEdit->GetOnKeyUp(); }
// OnKeyUp lives only in the edit; no copy is kept.
void TVYKDBBaseSpinEdit::SetOnKeyUp(TKeyEvent Value) { FEdit->SetOnKeyUp(std::move(Value)); }
const TMouseEvent& TVYKDBBaseSpinEdit::GetOnMouseDown() const { return FEdit->GetOnMouseDown(); }
void TVYKDBBaseSpinEdit::SetOnMouseDown(TMouseEvent Value) {
  FEdit->SetOnMouseDown(Value);
  FOnMouseDown = std::move(Value);
}
const TMouseMoveEvent& TVYKDBBaseSpinEdit::GetOnMouseMove() const { return FEdit->GetOnMouseMove(); }
void TVYKDBBaseSpinEdit::SetOnMouseMove(TMouseMoveEvent Value) {
  FEdit->SetOnMouseMove(Value);
  // Mouse moves over the buttons report to the same handler as moves over the edit.
  FUpButton->SetOnMouseMove(Value);
  FDownButton->SetOnMouseMove(Value);
  FOnMouseMove = std::move(Value);
}
const TMouseEvent& TVYKDBBaseSpinEdit::GetOnMouseUp() const { return FEdit->GetOnMouseUp(); }
void TVYKDBBaseSpinEdit::SetOnMouseUp(TMouseEvent Value) {
  FEdit->SetOnMouseUp(Value);
  FOnMouseUp = std::move(Value);
}

bool TVYKDBBaseSpinEdit::GetEnabled() const {
  // During construction, before the buttons exist, the panel's own state answers.
  return FUpButton ? FUpButton->GetEnabled() : inherited::GetEnabled();
}

void TVYKDBBaseSpinEdit::SetEnabled(bool Value) {
  if (!FUpButton) {
    inherited::SetEnabled(Value);
    return;
  }
  // The panel itself is never disabled, only its three parts.
  FUpButton->SetEnabled(Value);
  FDownButton->SetEnabled(Value);
  FEdit->SetEnabled(Value);
}

// Actions are run and updated by the edit, since it holds the text and the focus.
bool TVYKDBBaseSpinEdit::ExecuteAction(TBasicAction* Action) { return FEdit->ExecuteAction(Action); }
bool TVYKDBBaseSpinEdit::UpdateAction(TBasicAction* Action) { return FEdit->UpdateAction(Action); }
bool TVYKDBBaseSpinEdit::UseRightToLeftAlignment() const {
  return FEdit ? FEdit->UseRightToLeftAlignment() : inherited::UseRightToLeftAlignment();
}

namespace {
// An event property of the composite whose reader and writer are its own accessors.
template <class F, class T>
void EventAccessors(TPropInfo& Prop, const F& (T::*Get)() const, void (T::*Set)(F)) {
  // Streaming reads and writes these events through the composite's accessors, so a handler loaded
  // from a form reaches the edit as well. MethodAssigned is true when the handler is not empty.
  Prop.MethodAssigned = [Get](const TObject* O) {
    return static_cast<bool>((static_cast<const T*>(O)->*Get)());
  };
  Prop.GetMethod = [Get](const TObject* O) { return std::any((static_cast<const T*>(O)->*Get)()); };
  Prop.SetMethod = [Set](TObject* O, const std::any& Handler) {
    // A std::any holding another handler type is rejected with false and nothing is assigned.
    if (const F* H = std::any_cast<F>(&Handler)) {
      (static_cast<T*>(O)->*Set)(*H);
      return true;
    }
    return false;
  };
  // Clearing passes nullptr, which leaves an empty handler in the edit and in the copy.
  Prop.ClearMethod = [Set](TObject* O) { (static_cast<T*>(O)->*Set)(nullptr); };
}
} // namespace

// The defaults given here match the field initializers and the constructor's layout, so properties
// left at them are not written to the form.
VCL_IMPLEMENT_CLASS(TVYKDBBaseSpinEdit, false) {
  using T = TVYKDBBaseSpinEdit;
  P.Property("FlatEdit", &T::GetFlatEdit, &T::SetFlatEdit).Default(false);
  P.Property("FlatSpinBtns", &T::GetFlatSpinBtns, &T::SetFlatSpinBtns).Default(false);
  P.Property("Alignment", &T::GetAlignment, &T::SetAlignment).Default(taRightJustify);
  P.Property("AllowKbdNull", &T::GetAllowKbdNull, &T::SetAllowKbdNull).Default(true);
  P.Property("Arrows", &T::GetArrows, &T::SetArrows).Default(true);
  P.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  P.Property("BlankWhenNull", &T::GetBlankWhenNull, &T::SetBlankWhenNull).Default(false);
  P.Property("ColorBorderFocus", &T::GetColorBorderFocus, &T::SetColorBorderFocus, TColorTypeInfo())
      .Default(clWindowText);
  P.Property("ColorBorderUnfocus", &T::GetColorBorderUnfocus, &T::SetColorBorderUnfocus, TColorTypeInfo())
      .Default(clWindow);
  P.Property("ColorDisabled", &T::GetColorDisabled, &T::SetColorDisabled, TColorTypeInfo())
      .Default(clBtnFace);
  P.Property("ColorFocus", &T::GetColorFocus, &T::SetColorFocus, TColorTypeInfo()).Default(clWindow);
  P.Property("ColorRO", &T::GetColorRO, &T::SetColorRO, TColorTypeInfo()).Default(0x00CCBDB5);
  P.Property("ColorRW", &T::GetColorRW, &T::SetColorRW, TColorTypeInfo()).Default(clWindow);
  P.Property("DataField", &T::GetDataField, &T::SetDataField);
  P.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  P.Property("EditorEnabled", &T::GetEditorEnabled, &T::SetEditorEnabled).Default(true);
  P.Property("Interval", &T::GetInterval, &T::SetInterval).Default(400);
  P.Property("Max", &T::GetMax, &T::SetMax).Default(100);
  P.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength);
  P.Property("Min", &T::GetMin, &T::SetMin).Default(0);
  // Follows the field: writing it back on reading a form would clear the field.
  P.Property("Null", &T::GetNull, &T::SetNull).NotStored();
  // NoDefault together with the predicate lets StoreNullStr alone decide whether NullStr is
  // written.
  P.Property("NullStr", &T::GetNullStr, &T::SetNullStr).NoDefault().Stored([](const TObject* O) {
    return static_cast<const T*>(O)->StoreNullStr();
  });
  P.Property("PageStep", &T::GetPageStep, &T::SetPageStep).Default(10);
  P.Property("Step", &T::GetStep, &T::SetStep).Default(1);
  P.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  P.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(true);
  P.Property("Wrap", &T::GetWrap, &T::SetWrap).Default(false);
  P.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(false);
  P.Event("OnChange", &T::OnChange);
  P.Event("OnDownClick", &T::OnDownClick);
  P.Event("OnUpClick", &T::OnUpClick);
  P.Event("OnNull", &T::OnNull);

  // 21 and 87 are the sizes AutoInitialize gives the panel.
  P.Republish("Height").Default(21);
  P.Republish("Width").Default(87);
  P.Republish("Color").Default(clBtnFace);
  for (const char* Name :
       {"AutoSize", "Constraints", "DragCursor", "DragKind", "DragMode", "FullRepaint", "ParentCtl3D",
        "PopupMenu", "OnCanResize", "OnConstrainedResize", "OnContextPopup", "OnDragDrop"})
    P.Republish(Name);
  P.Hide("Align");
  EventAccessors(P.Event("OnClick", &T::FOnClick), &T::GetOnClick, &T::SetOnClick);
  EventAccessors(P.Event("OnDblClick", &T::FOnDblClick), &T::GetOnDblClick, &T::SetOnDblClick);
  EventAccessors(P.Event("OnKeyUp", &T::FOnKeyUp, "TKeyEvent"), &T::GetOnKeyUp, &T::SetOnKeyUp);
  EventAccessors(P.Event("OnMouseDown", &T::FOnMouseDown, "TMouseEvent"), &T::GetOnMouseDown,
                 &T::SetOnMouseDown);
  EventAccessors(P.Event("OnMouseMove", &T::FOnMouseMove, "TMouseMoveEvent"), &T::GetOnMouseMove,
                 &T::SetOnMouseMove);
  EventAccessors(P.Event("OnMouseUp", &T::FOnMouseUp, "TMouseEvent"), &T::GetOnMouseUp, &T::SetOnMouseUp);
}

TColor TVYKDBIntSpinEdit::GetColorFontNeg() const { return GetEdit()->GetColorFontNeg(); }
void TVYKDBIntSpinEdit::SetColorFontNeg(TColor Value) { GetEdit()->SetColorFontNeg(Value); }
TColor TVYKDBIntSpinEdit::GetColorFontPos() const { return GetEdit()->GetColorFontPos(); }
void TVYKDBIntSpinEdit::SetColorFontPos(TColor Value) { GetEdit()->SetColorFontPos(Value); }
bool TVYKDBIntSpinEdit::GetShowThousandSeparators() const { return GetEdit()->GetShowThousandSeparators(); }
void TVYKDBIntSpinEdit::SetShowThousandSeparators(bool Value) { GetEdit()->SetShowThousandSeparators(Value); }

VCL_IMPLEMENT_CLASS(TVYKDBIntSpinEdit, true) {
  using T = TVYKDBIntSpinEdit;
  P.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg, TColorTypeInfo())
      .Default(clWindowText);
  P.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos, TColorTypeInfo())
      .Default(clWindowText);
  P.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(false);
  // GetValue is not const because reading may clamp and write the bound back, hence the const_cast
  // in the getter.
  P.PropertyFn<Integer>(
       "Value", [](const T* O) { return const_cast<T*>(O)->GetValue(); },
       [](T* O, const Integer& V) { O->SetValue(V); })
      .Default(0);
}

namespace {
// Runs once during static initialization, so the class is registered before any form that names it
// is read.
const bool Registered = [] {
  RegisterClass(TVYKDBIntSpinEdit::StaticClass());
  return true;
}();
} // namespace

} // namespace qdb
