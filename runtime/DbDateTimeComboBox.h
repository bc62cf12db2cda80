#pragma once
// Month and day-of-week combo boxes: generated lists of numbers or locale names bound to an
// integer field that holds the month (1..12) or the day of the week (1..7, from Sunday or, with
// ISO8601, from Monday); 0 means none.

#include "runtime/DbComboBox.h"

namespace qdb {

class TVYKDBMonthComboBox : public TVYKCustomDbComboBox {
  VCL_DECLARE_CLASS(TVYKDBMonthComboBox, TVYKCustomDbComboBox)
public:
  explicit TVYKDBMonthComboBox(vcl::TComponent* AOwner);

  // Once the items are loaded, reading takes the user's selection over as the held month.
  vcl::Word GetMonth() const;
  // 0 clears the month; values above 12 are ignored (the held month is shown again).
  void SetMonth(vcl::Word Value);
  qbase::TVYKMonthFormatType GetMonthFormat() const { return FMonthFormat; }
  void SetMonthFormat(qbase::TVYKMonthFormatType Value);
  vcl::String GetMonthShort() const;
  // Any month name of the locale selects that month; a text that is no month name clears it.
  void SetMonthShort(const vcl::String& Value);
  vcl::String GetMonthLong() const;
  void SetMonthLong(const vcl::String& Value);

  void LoadItems() override;
  void SetDataField(const vcl::String& Value) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  virtual void ActiveChange(vcl::TObject* Sender);

private:
  void DisplayText();
  void HoldMonth(vcl::Word Value) const;

  // The held month is a cache of the selection once the items are loaded: reading the value
  // refreshes it, hence mutable.
  mutable vcl::Word FMonth = 0;
  mutable vcl::String FMonthShort;
  mutable vcl::String FMonthLong;
  qbase::TVYKMonthFormatType FMonthFormat = qbase::vmfLongName;
};

class TVYKDBDOWComboBox : public TVYKCustomDbComboBox {
  VCL_DECLARE_CLASS(TVYKDBDOWComboBox, TVYKCustomDbComboBox)
public:
  explicit TVYKDBDOWComboBox(vcl::TComponent* AOwner);

  bool GetISO8601() const { return FISO8601; }
  // Regenerates the list; the held number is kept, so it now names the day of the other
  // numbering.
  void SetISO8601(bool Value);
  vcl::Word GetDOW() const;
  void SetDOW(vcl::Word Value);
  qbase::TVYKDOWFormatType GetDOWFormat() const { return FDOWFormat; }
  void SetDOWFormat(qbase::TVYKDOWFormatType Value);
  vcl::String GetDOWShort() const;
  void SetDOWShort(const vcl::String& Value);
  vcl::String GetDOWLong() const;
  void SetDOWLong(const vcl::String& Value);

  void LoadItems() override;
  void SetDataField(const vcl::String& Value) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  virtual void ActiveChange(vcl::TObject* Sender);

private:
  void DisplayText();
  void HoldDOW(vcl::Word Value) const;
  void SetDOWByName(const vcl::String& Name);

  mutable vcl::Word FDOW = 0;
  mutable vcl::String FDOWShort;
  mutable vcl::String FDOWLong;
  qbase::TVYKDOWFormatType FDOWFormat = qbase::vdwLongName;
  bool FISO8601 = false;
};

} // namespace qdb
