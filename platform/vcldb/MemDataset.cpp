/*
 * Keeps a dataset's records in memory as one set of typed vectors per column plus FKeys, which
 * holds a bookmark key for each record. CreateStorage builds the columns from FieldDefs, and
 * InternalOpen rebuilds them only when the definitions no longer match, so records outlive Close
 * and Open. Each column's Nulls vector and the one value vector that matches its storage kind hold
 * one slot per record, the same count as FKeys. InternalPost and InternalDelete insert or erase
 * that slot in every vector together, and StoreValue and InternalLoadRecord convert between slots
 * and TFieldValue.
 */
#include "vcldb/MemDataset.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TMemDataset, true) {}

TMemDataset::TMemDataset(TComponent* AOwner) : TDataSet(AOwner) {}

TMemDataset::~TMemDataset() {
  // Closing needs this class's part of the object, which is gone once the base destructor runs.
  Destroying();
  Close();
}

void TMemDataset::CreateDataset() {
  // Closing first lets the following Open reach InternalOpen, which finds FCreated set and
  // matching columns and so keeps the fresh empty storage.
  Close();
  CreateStorage();
  Open();
}

void TMemDataset::EmptyDataset() {
  const bool WasActive = GetActive();
  if (WasActive) CheckBrowseMode();
  // Only the values go; the columns, FNextKey and each LastAutoInc stay, so keys and
  // auto-increment numbers carry on from where they were.
  for (TColumn& C : FColumns) {
    C.Ints.clear();
    C.Floats.clear();
    C.Texts.clear();
    C.Nulls.clear();
  }
  FKeys.clear();
  // Repositions the open dataset on the now empty table.
  if (WasActive) First();
}

void TMemDataset::CreateStorage() {
  // FNextKey is not reset, so keys handed out after a rebuild never repeat earlier ones.
  FColumns.clear();
  FKeys.clear();
  for (int I = 0; I < GetFieldDefs()->GetCount(); ++I) {
    TColumn C;
    C.Type = GetFieldDefs()->GetItems(I)->GetDataType();
    switch (C.Type) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
      C.Storage = TStorage::Text;
      break;
    case ftBoolean:
      C.Storage = TStorage::Boolean;
      break;
    case ftFloat:
    // ftCurrency is held as a double, while ftBCD below keeps Currency's raw integer in Ints.
    case ftCurrency:
      C.Storage = TStorage::Float;
      break;
    case ftBCD:
      C.Storage = TStorage::Money;
      break;
    case ftDate:
    case ftTime:
    case ftDateTime:
      C.Storage = TStorage::Date;
      break;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
      C.Storage = TStorage::Integer;
      break;
    default:
      // No other field type can be stored; DatabaseError is called with the offending field's
      // name.
      DatabaseError("Field '" + GetFieldDefs()->GetItems(I)->GetName() + "' is of an unknown type");
    }
    FColumns.push_back(std::move(C));
  }
  // InternalOpen checks this flag before deciding whether the columns can be reused.
  FCreated = true;
}

void TMemDataset::InternalOpen() {
  // Field definitions changed since the storage was made: the old records no longer fit.
  bool Fits = FCreated && static_cast<int>(FColumns.size()) == GetFieldDefs()->GetCount();
  // Types are compared pairwise. Example: three defs and three columns, but the second def changed
  // from ftInteger to ftString, so the storage is rebuilt and the records are dropped.
  for (size_t I = 0; Fits && I < FColumns.size(); ++I)
    Fits = FColumns[I].Type == GetFieldDefs()->GetItems(static_cast<int>(I))->GetDataType();
  if (!Fits) CreateStorage();
}

void TMemDataset::InternalLoadRecord(int Index, TRecordBuffer& Buffer) const {
  const size_t Row = static_cast<size_t>(Index);
  // Index must be a valid row, since it is used unchecked; only as many values as both the columns
  // and the buffer hold are copied.
  for (size_t I = 0; I < FColumns.size() && I < Buffer.size(); ++I) {
    const TColumn& C = FColumns[I];
    // A null flag wins over whatever the slot still contains.
    if (C.Nulls[Row]) {
      Buffer[I] = TFieldValue();
      continue;
    }
    switch (C.Storage) {
    case TStorage::Integer:
      Buffer[I] = TFieldValue(static_cast<long long>(C.Ints[Row]));
      break;
    case TStorage::Boolean:
      // Booleans are kept as 0 or 1 in Ints.
      Buffer[I] = TFieldValue(C.Ints[Row] != 0);
      break;
    case TStorage::Money:
      Buffer[I] = TFieldValue(Currency::FromRaw(C.Ints[Row]));
      break;
    case TStorage::Float:
      Buffer[I] = TFieldValue(C.Floats[Row]);
      break;
    case TStorage::Date:
      Buffer[I] = TFieldValue::FromDateTime(C.Floats[Row]);
      break;
    case TStorage::Text:
      Buffer[I] = TFieldValue(C.Texts[Row]);
      break;
    }
  }
}

