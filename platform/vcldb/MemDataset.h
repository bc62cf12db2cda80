#pragma once
// An in-memory table: the dataset backend for tests, demos and scratch data.

#include "vcldb/DB.h"

namespace vcl {

// Records live in typed columns (integers, floats, texts and a null flag per value), not as text.
// The records survive Close and Open; CreateDataset starts an empty table from FieldDefs.
class TMemDataset : public TDataSet {
  VCL_DECLARE_CLASS(TMemDataset, TDataSet)
public:
  explicit TMemDataset(TComponent* AOwner);
  ~TMemDataset() override;

  // Builds empty storage from FieldDefs (dropping any records) and opens the dataset.
  void CreateDataset();
  // Removes every record; the dataset stays as it is (open or closed).
  void EmptyDataset();

protected:
  void InternalOpen() override;
  void InternalClose() override {}
  int InternalRecordCount() const override { return static_cast<int>(FKeys.size()); }
  void InternalLoadRecord(int Index, TRecordBuffer& Buffer) const override;
  int InternalPost(TRecordBuffer& Buffer, int Index, bool Inserting) override;
  void InternalDelete(int Index) override;
  TBookmark InternalGetBookmark(int Index) const override;
  int InternalBookmarkIndex(const TBookmark& Bookmark) const override;

private:
  enum class TStorage : uint8_t { Integer, Boolean, Float, Money, Date, Text };
  struct TColumn {
    TFieldType Type = ftUnknown;
    TStorage Storage = TStorage::Integer;
    std::vector<int64_t> Ints;  // integers, booleans, Currency raw values
    std::vector<double> Floats; // floats and dates
    std::vector<String> Texts;
    std::vector<uint8_t> Nulls;
    int64_t LastAutoInc = 0;
  };
  void CreateStorage();
  void StoreValue(TColumn& C, size_t Row, const TFieldValue& V);

  std::vector<TColumn> FColumns;
  std::vector<int64_t> FKeys; // bookmark key of each record, in record order
  int64_t FNextKey = 0;
  bool FCreated = false;
};

} // namespace vcl
