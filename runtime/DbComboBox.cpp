/*
 * Implements a combo box that shows and edits one field through a TFieldDataLink. The link's
 * data-change and update callbacks run DataChange and UpdateData, which map the field's text to an
 * item index and back. Focus arrival resets the link so the field is shown again. Focus loss
 * writes the record through UpdateRecord and keeps the focus if that raises. Keyboard, click and
 * drop-down handlers ask for edit mode before a change and mark the record modified after it, and
 * a read-only control goes back to the index saved by SaveItemIndex. Items are loaded once, on
 * first parenting or after streaming, through the overridable LoadItems.
 */
#include "runtime/DbComboBox.h"

#include "qbase5/VYKConvert.h"
#include "vcl/Forms.h"

namespace qdb {

using namespace vcl;

TVYKCustomDbComboBox::TVYKCustomDbComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  FControlStyle.Include(csReplicatable);
  // The link belongs to the control and is deleted in the destructor; the getters below test it
  // for null because the destructor clears it first.
  FDataLink = new TFieldDataLink();
  FDataLink->SetControl(this);
  // The hooks go through the object, so a descendant's overrides receive the callbacks.
  FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
  FDataLink->OnEditingChange = [this](TObject* Sender) { EditingChange(Sender); };
  FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };
  FColorRO = qbase::VYKROColor;
  FColorFontList = clWindowText;
  FColorFontHighlight = clHighlightText;
  FColorList = clWindow;
  FColorHighlight = clHighlight;
  // Owner drawing sends every item through DrawItem, which is where the colour properties take
  // effect.
  SetStyle(csOwnerDrawFixed);
  SetWidth(81);
}

TVYKCustomDbComboBox::~TVYKCustomDbComboBox() {
  // Cleared before the inherited destructor runs: notifications that arrive while the control is
  // being torn down find no link.
  TFieldDataLink* Link = FDataLink;
  FDataLink = nullptr;
  delete Link;
}

void TVYKCustomDbComboBox::SetColorFontHighlight(TColor Value) {
  if (Value == FColorFontHighlight) return;
  FColorFontHighlight = Value;
  Invalidate();
}

void TVYKCustomDbComboBox::SetColorFontList(TColor Value) {
  if (Value == FColorFontList) return;
  FColorFontList = Value;
  Invalidate();
}

void TVYKCustomDbComboBox::SetColorHighlight(TColor Value) {
  if (Value == FColorHighlight) return;
  FColorHighlight = Value;
  Invalidate();
}

// The control's own Color follows at the next UpdateColors or focus loss.
void TVYKCustomDbComboBox::SetColorList(TColor Value) {
  if (Value == FColorList) return;
  FColorList = Value;
  Invalidate();
}

// Unlike the other colour setters, this one recomputes the control's colour, because ColorRO fills
// the whole control while it is read-only.
void TVYKCustomDbComboBox::SetColorRO(TColor Value) {
  if (Value == FColorRO) return;
  FColorRO = Value;
  UpdateColors();
}

// FDataLink is null only while the destructor runs; the getters then report no field, no source
// and not read-only.
String TVYKCustomDbComboBox::GetDataField() const { return FDataLink ? FDataLink->GetFieldName() : String(); }

void TVYKCustomDbComboBox::SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }

TDataSource* TVYKCustomDbComboBox::GetDataSource() const {
  return FDataLink ? FDataLink->GetDataSource() : nullptr;
}

