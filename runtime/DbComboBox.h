#pragma once
// The data-aware combo box: a drop-down list bound to one field, owner-drawn in its own colour
// scheme, with the suite's keyboard rules and a read-only selection that snaps back. The month and
// day-of-week combo boxes (DbDateTimeComboBox) build on its four hooks.

#include "qbase5/VYKSettings.h"
#include "qbase5/VYKTypes.h"
#include "vcl/StdCtrls.h"
#include "vcldb/DB.h"
// SuiteVersion, shared with the edit family.
#include "runtime/DbEdit.h"

namespace qdb {

class TVYKCustomDbComboBox : public vcl::TCustomComboBox {
  VCL_DECLARE_CLASS(TVYKCustomDbComboBox, vcl::TCustomComboBox)
public:
  explicit TVYKCustomDbComboBox(vcl::TComponent* AOwner);
  ~TVYKCustomDbComboBox() override;

  vcl::TColor GetColorFontHighlight() const { return FColorFontHighlight; }
  void SetColorFontHighlight(vcl::TColor Value);
  vcl::TColor GetColorFontList() const { return FColorFontList; }
  void SetColorFontList(vcl::TColor Value);
  vcl::TColor GetColorHighlight() const { return FColorHighlight; }
  void SetColorHighlight(vcl::TColor Value);
  vcl::TColor GetColorList() const { return FColorList; }
  void SetColorList(vcl::TColor Value);
  vcl::TColor GetColorRO() const { return FColorRO; }
  void SetColorRO(vcl::TColor Value);
  vcl::String GetDataField() const;
  virtual void SetDataField(const vcl::String& Value);
  vcl::TDataSource* GetDataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  // The data link's read-only flag. A read-only combo box leaves the tab order.
  bool GetReadOnly() const;
  void SetReadOnly(bool Value);
  vcl::String GetVersion() const { return SuiteVersion; }
  void SetVersion(const vcl::String&) {}

  vcl::TField* GetField() const;
  vcl::TFieldDataLink* GetDataLink() const { return FDataLink; }
  // True between focus arrival (CM_ENTER) and a completed focus loss (CM_EXIT).
  bool GetFocusedFlag() const { return FFocused; }
  bool GetItemsLoaded() const { return FItemsLoaded; }
  // The item a read-only combo box snaps back to.
  int GetSavedItemIndex() const { return FSavedItemIndex; }
  // Whether the control is meant to show a field: it names a data source or a field. Without
  // either it behaves as a plain list: the keyboard is not refused and reloads keep the selection.
  bool HasBinding() const { return GetDataSource() || !GetDataField().empty(); }

  // True when FieldName names a Smallint, Integer, Word or Largeint field of the open dataset;
  // false without a name, a dataset or while it is closed. An unknown name raises EDatabaseError.
  bool IsIntegerField(const vcl::String& FieldName) const;

  vcl::String TrimmedText() const;
  vcl::String LowerText() const;
  vcl::String UpperText() const;
  vcl::String ProperText() const;

  virtual void LoadItems();
  virtual void SetupItems();
  virtual void DataChange(vcl::TObject* Sender);
  virtual void UpdateData(vcl::TObject* Sender);
  void EditingChange(vcl::TObject* Sender);
  void SetFocused(bool Value);
  void UpdateColors();

  void SetParent(vcl::TWinControl* AParent) override;
  void Click() override;
  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  bool UseRightToLeftAlignment() const override;

  // The class's own focus and mouse events; the inherited OnEnter/OnExit are not used.
  vcl::TNotifyEvent OnEnter;
  vcl::TNotifyEvent OnExit;
  vcl::TNotifyEvent OnMouseEnter;
  vcl::TNotifyEvent OnMouseExit;

protected:
  void Loaded() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void WndProc(vcl::TMessage& Message) override;
  void DrawItem(int Index, const vcl::TRect& Rect, vcl::TOwnerDrawState State) override;
  void Change() override;
  void DropDown() override;
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(vcl::Char& Key) override;
  // Remembers the current selection as the one a read-only control snaps back to.
  void SaveItemIndex() { FSavedItemIndex = GetItemIndex(); }
  // DataChange without a field: the component's name at design time; at run time an empty text
  // for a bound control (its dataset closed or its field missing), the selection kept otherwise.
  void ShowNoField();

private:
  void CMEnter();
  void CMExit();

  vcl::TFieldDataLink* FDataLink = nullptr;
  vcl::TColor FColorRO = 0;
  vcl::TColor FColorFontList = vcl::clWindowText;
  vcl::TColor FColorFontHighlight = vcl::clHighlightText;
  vcl::TColor FColorList = vcl::clWindow;
  vcl::TColor FColorHighlight = vcl::clHighlight;
  bool FFocused = false;
  bool FItemsLoaded = false;
  int FSavedItemIndex = -1;
};

// The combo box for applications: an editable list of texts; the field holds the chosen text.
class TVYKDBComboBox : public TVYKCustomDbComboBox {
  VCL_DECLARE_CLASS(TVYKDBComboBox, TVYKCustomDbComboBox)
public:
  using TVYKCustomDbComboBox::TVYKCustomDbComboBox;

  vcl::String GetText() const { return inherited::GetText(); }
  // Selects the item with this text (case-sensitive change test, list lookup as Items.IndexOf);
  // a text the list does not hold changes nothing.
  void SetText(const vcl::String& Value);
};

namespace detail {
// Publishes the inherited properties and events of the concrete combo boxes, in declaration
// order; the month and day-of-week lists leave out Sorted and Items.
template <class T>
void RepublishComboProperties(vcl::TPublisher<T>& P, bool WithSortedAndItems) {
  for (const char* Name : {"Anchors",     "BiDiMode",   "Constraints",    "Ctl3D",     "DragCursor",
                           "DragKind",    "DragMode",   "DropDownCount",  "Enabled",   "Font",
                           "ImeMode",     "ImeName",    "ItemHeight",     "MaxLength", "ParentBiDiMode",
                           "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
    P.Republish(Name);
  if (WithSortedAndItems) P.Republish("Sorted");
  for (const char* Name :
       {"TabOrder", "Visible", "OnChange", "OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop",
        "OnDragOver", "OnDrawItem", "OnDropDown", "OnEndDock", "OnEndDrag", "OnKeyDown", "OnKeyPress",
        "OnKeyUp", "OnMeasureItem", "OnStartDock", "OnStartDrag"})
    P.Republish(Name);
  if (WithSortedAndItems) P.Republish("Items");
}
} // namespace detail

} // namespace qdb
