/*
 * Implements the dataset layer. TFieldDefs describes the columns and TFields holds the TField
 * objects bound to them. TDataSet keeps a cursor (FRecIndex, FBof, FEof) and a one-record buffer
 * over a backend reached through its Internal... calls, and it notifies TDataSource objects, which
 * pass events on to their TDataLink objects. A state change travels as deUpdateState; each source
 * and link then rereads the state from the dataset rather than from the event. Edits go into
 * FBuffer through SetFieldData and reach the backend only on Post, and CheckBrowseMode posts or
 * cancels a pending edit before moves.
 */
#include "vcldb/DB.h"

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace vcl {

namespace {
// GetFieldData returns this by reference for closed datasets and unmapped fields, so it must
// outlive every caller.
const TFieldValue NullValue;

template <class T>
bool Contains(const std::vector<T*>& List, const T* Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

// Splits on ';' and trims each piece. "A; B" gives {"A","B"} and an empty string gives nothing.
// "A;" gives {"A",""}, since the last piece is kept whenever an earlier separator was seen, which
// hands an empty name on to FieldByName.
std::vector<String> SplitFieldNames(const String& Names) {
  std::vector<String> Result;
  String Current;
  for (Char C : Names) {
    if (C == ';') {
      Result.push_back(Trim(Current));
      Current.clear();
    } else {
      Current += C;
    }
  }
  if (!Trim(Current).empty() || !Result.empty()) Result.push_back(Trim(Current));
  return Result;
}

bool ValueMatches(const TField* Field, const TFieldValue& Stored, const TFieldValue& Key,
                  TLocateOptions Options) {
  // A null key matches only a null stored value, and a null stored value matches no other key.
  if (Key.IsNull()) return Stored.IsNull();
  if (Stored.IsNull()) return false;
  switch (Field->GetDataType()) {
  case ftString:
  case ftWideString:
  case ftFixedChar: {
    String S = Stored.AsString();
    const String K = Key.AsString();
    // With loPartialKey, only the stored prefix as long as the key is compared: stored "Smith" and
    // key "sm" compare "Sm" with "sm". A key longer than the stored text compares the whole stored
    // text against it.
    if (Options.Contains(loPartialKey)) S = S.substr(0, K.size());
    return Options.Contains(loCaseInsensitive) ? AnsiSameText(S, K) : S == K;
  }
  case ftBoolean:
    return Stored.AsBoolean() == Key.AsBoolean();
  case ftBCD:
    return Stored.AsCurrency() == Key.AsCurrency();
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint:
    // Integer keys compare exactly. Other keys compare the stored integer as a double, so 3.0
    // matches 3 and 3.5 matches nothing.
    if (Key.Kind() == TFieldValue::vkInteger) return Stored.AsInteger() == Key.AsInteger();
    return static_cast<double>(Stored.AsInteger()) == Key.AsFloat();
  default:
    // Every other type, ftCurrency and the date and time types included, compares as a float.
    return Stored.AsFloat() == Key.AsFloat();
  }
}
} // namespace

void DatabaseError(const String& Message) { throw EDatabaseError(Message); }

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TFieldDefs, false) {}

// Refuses changes while the owning dataset is open, and refuses empty names and names already
// present (compared case-insensitively by IndexOf). String types with size 0 or less get 20, BCD
// sizes must be 0 to 4, and every other type gets size 0. Field numbers are 1-based and assigned
// from the position at Add time, and GetFieldData uses them to index the record buffer.
TFieldDef* TFieldDefs::Add(const String& Name, TFieldType DataType, Integer Size, bool Required) {
  if (FDataSet && FDataSet->GetActive()) FDataSet->CheckInactive();
  if (Name.empty()) DatabaseError("Field name missing");
  if (IndexOf(Name) >= 0) DatabaseError("Duplicate field name '" + Name + "'");
  if (DataType == ftString || DataType == ftWideString || DataType == ftFixedChar) {
    if (Size <= 0) Size = 20;
  } else if (DataType == ftBCD) {
    if (Size < 0 || Size > 4) DatabaseError("Invalid field size");
  } else {
    Size = 0;
  }
  FItems.push_back(std::make_unique<TFieldDef>(this, Name, DataType, Size, Required, GetCount() + 1));
  return FItems.back().get();
}

void TFieldDefs::Clear() {
  if (FDataSet && FDataSet->GetActive()) FDataSet->CheckInactive();
  FItems.clear();
}

// An out-of-range index raises EListError here, unlike the EDatabaseError that Find and TFields
// raise.
TFieldDef* TFieldDefs::GetItems(int Index) const {
  if (Index < 0 || Index >= GetCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)].get();
}

int TFieldDefs::IndexOf(const String& Name) const {
  for (size_t I = 0; I < FItems.size(); ++I)
    if (AnsiSameText(FItems[I]->GetName(), Name)) return static_cast<int>(I);
  return -1;
}