void TVYKCustomDbComboBox::SetDataSource(TDataSource* Value) {
  // While streaming, a fixed data source on the link is left as it is. FreeNotification is asked
  // for in every case, so Notification can drop the source when it is destroyed.
  if (!(FDataLink->GetDataSourceFixed() && IsLoading())) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

bool TVYKCustomDbComboBox::GetReadOnly() const { return FDataLink && FDataLink->GetReadOnly(); }

void TVYKCustomDbComboBox::SetReadOnly(bool Value) {
  // Compared with the link's current flag, so assigning the same value does not recolour the
  // control or touch TabStop.
  if (Value == GetReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  UpdateColors();
  SetTabStop(!Value);
}

TField* TVYKCustomDbComboBox::GetField() const { return FDataLink ? FDataLink->GetField() : nullptr; }

bool TVYKCustomDbComboBox::IsIntegerField(const String& FieldName) const {
  if (FieldName.empty() || !FDataLink) return false;
  TDataSet* DataSet = FDataLink->GetDataSet();
  if (!DataSet || !DataSet->GetActive()) return false;
  // FieldByName is reached only with a non-empty name and an open dataset.
  switch (DataSet->FieldByName(FieldName)->GetDataType()) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftLargeint:
    return true;
  default:
    return false;
  }
}

String TVYKCustomDbComboBox::TrimmedText() const { return Trim(GetText()); }
String TVYKCustomDbComboBox::LowerText() const { return AnsiLowerCase(TrimmedText()); }
String TVYKCustomDbComboBox::UpperText() const { return AnsiUpperCase(TrimmedText()); }
String TVYKCustomDbComboBox::ProperText() const { return qbase::VYKProperStr(TrimmedText()); }

// The base list is whatever Items holds, so loading only brings the selection back in line with
// the field.
void TVYKCustomDbComboBox::LoadItems() { DataChange(this); }

void TVYKCustomDbComboBox::SetupItems() {
  // The flag is set before loading, so a nested call made while loading returns at once;
  // SaveItemIndex then records the loaded selection for a read-only control.
  if (FItemsLoaded) return;
  FItemsLoaded = true;
  LoadItems();
  SaveItemIndex();
}

void TVYKCustomDbComboBox::DataChange(TObject*) {
  if (TField* Field = GetField()) {
    const String FieldText = Field->GetText();
    // An empty field text selects nothing. A text the list lacks also gives -1 from IndexOf, yet
    // it is still shown as the control's text. Example: field text Red with items Blue, Red
    // selects index 1.
    SetItemIndex(FieldText.empty() ? -1 : GetItems()->IndexOf(FieldText));
    TControl::SetText(FieldText);
  } else {
    ShowNoField();
  }
  // A read-only control snaps back to what the record holds, not to an item of a record shown
  // before (the load-time index would be stale once the dataset scrolled).
  SaveItemIndex();
}

void TVYKCustomDbComboBox::ShowNoField() {
  if (IsDesigning())
    TControl::SetText(GetName());
  else if (HasBinding())
    TControl::SetText(String());
}

void TVYKCustomDbComboBox::UpdateData(TObject*) {
  TField* Field = GetField();
  if (!Field) return;
  // The field receives the chosen item's text, never free text typed into the edit part; with no
  // item chosen (-1) it receives an empty text.
  const int Index = GetItemIndex();
  Field->SetText(Index == -1 ? String() : GetItems()->Strings(Index));
}

void TVYKCustomDbComboBox::EditingChange(TObject*) {}

void TVYKCustomDbComboBox::SetFocused(bool Value) {
  if (Value == FFocused) return;
  FFocused = Value;
  // Reset makes the link show the field's value again, on arrival and on loss alike; on loss it
  // runs only after CMExit has written the record.
  FDataLink->Reset();
  SelectAll();
}

void TVYKCustomDbComboBox::UpdateColors() {
  SetColor(GetReadOnly() ? FColorRO : FColorList);
  Invalidate();
}

void TVYKCustomDbComboBox::SetParent(TWinControl* AParent) {
  inherited::SetParent(AParent);
  // Loading happens at the first parenting; the flag in SetupItems keeps later reparenting from
  // reloading.
  if (AParent) SetupItems();
}

void TVYKCustomDbComboBox::Loaded() {
  inherited::Loaded();
  SetupItems();
}

void TVYKCustomDbComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  // Clearing through SetDataSource when the linked source is destroyed keeps the link from
  // pointing at a freed object.
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == GetDataSource())
    SetDataSource(nullptr);
}

