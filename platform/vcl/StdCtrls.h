#pragma once
// Standard controls: the single-line edit, the combo box, the push button, the check box and the
// label. See docs/standard-controls.md.

#include "vcl/Controls.h"
#include "vcl/EditBuffer.h"
#include "vcl/StringList.h"

#include <memory>

namespace vcl {

VCL_ENUM(TBorderStyle, uint8_t, bsNone, bsSingle)

// Input-method settings the edit and combo box controls store and stream; they have no behaviour
// here (the drag and dock settings belong to every control).
VCL_ENUM(TImeMode, uint8_t, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata,
         imKata, imChinese, imSHanguel, imHanguel)
struct TStoredInputSettings {
  TImeMode ImeMode = imDontCare;
  String ImeName;
};

#define VCL_STORED_INPUT_ACCESSORS                                                                           \
  TImeMode GetImeMode() const { return FInput.ImeMode; }                                                     \
  void SetImeMode(TImeMode Value) { FInput.ImeMode = Value; }                                                \
  const String& GetImeName() const { return FInput.ImeName; }                                                \
  void SetImeName(const String& Value) { FInput.ImeName = Value; }

// The window of a single-line edit: text, selection, one-level undo, clipboard messages and the
// default key actions of the classic edit window, painted with a sunken 3-D border.
class TCustomEdit : public TWinControl {
  VCL_DECLARE_CLASS(TCustomEdit, TWinControl)
public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  int GetSelStart() const { return FBuffer.GetSelStart(); }
  void SetSelStart(int Value);
  int GetSelLength() const { return FBuffer.GetSelLength(); }
  void SetSelLength(int Value);
  String GetSelText() const { return FBuffer.GetSelText(); }
  // Replaces the selection as the program asks (works on a read-only window too).
  void SetSelText(const String& Value);
  void SelectAll();
  void ClearSelection() { Perform(WM_CLEAR); }
  void CopyToClipboard() { Perform(WM_COPY); }
  void CutToClipboard() { Perform(WM_CUT); }
  void PasteFromClipboard() { Perform(WM_PASTE); }
  void Undo() { Perform(WM_UNDO); }
  bool CanUndo() const { return FBuffer.CanUndo(); }
  void ClearUndo() { FBuffer.ClearUndo(); }
  void Clear() { SetText(String()); }

  // 0: no limit. Limits typing and pasting; a smaller limit keeps the text that is there.
  Integer GetMaxLength() const { return FBuffer.GetMaxLength(); }
  void SetMaxLength(Integer Value);
  // The classic ReadOnly of the edit: the read-only state of the window (EM_SETREADONLY and
  // ES_READONLY). Descendants that publish a ReadOnly of their own reach this one through
  // GetWindowReadOnly/SetWindowReadOnly.
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { SetWindowReadOnly(Value); }
  // The read-only state the window has now (also set by ES_READONLY from a descendant's CreateParams).
  bool GetWindowReadOnly() const { return FBuffer.GetReadOnly(); }
  void SetWindowReadOnly(bool Value);
  bool GetModified() const { return FBuffer.GetModified(); }
  void SetModified(bool Value) { FBuffer.SetModified(Value); }
  TEditCharCase GetCharCase() const { return FBuffer.GetCharCase(); }
  void SetCharCase(TEditCharCase Value);
  Char GetPasswordChar() const { return FBuffer.GetPasswordChar(); }
  void SetPasswordChar(Char Value);
  bool GetAutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool GetHideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool GetCtl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool GetParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value) { FParentCtl3D = Value; }
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool GetOEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value);

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  VCL_STORED_INPUT_ACCESSORS

  // The text as the window shows it (password characters instead of the text).
  String GetDisplayText() const { return FBuffer.GetDisplayText(); }
  // The window's caret and anchor (the caret is where Shift+arrow selections grow).
  int GetCaret() const { return FBuffer.GetCaret(); }

  void DefaultHandler(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DoEnter() override;
  void WndProc(TMessage& Message) override;
  // Every change of the text (typing, clipboard, undo, the program) runs Change, which fires OnChange.
  virtual void Change();
  // The horizontal alignment the window is made with (ES_LEFT, ES_RIGHT, ES_CENTER); descendants
  // with an Alignment property answer it and recreate the window when it changes.
  virtual TAlignment GetEditAlignment() const { return taLeftJustify; }
  // Paints the client area: background, text with its alignment, selection highlight.
  virtual void PaintClient(TCanvas* Canvas);
  // Height for AutoSize: the font's text height and the border.
  void AdjustHeight();
  TEditBuffer& Buffer() { return FBuffer; }

  TNotifyEvent FOnChange;

private:
  void UpdateHeight();
  // Where the text starts in the client area, and the caret position nearest to client X.
  int TextLeft(const TCanvas& Canvas) const;
  int CharFromX(int X) const;

  TEditBuffer FBuffer;
  TStoredInputSettings FInput;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  TBorderStyle FBorderStyle = bsSingle;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FAutoSize = true;
  bool FOEMConvert = false;
};