// Raises instead of returning null. OpenCursor relies on this to reject a persistent field that
// has no def of the same name.
TFieldDef* TFieldDefs::Find(const String& Name) const {
  int I = IndexOf(Name);
  if (I < 0) DatabaseError("Field '" + Name + "' not found");
  return FItems[static_cast<size_t>(I)].get();
}

// ---------------------------------------------------------------------------------------------

TField* TFields::GetFields(int Index) const {
  if (Index < 0 || Index >= GetCount()) DatabaseError("Field index out of range");
  return FList[static_cast<size_t>(Index)];
}

// Comparison is case-insensitive and the first match wins; the result is null when no field
// matches.
TField* TFields::FindField(const String& Name) const {
  for (TField* F : FList)
    if (AnsiSameText(F->GetFieldName(), Name)) return F;
  return nullptr;
}

TField* TFields::FieldByName(const String& Name) const {
  TField* F = FindField(Name);
  if (!F) DatabaseError("Field '" + Name + "' not found");
  return F;
}

int TFields::IndexOf(const TField* Field) const {
  auto It = std::find(FList.begin(), FList.end(), Field);
  return It == FList.end() ? -1 : static_cast<int>(It - FList.begin());
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDataSet, false) {
  // Active is streamed. While loading, SetActive only records the value, and Loaded opens the
  // dataset afterwards.
  P.Property("Active", &TDataSet::GetActive, &TDataSet::SetActive).Default(0);
  P.Property("ReadOnly", &TDataSet::GetReadOnly, &TDataSet::SetReadOnly).Default(0);
  const String N = "TDataSetNotifyEvent";
  P.Event("AfterCancel", &TDataSet::AfterCancel, N);
  P.Event("AfterClose", &TDataSet::AfterClose, N);
  P.Event("AfterDelete", &TDataSet::AfterDelete, N);
  P.Event("AfterEdit", &TDataSet::AfterEdit, N);
  P.Event("AfterInsert", &TDataSet::AfterInsert, N);
  P.Event("AfterOpen", &TDataSet::AfterOpen, N);
  P.Event("AfterPost", &TDataSet::AfterPost, N);
  P.Event("AfterScroll", &TDataSet::AfterScroll, N);
  P.Event("BeforeCancel", &TDataSet::BeforeCancel, N);
  P.Event("BeforeClose", &TDataSet::BeforeClose, N);
  P.Event("BeforeDelete", &TDataSet::BeforeDelete, N);
  P.Event("BeforeEdit", &TDataSet::BeforeEdit, N);
  P.Event("BeforeInsert", &TDataSet::BeforeInsert, N);
  P.Event("BeforeOpen", &TDataSet::BeforeOpen, N);
  P.Event("BeforePost", &TDataSet::BeforePost, N);
  P.Event("BeforeScroll", &TDataSet::BeforeScroll, N);
  P.Event("OnCalcFields", &TDataSet::OnCalcFields, N);
  P.Event("OnDeleteError", &TDataSet::OnDeleteError, "TDataSetErrorEvent");
  P.Event("OnEditError", &TDataSet::OnEditError, "TDataSetErrorEvent");
  P.Event("OnNewRecord", &TDataSet::OnNewRecord, N);
  P.Event("OnPostError", &TDataSet::OnPostError, "TDataSetErrorEvent");
}

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner), FFieldDefs(std::make_unique<TFieldDefs>(this)),
      FFields(std::make_unique<TFields>(this)) {}

TDataSet::~TDataSet() {
  // IsDestroying checks further down, in SetActive and the data sources, see this mark.
  Destroying();
  // A backend that did not close in its own destructor still gets its links released, but its
  // Internal... calls are no longer reachable.
  if (FState != dsInactive) {
    // Going inactive broadcasts deUpdateState, so sources and links let go of the fields before
    // DestroyFields frees the default ones.
    SetState(dsInactive);
    DestroyFields();
  }
  while (!FDataSources.empty()) RemoveDataSource(FDataSources.back());
  // Persistent fields are not deleted, only unlinked, so their later use sees no dataset.
  for (TField* F : FFields->FList) F->FDataSet = nullptr;
  FFields->FList.clear();
}

void TDataSet::Loaded() {
  inherited::Loaded();
  if (FStreamedActive) {
    FStreamedActive = false;
    Open();
  }
}

void TDataSet::Open() { SetActive(true); }
void TDataSet::Close() { SetActive(false); }