void TVYKCustomDbComboBox::Change() {
  // A read-only control undoes the user's choice by restoring the saved index before the change is
  // reported.
  if (GetReadOnly()) SetItemIndex(FSavedItemIndex);
  const bool Editing = FDataLink->Edit();
  inherited::Change();
  // Only a record in edit mode can take the choice. A change marked on a record that cannot be
  // edited would make every later focus loss fail to write it and keep the focus here.
  if (Editing) FDataLink->Modified();
  // The edit part is forced to the selected item's text (empty for -1), so after a change the
  // shown text always matches the selection.
  const int Index = GetItemIndex();
  const String Shown = Index >= 0 ? GetItems()->Strings(Index) : String();
  if (GetText() != Shown) TControl::SetText(Shown);
}

void TVYKCustomDbComboBox::Click() {
  // Same order as Change: edit mode is requested before the inherited handler runs, and the
  // modification is marked only if edit mode was granted.
  const bool Editing = FDataLink->Edit();
  inherited::Click();
  if (Editing) FDataLink->Modified();
}

void TVYKCustomDbComboBox::DropDown() {
  // The index at drop-down time is what a read-only control returns to when a choice is made from
  // the list.
  SaveItemIndex();
  FDataLink->Edit();
  inherited::DropDown();
}

void TVYKCustomDbComboBox::KeyPress(Char& Key) {
  // With the suite's Enter-as-Tab setting, Enter is swallowed and focus moves to the next control
  // of the parent form.
  if (Key == '\r' && qbase::VYKEnterAsTab) {
    Key = 0;
    if (TCustomForm* Form = GetParentForm(this)) Form->Perform(WM_NEXTDLGCTL, 0, 0);
  }
  inherited::KeyPress(Key);
  // Backspace (8), the Ctrl+V and Ctrl+X control codes (22, 24) and every printable character
  // change the text, so they ask for edit mode. Escape (27) makes the link show the field again,
  // discarding the choice, and is swallowed.
  const Byte K = Ord(Key);
  if (K == 8 || K == 22 || K == 24 || K >= 32) {
    FDataLink->Edit();
  } else if (K == 27) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
  }
}

void TVYKCustomDbComboBox::KeyDown(Word& Key, TShiftState Shift) {
  // Edit is attempted for Backspace and keys 32..255. Up and Down lie in that range, so when edit
  // mode is refused on a bound control they are swallowed and cannot change the selection.
  inherited::KeyDown(Key, Shift);
  // A plain list (no binding) has no record to protect.
  if ((Key == VK_BACK || (Key >= 32 && Key <= 255)) && !FDataLink->Edit() &&
      (Key == VK_UP || Key == VK_DOWN) && HasBinding())
    Key = 0;
}

void TVYKCustomDbComboBox::DoEnter() {
  // Raises the class's own OnEnter; CMEnter calls it after the focus flag is set.
  if (OnEnter) OnEnter(this);
}

void TVYKCustomDbComboBox::DoExit() {
  if (OnExit) OnExit(this);
}

void TVYKCustomDbComboBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  // Focus messages are handled here and not passed on, so the inherited focus handling does not
  // run. CM_GETDATALINK answers with the link, so other code can reach the field behind the
  // control.
  case CM_ENTER:
    CMEnter();
    return;
  case CM_EXIT:
    CMExit();
    return;
  case CM_GETDATALINK:
    Message.Result = reinterpret_cast<LRESULT>(FDataLink);
    return;
  case CM_MOUSEENTER:
    inherited::WndProc(Message);
    // The mouse events fire after the inherited handling of the message.
    if (OnMouseEnter) OnMouseEnter(this);
    return;
  case CM_MOUSELEAVE:
    inherited::WndProc(Message);
    if (OnMouseExit) OnMouseExit(this);
    return;
  default:
    inherited::WndProc(Message);
  }
}

void TVYKCustomDbComboBox::CMEnter() {
  SetFocused(true);
  DoEnter();
}

void TVYKCustomDbComboBox::CMExit() {
  try {
    // If writing the record raises, the text is selected, focus is pulled back and the exception
    // propagates, so the control cannot be left holding an unwritten choice.
    FDataLink->UpdateRecord();
  } catch (...) {
    SelectAll();
    SetFocus();
    throw;
  }
  SetFocused(false);
  // Reapplied here, so a changed ColorList takes effect when the control is left.
  SetColor(GetReadOnly() ? FColorRO : FColorList);
  DoExit();
}

void TVYKCustomDbComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* Canvas = GetCanvas();
  // Selected and focused items use the highlight pair. Otherwise a read-only control paints
  // ColorRO behind the control's own font colour, and an editable one uses the list pair. Both are
  // set before the inherited drawing runs.
  if (State.Contains(odSelected) || State.Contains(odFocused)) {
    Canvas->GetFont()->SetColor(FColorFontHighlight);
    Canvas->GetBrush()->SetColor(FColorHighlight);
  } else if (GetReadOnly()) {
    Canvas->GetBrush()->SetColor(FColorRO);
    Canvas->GetFont()->SetColor(GetFont()->GetColor());
  } else {
    Canvas->GetFont()->SetColor(FColorFontList);
    Canvas->GetBrush()->SetColor(FColorList);
  }
  inherited::DrawItem(Index, Rect, State);
}

bool TVYKCustomDbComboBox::ExecuteAction(TBasicAction* Action) {
  // The control's own handling is tried first. The link is asked only when that declines, and not
  // at all once the link is gone.
  return inherited::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TVYKCustomDbComboBox::UpdateAction(TBasicAction* Action) {
  return inherited::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

bool TVYKCustomDbComboBox::UseRightToLeftAlignment() const {
  return DBUseRightToLeftAlignment(this, GetField());
}

VCL_IMPLEMENT_CLASS(TVYKCustomDbComboBox, false) {
  using T = TVYKCustomDbComboBox;
  // The colour follows the control's own scheme; the platform's controls publish these, the
  // combo boxes do not.
  for (const char* Name :
       {"Color", "ParentColor", "Align", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"})
    P.Hide(Name);
  // Matches the width set in the constructor.
  P.Republish("Width").Default(81);
  P.Property("ColorFontHighlight", &T::GetColorFontHighlight, &T::SetColorFontHighlight, TColorTypeInfo())
      .Default(clHighlightText);
  P.Property("ColorFontList", &T::GetColorFontList, &T::SetColorFontList, TColorTypeInfo())
      .Default(clWindowText);
  P.Property("ColorHighlight", &T::GetColorHighlight, &T::SetColorHighlight, TColorTypeInfo())
      .Default(clHighlight);
  P.Property("ColorList", &T::GetColorList, &T::SetColorList, TColorTypeInfo()).Default(clWindow);
  P.Property("ColorRO", &T::GetColorRO, &T::SetColorRO, TColorTypeInfo()).Default(0x00CCBDB5);
  P.Property("DataField", &T::GetDataField, &T::SetDataField);
  P.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  P.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  P.Property("Version", &T::GetVersion, &T::SetVersion).NotStored();
  P.Event("OnEnter", &T::OnEnter);
  P.Event("OnExit", &T::OnExit);
  P.Event("OnMouseEnter", &T::OnMouseEnter);
  P.Event("OnMouseExit", &T::OnMouseExit);
}

void TVYKDBComboBox::SetText(const String& Value) {
  if (Value == GetText()) return;
  const int Index = GetItems()->IndexOf(Value);
  if (Index < 0) return;
  TFieldDataLink* Link = GetDataLink();
  if (!GetField()) {
    Link->Edit();
    SetItemIndex(Index);
    return;
  }
  // A bound control takes the text only when the record can be edited, and marks it so that
  // the next record update writes it; otherwise it keeps showing the field's value.
  if (!Link->Edit()) return;
  SetItemIndex(Index);
  Link->Modified();
}

VCL_IMPLEMENT_CLASS(TVYKDBComboBox, true) {
  P.Republish("TabStop").Default(true);
  detail::RepublishComboProperties(P, true);
}

namespace {
// Runs during static initialisation, so the class is registered by name before any form is loaded.
const bool ComboBoxRegistered = [] {
  RegisterClass(TVYKDBComboBox::StaticClass());
  return true;
}();
} // namespace

} // namespace qdb