void TMemDataset::StoreValue(TColumn& C, size_t Row, const TFieldValue& V) {
  // A null only sets the flag and leaves the slot's old value, which insertion zeroed.
  C.Nulls[Row] = V.IsNull();
  if (V.IsNull()) return;
  switch (C.Storage) {
  case TStorage::Integer:
    C.Ints[Row] = V.AsInteger();
    break;
  case TStorage::Boolean:
    C.Ints[Row] = V.AsBoolean() ? 1 : 0;
    break;
  case TStorage::Money:
    C.Ints[Row] = V.AsCurrency().Value;
    break;
  case TStorage::Float:
    C.Floats[Row] = V.AsFloat();
    break;
  case TStorage::Date:
    C.Floats[Row] = V.AsDateTime();
    break;
  case TStorage::Text:
    C.Texts[Row] = V.AsString();
    break;
  }
}

int TMemDataset::InternalPost(TRecordBuffer& Buffer, int Index, bool Inserting) {
  // When editing, Index is the row that gets overwritten. When inserting, it is clamped to the
  // end, so with 3 records an Index of 7 appends at row 3.
  size_t Row = static_cast<size_t>(Index);
  if (Inserting) {
    Row = std::min(Row, FKeys.size());
    for (size_t I = 0; I < FColumns.size(); ++I) {
      TColumn& C = FColumns[I];
      // Auto-increment columns number new records that come without a value.
      if (C.Type == ftAutoInc && Buffer[I].IsNull())
        Buffer[I] = TFieldValue(static_cast<long long>(++C.LastAutoInc));
      auto At = [Row](auto& Vec) { return Vec.begin() + static_cast<std::ptrdiff_t>(Row); };
      // One slot goes into Nulls and one into the value vector for the storage kind, mirroring
      // InternalDelete.
      C.Nulls.insert(At(C.Nulls), 1);
      if (C.Storage == TStorage::Text)
        C.Texts.insert(At(C.Texts), String());
      else if (C.Storage == TStorage::Float || C.Storage == TStorage::Date)
        C.Floats.insert(At(C.Floats), 0.0);
      else
        C.Ints.insert(At(C.Ints), 0);
    }
    // Each inserted record gets a key that no other record has had.
    FKeys.insert(FKeys.begin() + static_cast<std::ptrdiff_t>(Row), FNextKey++);
  }
  for (size_t I = 0; I < FColumns.size(); ++I) {
    StoreValue(FColumns[I], Row, Buffer[I]);
    TColumn& C = FColumns[I];
    // Explicit values raise the counter, so after posting 10 with LastAutoInc at 6 the next
    // generated number is 11.
    if (C.Type == ftAutoInc && !Buffer[I].IsNull())
      C.LastAutoInc = std::max(C.LastAutoInc, Buffer[I].AsInteger());
  }
  // The row where the record now lives, which differs from Index when an insert was clamped.
  return static_cast<int>(Row);
}

void TMemDataset::InternalDelete(int Index) {
  const auto Off = static_cast<std::ptrdiff_t>(Index);
  // The same slot leaves every vector, so the equal lengths hold; Index must be a valid row.
  for (TColumn& C : FColumns) {
    C.Nulls.erase(C.Nulls.begin() + Off);
    if (C.Storage == TStorage::Text)
      C.Texts.erase(C.Texts.begin() + Off);
    else if (C.Storage == TStorage::Float || C.Storage == TStorage::Date)
      C.Floats.erase(C.Floats.begin() + Off);
    else
      C.Ints.erase(C.Ints.begin() + Off);
  }
  FKeys.erase(FKeys.begin() + Off);
}

TBookmark TMemDataset::InternalGetBookmark(int Index) const {
  return TBookmark{FKeys[static_cast<size_t>(Index)]};
}

int TMemDataset::InternalBookmarkIndex(const TBookmark& Bookmark) const {
  // Keys grow with every insert, but inserting in the middle breaks the order: search linearly.
  auto It = std::find(FKeys.begin(), FKeys.end(), Bookmark.Key);
  // A deleted record's key, or any key from before a rebuild or EmptyDataset, gives -1.
  return It == FKeys.end() ? -1 : static_cast<int>(It - FKeys.begin());
}

} // namespace vcl