// Opening runs BeforeOpen, OpenCursor, the switch to browse (which notifies sources) and
// AfterOpen, then AfterScroll only when there is a record. Closing cancels a pending edit in the
// backend and goes inactive before CloseCursor, so links drop their fields before those fields are
// destroyed. BeforeClose and AfterClose are skipped during destruction.
void TDataSet::SetActive(bool Value) {
  if (IsLoading()) {
    FStreamedActive = Value;
    return;
  }
  if (Value == GetActive()) return;
  if (Value) {
    Fire(BeforeOpen, this);
    OpenCursor();
    SetState(dsBrowse);
    Fire(AfterOpen, this);
    if (!IsEmpty()) DoAfterScroll();
  } else {
    if (!IsDestroying()) Fire(BeforeClose, this);
    if (IsEditMode(FState)) InternalCancel();
    SetState(dsInactive);
    CloseCursor();
    if (!IsDestroying()) Fire(AfterClose, this);
  }
}

// After InternalOpen, either default fields are made from the defs or each persistent field is
// bound to the def of its name, which raises if none exists. On failure the backend is closed
// before the exception is rethrown.
void TDataSet::OpenCursor() {
  InternalOpen();
  try {
    if (FFields->FList.empty()) {
      CreateFields();
      FDefaultFields = true;
    } else {
      FDefaultFields = false;
      for (TField* F : FFields->FList) F->Bind(FFieldDefs->Find(F->GetFieldName())->GetFieldNo(), fkData);
    }
  } catch (...) {
    DestroyFields();
    InternalClose();
    throw;
  }
  const int Count = InternalRecordCount();
  // The cursor starts on the first record with Bof set. An empty result leaves index -1 with both
  // Bof and Eof set.
  FRecIndex = Count > 0 ? 0 : -1;
  FBof = true;
  FEof = Count == 0;
  LoadCurrent();
}

void TDataSet::CloseCursor() {
  InternalClose();
  DestroyFields();
  FBuffer.clear();
  FRecIndex = -1;
  FBof = FEof = true;
}

// Makes one field per def, in def order, through the class registered for the def's type, and
// copies the size only for string, wide string and BCD defs. The fields have no owner, so
// DestroyFields is what deletes them.
void TDataSet::CreateFields() {
  for (int I = 0; I < FFieldDefs->GetCount(); ++I) {
    TFieldDef* Def = FFieldDefs->GetItems(I);
    TClass Class = DefaultFieldClass(Def->GetDataType());
    if (!Class || !Class->Create) DatabaseError("Field '" + Def->GetName() + "' is of an unknown type");
    auto* F = static_cast<TField*>(Class->Create(nullptr));
    F->FFieldName = Def->GetName();
    if (Def->GetDataType() == ftString || Def->GetDataType() == ftWideString || Def->GetDataType() == ftBCD)
      F->FSize = Def->GetSize();
    F->FRequired = Def->GetRequired();
    F->Bind(Def->GetFieldNo(), fkData);
    F->FDataSet = this;
    FFields->FList.push_back(F);
  }
}

// Only fields the dataset made itself are deleted. Persistent fields survive Close. Swapping the
// list out first leaves FList empty while the deletions run.
void TDataSet::DestroyFields() {
  if (!FDefaultFields) return;
  std::vector<TField*> List;
  List.swap(FFields->FList);
  for (TField* F : List) {
    F->FDataSet = nullptr;
    delete F;
  }
  FDefaultFields = false;
}

void TDataSet::AddField(TField* Field) {
  CheckInactive();
  // A non-empty name already present raises, while empty names may repeat.
  if (FFields->FindField(Field->GetFieldName()) && !Field->GetFieldName().empty())
    DatabaseError("Duplicate field name '" + Field->GetFieldName() + "'");
  FFields->FList.push_back(Field);
  Field->FDataSet = this;
}

void TDataSet::RemoveField(TField* Field) {
  auto& L = FFields->FList;
  // The field is only unlinked, not deleted; the caller keeps it.
  L.erase(std::remove(L.begin(), L.end(), Field), L.end());
  Field->FDataSet = nullptr;
}

void TDataSet::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
}

bool TDataSet::CanModify() const { return GetActive() && !FReadOnly; }

void TDataSet::CheckActive() const {
  if (FState == dsInactive) DatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
  if (FState != dsInactive) DatabaseError("Cannot perform this operation on an open dataset");
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError("Cannot modify a read-only dataset");
}

TField* TDataSet::FieldByName(const String& FieldName) const { return FFields->FieldByName(FieldName); }

int TDataSet::GetRecordCount() const { return GetActive() ? InternalRecordCount() : 0; }

// RecNo is 1-based. It is 0 while closed, while inserting, or when there is no current record.
int TDataSet::GetRecNo() const {
  if (FState == dsInactive || FState == dsInsert || FRecIndex < 0) return 0;
  return FRecIndex + 1;
}

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  // Every state change clears FModified, so CheckBrowseMode in the new state counts only edits
  // made after the change.
  FModified = false;
  DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent Event, TObject* Info) { Notify(Event, Info, 0); }