class TEdit : public TCustomEdit {
  VCL_DECLARE_CLASS(TEdit, TCustomEdit)
public:
  using TCustomEdit::TCustomEdit;
};

VCL_ENUM(TComboBoxStyle, uint8_t, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
VCL_ENUM(TOwnerDrawStateItem, uint8_t, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
         odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
VCL_SET_TYPEINFO(TOwnerDrawState, TOwnerDrawStateItem)

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

// A combo box: a list of items with one selected, shown closed as an edit part and a button and
// dropped down as a list below. The drop-down styles with a list only (csDropDownList and the
// owner-drawn ones) show the selected item; csDropDown and csSimple have an edit part of their own.
class TCustomComboBox : public TWinControl {
  VCL_DECLARE_CLASS(TCustomComboBox, TWinControl)
public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TStrings* GetItems() const { return FItems.get(); }
  void SetItems(const TStrings* Value) { FItems->Assign(Value); }
  // -1 when nothing is selected. Setting it from the program fires no event.
  int GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TComboBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  Integer GetDropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer Value) { FDropDownCount = Value < 1 ? 1 : Value; }
  Integer GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  bool GetSorted() const { return FSorted; }
  void SetSorted(bool Value);
  Integer GetMaxLength() const { return FEdit.GetMaxLength(); }
  void SetMaxLength(Integer Value) { FEdit.SetMaxLength(Value); }
  bool GetCtl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool GetParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value) { FParentCtl3D = Value; }
  // Dropping down runs DropDown first; closing runs CloseUp.
  bool GetDroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool Value);
  // Selection of the edit part (csDropDown, csSimple); the whole text in the list styles.
  int GetSelStart() const { return FEdit.GetSelStart(); }
  int GetSelLength() const { return FEdit.GetSelLength(); }
  String GetSelText() const;
  void SelectAll();
  // Whether the closed combo shows an edit part of its own.
  bool HasEditPart() const { return FStyle == csDropDown || FStyle == csSimple; }
  bool IsOwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
  VCL_STORED_INPUT_ACCESSORS

  // The canvas DrawItem draws with: on the window surface for the edit part, on the list
  // surface for the items of the dropped-down list.
  TCanvas* GetCanvas() const { return FCanvas.get(); }
  // The pixels of the dropped-down list (empty while closed), repainted at each drop-down and
  // each selection change while down.
  TBitmap& GetListSurface() { return *FListSurface; }
  // Rectangles in the list surface's coordinates and in the window's client area.
  TRect GetListItemRect(int Index) const;
  TRect GetEditRect() const;
  // The index of the first item of the dropped-down list shown at the top.
  int GetTopIndex() const { return FTopIndex; }

  // The user's pick of an item with the mouse in the dropped-down list: the selection changes
  // (Click, Select) and the list closes (CloseUp).
  void PickItem(int Index);

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& GetOnSelect() const { return FOnSelect; }
  void SetOnSelect(TNotifyEvent Value) { FOnSelect = std::move(Value); }
  const TNotifyEvent& GetOnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(TNotifyEvent Value) { FOnDropDown = std::move(Value); }
  const TNotifyEvent& GetOnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(TNotifyEvent Value) { FOnCloseUp = std::move(Value); }
  const TDrawItemEvent& GetOnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(TDrawItemEvent Value) { FOnDrawItem = std::move(Value); }
  const TMeasureItemEvent& GetOnMeasureItem() const { return FOnMeasureItem; }
  void SetOnMeasureItem(TMeasureItemEvent Value) { FOnMeasureItem = std::move(Value); }

  void DefaultHandler(TMessage& Message) override;