void TDataSet::Notify(TDataEvent Event, TObject* Info, int Distance) {
  // A change to a data field marks the record modified; calculated and other kinds do not.
  if (Event == deFieldChange && static_cast<TField*>(Info)->GetFieldKind() == fkData) FModified = true;
  // Closing always reaches the links, even while controls are disabled: the fields they point at
  // are about to be destroyed.
  const bool Closing = Event == deUpdateState && FState == dsInactive;
  if (FDisableCount == 0 || Closing) {
    // The loop runs over a copy and checks membership again, because a handler may remove sources
    // while it runs.
    const std::vector<TDataSource*> Sources = FDataSources;
    for (TDataSource* S : Sources)
      if (Contains(FDataSources, S)) S->DataEvent(Event, Info, Distance);
  }
  // While controls are disabled, a close or layout change upgrades the event owed at
  // EnableControls from deDataSetChange to deLayoutChange.
  if (FDisableCount != 0 && (Closing || Event == deLayoutChange)) FEnableEvent = deLayoutChange;
}

void TDataSet::DisableControls() {
  // Only the outermost DisableControls records the state and resets the pending event; nested
  // calls only count.
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount == 0) {
    // Sent even when the state looks unchanged: a close and reopen while disabled went out half
    // (the close reaches the links at once, the reopen does not).
    DataEvent(deUpdateState);
    // The pending event is sent only when the dataset was open both when controls were disabled
    // and now.
    if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent);
  }
}

void TDataSet::DoBeforeScroll() { Fire(BeforeScroll, this); }
void TDataSet::DoAfterScroll() { Fire(AfterScroll, this); }
void TDataSet::DoOnCalcFields() { Fire(OnCalcFields, this); }

void TDataSet::InternalInitRecord(TRecordBuffer& Buffer) {
  for (auto& V : Buffer) V = TFieldValue();
}

void TDataSet::LoadCurrent() {
  // The buffer is sized to the def count and reset to nulls. It is loaded only when the index is
  // in range, so index -1 or an append position past the end leaves all nulls.
  FBuffer.assign(static_cast<size_t>(FFieldDefs->GetCount()), TFieldValue());
  if (FRecIndex >= 0 && FRecIndex < InternalRecordCount()) InternalLoadRecord(FRecIndex, FBuffer);
  if (OnCalcFields) {
    // Calculated values are the handler's business; it runs on every record load.
    DoOnCalcFields();
  }
}

void TDataSet::Resync() {
  LoadCurrent();
  DataEvent(deDataSetChange);
}

const TFieldValue& TDataSet::GetFieldData(const TField* Field) const {
  const int Slot = Field->GetFieldNo() - 1;
  // FieldNo is 1-based, so field 1 reads slot 0. A closed dataset or a slot past the buffer yields
  // the shared null value.
  if (FState == dsInactive || Slot < 0 || Slot >= static_cast<int>(FBuffer.size())) return NullValue;
  return FBuffer[static_cast<size_t>(Slot)];
}

// Checks run in this order: edit mode, field writable, slot present, OnValidate. Then the value is
// stored, and deFieldChange marks the record modified before OnChange runs.
void TDataSet::SetFieldData(TField* Field, TFieldValue Value) {
  if (!IsEditMode(FState)) DatabaseError("Dataset not in edit or insert mode");
  if (Field->GetReadOnly()) DatabaseError("Field '" + Field->GetDisplayName() + "' cannot be modified");
  const int Slot = Field->GetFieldNo() - 1;
  if (Slot < 0 || Slot >= static_cast<int>(FBuffer.size()))
    DatabaseError("Field '" + Field->GetDisplayName() + "' has no storage in the dataset");
  if (Field->OnValidate) {
    // OnValidate reads the new value through the field; raising keeps the old one.
    Field->FValidating = &Value;
    try {
      Field->OnValidate(Field);
    } catch (...) {
      Field->FValidating = nullptr;
      throw;
    }
    Field->FValidating = nullptr;
  }
  FBuffer[static_cast<size_t>(Slot)] = std::move(Value);
  DataEvent(deFieldChange, Field);
  if (Field->OnChange) Field->OnChange(Field);
}

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  const int Count = InternalRecordCount();
  FRecIndex = Count > 0 ? 0 : -1;
  FBof = true;
  FEof = Count == 0;
  Resync();
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  const int Count = InternalRecordCount();
  // On an empty dataset the index becomes -1, and only then is Bof set too.
  FRecIndex = Count - 1;
  FEof = true;
  FBof = Count == 0;
  Resync();
  DoAfterScroll();
}

int TDataSet::MoveBy(int Distance) {
  CheckBrowseMode();
  DoBeforeScroll();
  // Moving forward at Eof, backward at Bof, or by 0 returns 0 without moving, yet BeforeScroll has
  // already fired. With 5 records at index 3, MoveBy(4) targets 7, clamps to 4, sets Eof and
  // returns 1. MoveBy(-10) from index 3 clamps to 0, sets Bof and returns -3.
  if (!((Distance > 0 && !FEof) || (Distance < 0 && !FBof))) return 0;
  FBof = FEof = false;
  const int Count = InternalRecordCount();
  int Target = FRecIndex + Distance;
  if (Target >= Count) {
    Target = Count - 1;
    FEof = true;
  }
  if (Target < 0) {
    Target = Count > 0 ? 0 : -1;
    FBof = true;
  }
  const int Moved = Target - FRecIndex;
  FRecIndex = Target;
  // The buffer is reloaded only when the cursor moved. The scroll event is sent in either case,
  // with the distance actually moved.
  if (Moved != 0) LoadCurrent();
  Notify(deDataSetScroll, nullptr, Moved);
  DoAfterScroll();
  return Moved;
}

void TDataSet::SetRecNo(int Value) {
  CheckBrowseMode();
  const int Count = InternalRecordCount();
  if (Count == 0) return;
  // Values of 0 or below go to record 1 and values past the end go to the last record. When the
  // cursor is already there, no scroll events fire.
  Value = std::clamp(Value, 1, Count);
  if (Value - 1 == FRecIndex) return;
  DoBeforeScroll();
  const int Moved = Value - 1 - FRecIndex;
  FRecIndex = Value - 1;
  FBof = FEof = false;
  LoadCurrent();
  Notify(deDataSetScroll, nullptr, Moved);
  DoAfterScroll();
}

bool TDataSet::Locate(const String& KeyFields, const TFieldValue& KeyValue, TLocateOptions Options) {
  return Locate(KeyFields, std::vector<TFieldValue>{KeyValue}, Options);
}

bool TDataSet::Locate(const String& KeyFields, const std::vector<TFieldValue>& KeyValues,
                      TLocateOptions Options) {
  CheckBrowseMode();
  std::vector<TField*> Keys;
  // FieldByName raises for an unknown name, so the scan never runs with a missing key field.
  for (const String& Name : SplitFieldNames(KeyFields)) Keys.push_back(FieldByName(Name));
  if (Keys.empty() || Keys.size() != KeyValues.size())
    DatabaseError("Locate needs one value for each key field");
  // The scan loads each record into this scratch buffer, so the cursor and FBuffer stay put until
  // a match is found.
  TRecordBuffer Rec(static_cast<size_t>(FFieldDefs->GetCount()));
  const int Count = InternalRecordCount();
  for (int I = 0; I < Count; ++I) {
    InternalLoadRecord(I, Rec);
    bool Match = true;
    // Checking stops at the first key that fails. The first record where every key matches becomes
    // current, and scroll events fire only then.
    for (size_t K = 0; K < Keys.size() && Match; ++K)
      Match =
          ValueMatches(Keys[K], Rec[static_cast<size_t>(Keys[K]->GetFieldNo() - 1)], KeyValues[K], Options);
    if (!Match) continue;
    DoBeforeScroll();
    FRecIndex = I;
    FBof = FEof = false;
    Resync();
    DoAfterScroll();
    return true;
  }
  return false;
}