protected:
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // The edit part's text changed (typing in csDropDown), or the selection changed (through Select).
  virtual void Change();
  // The user changed the selection: OnSelect when assigned, otherwise Change.
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  // Paints one item: OnDrawItem when assigned, otherwise the brush fills Rect and the item's
  // text is drawn in the canvas font. Owner-drawn styles paint the closed edit part through here
  // too, with odComboBoxEdit in State.
  virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);
  // The user moved the selection to Index (keyboard or mouse): the text follows, then Click
  // and Select run.
  void UserSelect(int Index);
  void PaintList();

  TNotifyEvent FOnChange;
  TNotifyEvent FOnSelect;
  TNotifyEvent FOnDropDown;
  TNotifyEvent FOnCloseUp;
  TDrawItemEvent FOnDrawItem;
  TMeasureItemEvent FOnMeasureItem;

private:
  void ItemsChanged();
  void SetEditText(const String& S);
  void PaintClient();
  bool ListKey(Word Key);
  int FindByFirstChar(Char C) const;
  int ItemTop(int Index) const;
  int ItemHeightOf(int Index) const;

  std::unique_ptr<TStringList> FItems;
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<TBitmap> FListSurface;
  TEditBuffer FEdit;
  TStoredInputSettings FInput;
  int FItemIndex = -1;
  int FTopIndex = 0;
  TComboBoxStyle FStyle = csDropDown;
  Integer FDropDownCount = 8;
  Integer FItemHeight = 16;
  bool FSorted = false;
  bool FDroppedDown = false;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FSettingText = false;
};

class TComboBox : public TCustomComboBox {
  VCL_DECLARE_CLASS(TComboBox, TCustomComboBox)
public:
  using TCustomComboBox::TCustomComboBox;
};

// Base of the push button and the check box.
class TButtonControl : public TWinControl {
  VCL_DECLARE_CLASS(TButtonControl, TWinControl)
public:
  explicit TButtonControl(TComponent* AOwner);
  // Whether the button is pressed now (mouse button or space bar held on it).
  bool IsPressed() const { return FPressed; }

  void DefaultHandler(TMessage& Message) override;

protected:
  // The user activated the button (mouse released over it, space bar released).
  virtual void Activate() { Click(); }
  bool FPressed = false;
};

// A push button. Clicking one with a ModalResult sets the modal result of its form; the Default
// button answers Enter and the Cancel button Escape anywhere in the form.
class TButton : public TButtonControl {
  VCL_DECLARE_CLASS(TButton, TButtonControl)
public:
  explicit TButton(TComponent* AOwner);
  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool GetDefault() const { return FDefault; }
  void SetDefault(bool Value);
  bool GetCancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  void Click() override;

protected:
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow() override;
  // Draws what is on the face (the caption, centred), after the face itself.
  virtual void PaintContent(TCanvas* Canvas, const TRect& Rect);

private:
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
};

VCL_ENUM(TCheckBoxState, uint8_t, cbUnchecked, cbChecked, cbGrayed)

// A check box. Toggling (click, space bar) runs through the states (cbGrayed only with
// AllowGrayed); every change of the state, also from the program, runs Click as in the classic
// framework.
class TCustomCheckBox : public TButtonControl {
  VCL_DECLARE_CLASS(TCustomCheckBox, TButtonControl)
public:
  explicit TCustomCheckBox(TComponent* AOwner);
  bool GetChecked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState GetState() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool GetAllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // The side of the box the caption is on: taRightJustify puts it right of the box.
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  virtual void Toggle();

protected:
  void Activate() override { Toggle(); }
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow() override;

private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  VCL_DECLARE_CLASS(TCheckBox, TCustomCheckBox)
public:
  using TCustomCheckBox::TCustomCheckBox;
};

// A caption painted on the parent. Its accelerator (the letter after '&') focuses FocusControl.
class TCustomLabel : public TGraphicControl {
  VCL_DECLARE_CLASS(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* AOwner);
  ~TCustomLabel() override;
  TWinControl* GetFocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool GetShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { FWordWrap = Value; }
  // The caption without the accelerator marks ("&&" shows one '&').
  String GetDisplayCaption() const;
  // The accelerator character of the caption, #0 for none.
  Char GetAccelChar() const;

protected:
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;
  void AdjustBounds();

private:
  TWinControl* FFocusControl = nullptr;
  bool FAutoSize = true;
  TAlignment FAlignment = taLeftJustify;
  bool FShowAccelChar = true;
  bool FTransparent = false;
  bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
  VCL_DECLARE_CLASS(TLabel, TCustomLabel)
public:
  using TCustomLabel::TCustomLabel;
};

} // namespace vcl