TBookmark TDataSet::GetBookmark() const {
  // An empty bookmark is returned when there is no current record, which BookmarkValid and
  // GotoBookmark then refuse.
  if (FState == dsInactive || FState == dsInsert || FRecIndex < 0) return {};
  return InternalGetBookmark(FRecIndex);
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const {
  return GetActive() && Bookmark.IsValid() && InternalBookmarkIndex(Bookmark) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  CheckBrowseMode();
  const int Index = Bookmark.IsValid() ? InternalBookmarkIndex(Bookmark) : -1;
  if (Index < 0) DatabaseError("Record not found");
  DoBeforeScroll();
  FRecIndex = Index;
  FBof = FEof = false;
  Resync();
  DoAfterScroll();
}

// Only EDatabaseError is caught; other exceptions pass straight through. The handler's action
// decides what happens: daFail (the default when no handler is set) rethrows, daAbort raises
// EAbort, and any other value runs the operation again.
void TDataSet::CheckOperation(const std::function<void()>& Operation, const TDataSetErrorEvent& ErrorEvent) {
  for (;;) {
    try {
      Operation();
      return;
    } catch (EDatabaseError& E) {
      TDataAction Action = daFail;
      if (ErrorEvent) ErrorEvent(this, E, Action);
      if (Action == daFail) throw;
      if (Action == daAbort) Abort();
    }
  }
}

void TDataSet::Edit() {
  if (IsEditMode(FState)) return;
  CheckActive();
  // Edit on an empty dataset starts an insert instead. Calling Edit while already editing or
  // inserting does nothing.
  if (InternalRecordCount() == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeEdit, this);
  CheckOperation([this] { InternalEdit(FRecIndex); }, OnEditError);
  SetState(dsEdit);
  DataEvent(deRecordChange);
  Fire(AfterEdit, this);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::BeginInsertAppend(bool Appending) {
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeInsert, this);
  DoBeforeScroll();
  // The cursor is saved so that Cancel, or a failing OnNewRecord, can put it back.
  FSavedIndex = FRecIndex;
  FSavedBof = FBof;
  FSavedEof = FEof;
  // Insert takes the current position (0 when there is none). Append takes the position one past
  // the last record.
  FRecIndex = Appending ? InternalRecordCount() : std::max(FRecIndex, 0);
  if (Appending) {
    FEof = true;
    FBof = false;
  }
  FBuffer.assign(static_cast<size_t>(FFieldDefs->GetCount()), TFieldValue());
  InternalInitRecord(FBuffer);
  // The state switches to insert before OnNewRecord, so the handler can set field values through
  // SetFieldData.
  SetState(dsInsert);
  try {
    Fire(OnNewRecord, this);
  } catch (...) {
    RestoreAfterInsert();
    SetState(dsBrowse);
    Resync();
    throw;
  }
  // Values set by OnNewRecord do not count as modification, so CheckBrowseMode cancels a record
  // that only that handler touched.
  FModified = false;
  DataEvent(deDataSetChange);
  Fire(AfterInsert, this);
  DoAfterScroll();
}

void TDataSet::RestoreAfterInsert() {
  // The saved index is clamped to the current last record: -1 when empty.
  FRecIndex = std::min(FSavedIndex, InternalRecordCount() - 1);
  FBof = FSavedBof;
  FEof = FSavedEof;
}

void TDataSet::CheckRequiredFields() {
  for (TField* F : FFields->FList) {
    // Read-only and non-data fields are skipped. The first field that is still null gets a focus
    // request, then the error is raised.
    if (F->GetRequired() && !F->GetReadOnly() && F->GetFieldKind() == fkData && F->IsNull()) {
      F->FocusControl();
      DatabaseError("Field '" + F->GetDisplayName() + "' must have a value");
    }
  }
}

void TDataSet::UpdateRecord() {
  if (!IsEditMode(FState)) DatabaseError("Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
}

void TDataSet::Post() {
  // deUpdateRecord first makes links write pending control values into the buffer. InternalPost
  // then returns the index at which the record now sits.
  UpdateRecord();
  DataEvent(deCheckBrowseMode);
  Fire(BeforePost, this);
  CheckOperation(
      [this] {
        CheckRequiredFields();
        FRecIndex = InternalPost(FBuffer, FRecIndex, FState == dsInsert);
      },
      OnPostError);
  FBof = FEof = false;
  SetState(dsBrowse);
  Resync();
  Fire(AfterPost, this);
}

void TDataSet::Cancel() {
  if (!IsEditMode(FState)) return;
  DataEvent(deCheckBrowseMode);
  Fire(BeforeCancel, this);
  // A cancelled insert also restores the saved cursor and fires AfterScroll, since it had moved
  // the cursor.
  const bool WasInsert = FState == dsInsert;
  InternalCancel();
  if (WasInsert) RestoreAfterInsert();
  SetState(dsBrowse);
  Resync();
  Fire(AfterCancel, this);
  if (WasInsert) DoAfterScroll();
}

void TDataSet::Delete() {
  CheckActive();
  // Deleting while inserting only cancels the new record.
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (InternalRecordCount() == 0) DatabaseError("Cannot perform this operation on an empty dataset");
  CheckCanModify();
  DataEvent(deCheckBrowseMode);
  Fire(BeforeDelete, this);
  DoBeforeScroll();
  CheckOperation([this] { InternalDelete(FRecIndex); }, OnDeleteError);
  const int Count = InternalRecordCount();
  // Deleting the last record falls back on the new last one, as a move past the end does.
  FEof = FRecIndex >= Count;
  if (FRecIndex >= Count) FRecIndex = Count - 1;
  FBof = Count == 0 || FRecIndex == 0;
  if (FState == dsEdit) InternalCancel();
  SetState(dsBrowse);
  Resync();
  Fire(AfterDelete, this);
  DoAfterScroll();
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode);
  // A modified record is posted; an unmodified one is cancelled.
  if (IsEditMode(FState)) {
    UpdateRecord();
    if (FModified)
      Post();
    else
      Cancel();
  }
}

void TDataSet::AddDataSource(TDataSource* Source) {
  FDataSources.push_back(Source);
  // The source's FDataSet is set only here and in RemoveDataSource. TDataSource::SetDataSet goes
  // through these calls.
  Source->FDataSet = this;
  Source->UpdateState();
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  Source->FDataSet = nullptr;
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source), FDataSources.end());
  Source->UpdateState();
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDataSource, true) {
  P.Property("AutoEdit", &TDataSource::GetAutoEdit, &TDataSource::SetAutoEdit).Default(1);
  P.Property("DataSet", &TDataSource::GetDataSet, &TDataSource::SetDataSet);
  P.Property("Enabled", &TDataSource::GetEnabled, &TDataSource::SetEnabled).Default(1);
  P.Event("OnDataChange", &TDataSource::OnDataChange, "TDataChangeEvent");
  P.Event("OnStateChange", &TDataSource::OnStateChange);
  P.Event("OnUpdateData", &TDataSource::OnUpdateData);
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  Destroying();
  // The handlers are cleared before detaching, so state changes during teardown call none of them.
  OnStateChange = nullptr;
  OnDataChange = nullptr;
  OnUpdateData = nullptr;
  SetDataSet(nullptr);
  while (!FDataLinks.empty()) RemoveDataLink(FDataLinks.back());
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) FDataSet->RemoveDataSource(this);
  if (Value) Value->AddDataSource(this);
}

void TDataSource::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateState();
}

bool TDataSource::IsLinkedTo(TDataSet* DataSet) const { return DataSet && DataSet == FDataSet; }

void TDataSource::Edit() {
  // Edits only when AutoEdit is set and the source shows browse.
  if (FAutoEdit && FState == dsBrowse && FDataSet) FDataSet->Edit();
}

// A disabled source, or one with no dataset, shows inactive whatever the dataset's state.
void TDataSource::UpdateState() { SetState(FEnabled && FDataSet ? FDataSet->GetState() : dsInactive); }

void TDataSource::SetState(TDataSetState Value) {
  if (Value == FState) return;
  const TDataSetState Prior = FState;
  FState = Value;
  NotifyDataLinks(deUpdateState, nullptr, 0);
  if (!IsDestroying()) {
    if (OnStateChange) OnStateChange(this);
    // Leaving inactive also fires OnDataChange with no field, so a handler sees the newly opened
    // data.
    if (Prior == dsInactive && OnDataChange) OnDataChange(this, nullptr);
  }
}

void TDataSource::DataEvent(TDataEvent Event, TObject* Info, int Distance) {
  // For deUpdateState the source rereads the state from the dataset rather than using the event.
  // Other events are dropped while the source is inactive, and links get them before the source's
  // own handlers run.
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (FState == dsInactive) return;
  NotifyDataLinks(Event, Info, Distance);
  switch (Event) {
  case deFieldChange:
  case deRecordChange:
    if (OnDataChange) OnDataChange(this, static_cast<TField*>(Info));
    break;
  case deDataSetChange:
  case deDataSetScroll:
  case deLayoutChange:
    if (OnDataChange) OnDataChange(this, nullptr);
    break;
  case deUpdateRecord:
    if (OnUpdateData) OnUpdateData(this);
    break;
  default:
    break;
  }
}

void TDataSource::NotifyDataLinks(TDataEvent Event, TObject* Info, int Distance) {
  // A link may leave (or free another) while it handles the event.
  const std::vector<TDataLink*> Links = FDataLinks;
  for (TDataLink* L : Links)
    if (Contains(FDataLinks, L)) L->DataEvent(Event, Info, Distance);
}

void TDataSource::AddDataLink(TDataLink* Link) {
  FDataLinks.push_back(Link);
  Link->FDataSource = this;
  Link->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
  Link->FDataSource = nullptr;
  FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), Link), FDataLinks.end());
  Link->UpdateState();
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDataLink, false) {}

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  // The flags are cleared first, so the UpdateState inside RemoveDataLink finds nothing to change
  // and calls no change hooks. Clearing FDataSourceFixed keeps SetDataSource from raising.
  FActive = false;
  FEditing = false;
  FDataSourceFixed = false;
  SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  // A fixed link raises on any change of source, including detaching.
  if (FDataSourceFixed) DatabaseError("DataSource cannot be changed");
  if (FDataSource) FDataSource->RemoveDataLink(this);
  if (Value) Value->AddDataLink(this);
}

void TDataLink::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  UpdateState();
}

TDataSet* TDataLink::GetDataSet() const { return FDataSource ? FDataSource->GetDataSet() : nullptr; }

int TDataLink::GetRecordCount() const {
  TDataSet* DS = GetDataSet();
  // A link covers one record, so the count is 1 while active over a non-empty dataset and 0
  // otherwise.
  return FActive && DS && !DS->IsEmpty() ? 1 : 0;
}

void TDataLink::UpdateState() {
  // The state comes from the source, which shows inactive when it is disabled or unlinked.
  const TDataSetState S = FDataSource ? FDataSource->GetState() : dsInactive;
  SetActive(S != dsInactive);
  // A read-only dataset never reports editing, whatever its state.
  TDataSet* DS = GetDataSet();
  SetEditing(IsEditMode(S) && !FReadOnly && DS && DS->CanModify());
}

void TDataLink::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (Value == FEditing) return;
  FEditing = Value;
  EditingChanged();
}

void TDataLink::DataEvent(TDataEvent Event, TObject* Info, int Distance) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (!FActive) return;
  switch (Event) {
  case deFieldChange:
  case deRecordChange:
    // Field and record changes are skipped while this link writes its own data (FUpdating), so it
    // does not reload what it has just stored.
    if (!FUpdating) RecordChanged(static_cast<TField*>(Info));
    break;
  case deDataSetChange:
    DataSetChanged();
    break;
  case deDataSetScroll:
    DataSetScrolled(Distance);
    break;
  case deLayoutChange:
    LayoutChanged();
    break;
  case deUpdateRecord:
    UpdateRecord();
    break;
  case deCheckBrowseMode:
    CheckBrowseMode();
    break;
  case deFocusControl:
    // The request is handed over by reference. A link that takes it clears it, as TFieldDataLink
    // does, so the links after it skip the request.
    if (TDataSet* DS = GetDataSet(); DS && DS->FFocusRequest) FocusControl(DS->FFocusRequest);
    break;
  default:
    break;
  }
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  // The result reflects the state after the attempt, so a refused or read-only edit returns false.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // FUpdating is reset on both paths, so a failing UpdateData does not leave record changes muted.
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

bool TDataLink::ExecuteAction(TBasicAction* Action) {
  // Actions are routed with the data source as target, and only when the action accepts it.
  if (!Action || !FDataSource || !Action->HandlesTarget(FDataSource)) return false;
  Action->ExecuteTarget(FDataSource);
  return true;
}

bool TDataLink::UpdateAction(TBasicAction* Action) {
  if (!Action || !FDataSource || !Action->HandlesTarget(FDataSource)) return false;
  Action->UpdateTarget(FDataSource);
  return true;
}

// ---------------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TFieldDataLink, false) {}

void TFieldDataLink::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  UpdateField(true);
}

void TFieldDataLink::UpdateField(bool RaiseWhenMissing) {
  TField* Found = nullptr;
  bool Missing = false;
  // The field is looked up only while active and named. A missing field raises only when
  // RaiseWhenMissing is set (from SetFieldName); activation and layout changes just clear the
  // field.
  if (Active() && !FFieldName.empty()) {
    if (TDataSet* DS = GetDataSet()) Found = DS->FindField(FFieldName);
    Missing = Found == nullptr;
  }
  SetField(Found);
  if (Missing && RaiseWhenMissing) DatabaseError("Field '" + FFieldName + "' not found");
}

void TFieldDataLink::SetField(TField* Value) {
  if (Value == FField) return;
  FField = Value;
  // A new field can change whether editing is allowed, and the control must redraw it.
  EditingChanged();
  RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const { return !GetReadOnly() && FField && FField->CanModify(); }

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return FEditing;
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

// Overrides the base flag update: it also resets FModified and calls OnEditingChange in place of
// EditingChanged.
void TFieldDataLink::SetEditing(bool Value) {
  if (Value == FEditing) return;
  FEditing = Value;
  FModified = false;
  if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::ActiveChanged() {
  UpdateField(false);
  if (OnActiveChange) OnActiveChange(this);
}

// Editing needs both the link's editing state and a modifiable, non-read-only field.
void TFieldDataLink::EditingChanged() { SetEditing(DataLinkEditing() && CanModify()); }

void TFieldDataLink::FocusControl(TField*& Field) {
  if (Field && Field == FField && OnFocusRequest) {
    // Clearing the request tells the remaining links it has been taken.
    Field = nullptr;
    OnFocusRequest(this);
  }
}

void TFieldDataLink::LayoutChanged() { UpdateField(false); }

void TFieldDataLink::RecordChanged(TField* Field) {
  // Changes to other fields are ignored. A null field means the whole record changed.
  if (Field && Field != FField) return;
  if (OnDataChange) OnDataChange(this);
  FModified = false;
}

void TFieldDataLink::UpdateData() {
  // Data is written back only when the control has marked the link modified, and the flag is
  // cleared even when there is no field or handler.
  if (!FModified) return;
  if (FField && OnUpdateData) OnUpdateData(this);
  FModified = false;
}

// ---------------------------------------------------------------------------------------------

bool DBUseRightToLeftAlignment(const TControl* Control, TField* Field) {
  return Control && DBUseRightToLeftAlignment(Control->GetBiDiMode(), Field);
}

bool DBUseRightToLeftAlignment(TBiDiMode ControlBiDiMode, TField* Field) {
  // Right-to-left applies only in a Middle East locale with a right-to-left control. Numeric and
  // date and time fields stay left-to-right, while other types, and no field at all, go
  // right-to-left.
  if (!SysLocale.MiddleEast || ControlBiDiMode != bdRightToLeft) return false;
  if (!Field) return true;
  switch (Field->GetDataType()) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftFloat:
  case ftCurrency:
  case ftBCD:
  case ftDate:
  case ftTime:
  case ftDateTime:
  case ftAutoInc:
  case ftLargeint:
    return false;
  default:
    return true;
  }
}

} // namespace vcl
