/*
 * TStrings builds its list operations on a small set of virtual primitives (Get, GetCount, Insert,
 * Delete, Clear, GetObject, PutObject, SetUpdateState): adding and moving items, name=value
 * lookups, text and comma-text conversion, and Assign. TStringList stores string/object pairs in a
 * vector and overrides most of those primitives directly. BeginUpdate and EndUpdate nest through a
 * counter, and each method here that opens an update also closes it when an exception escapes. A
 * sorted TStringList places each added string by binary search and refuses Put, Insert, Exchange
 * and Move.
 */
#include "vcl/StringList.h"

#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

#include <algorithm>
#include <numeric>

namespace vcl {

namespace {
const char* const SSortedListError = "Operation not allowed on sorted list";
} // namespace

VCL_IMPLEMENT_CLASS(TStrings, false) {}

// Always throws, so callers can treat an index that gets past it as valid.
void TStrings::IndexError(int Index) {
  throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// Appends by inserting at GetCount, so a descendant only has to supply Insert; returns the new
// position.
int TStrings::Add(const String& S) {
  int Result = GetCount();
  Insert(Result, S);
  return Result;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
  int Result = Add(S);
  PutObject(Result, AObject);
  return Result;
}

// A null source is a no-op. The update bracket makes a TStringList report the whole batch as one
// OnChanging/OnChange pair rather than one pair per item.
void TStrings::AddStrings(const TStrings* Strings) {
  if (!Strings) return;
  BeginUpdate();
  try {
    for (int I = 0; I < Strings->GetCount(); ++I) AddObject(Strings->Get(I), Strings->GetObject(I));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

// Replaces by deleting and reinserting, carrying the object across, so a descendant without its
// own Put keeps its objects.
void TStrings::Put(int Index, const String& S) {
  TObject* Obj = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, Obj);
}

// The base store holds no objects: a valid index yields null and an out-of-range index throws.
TObject* TStrings::GetObject(int Index) const {
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
  return nullptr;
}

void TStrings::PutObject(int, TObject*) {}

// Both strings and objects are read before anything is written, because writing Index1 would
// overwrite S1 and O1.
void TStrings::Exchange(int Index1, int Index2) {
  BeginUpdate();
  try {
    String S1 = Get(Index1), S2 = Get(Index2);
    TObject* O1 = GetObject(Index1);
    TObject* O2 = GetObject(Index2);
    Put(Index1, S2);
    PutObject(Index1, O2);
    Put(Index2, S1);
    PutObject(Index2, O1);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  // Only NewIndex is checked here; CurIndex is checked by Get. NewIndex below the old count is
  // still a valid insert position after Delete shortens the list: with 3 items, NewIndex 2
  // appends.
  if (NewIndex < 0 || NewIndex >= GetCount()) IndexError(NewIndex);
  BeginUpdate();
  try {
    String S = Get(CurIndex);
    TObject* Obj = GetObject(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, S, Obj);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// The linguistic order of the locale-independent Windows-1252 comparison, as the classic list sorts.
int TStrings::CompareStrings(const String& S1, const String& S2) const { return AnsiCompareText(S1, S2); }

// Linear scan that returns the first match; the virtual CompareStrings decides whether case
// matters.
int TStrings::IndexOf(const String& S) const {
  for (int I = 0; I < GetCount(); ++I)
    if (CompareStrings(Get(I), S) == 0) return I;
  return -1;
}

// The name is the text before the first separator, so "a=b=c" has name "a", and lines without a
// separator never match.
int TStrings::IndexOfName(const String& Name) const {
  for (int I = 0; I < GetCount(); ++I) {
    String S = Get(I);
    size_t P = S.find(FNameValueSeparator);
    if (P != String::npos && CompareStrings(S.substr(0, P), Name) == 0) return I;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
  for (int I = 0; I < GetCount(); ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

String TStrings::GetNames(int Index) const {
  String S = Get(Index);
  size_t P = S.find(FNameValueSeparator);
  return P == String::npos ? String() : S.substr(0, P);
}

String TStrings::GetValueFromIndex(int Index) const {
  String S = Get(Index);
  size_t P = S.find(FNameValueSeparator);
  return P == String::npos ? String() : S.substr(P + 1);
}

String TStrings::GetValues(const String& Name) const {
  int I = IndexOfName(Name);
  return I < 0 ? String() : GetValueFromIndex(I);
}

// An empty value removes the entry: SetValues("Port", "") deletes "Port=80". Otherwise the first
// matching line is replaced, or the item is appended.
void TStrings::SetValues(const String& Name, const String& Value) {
  int I = IndexOfName(Name);
  if (Value.empty()) {
    if (I >= 0) Delete(I);
    return;
  }
  String Item = Name + FNameValueSeparator + Value;
  if (I < 0)
    Add(Item);
  else
    Put(I, Item);
}

// Every line, the last included, gets a CRLF terminator, so an empty list yields an empty string.
String TStrings::GetText() const {
  String Result;
  for (int I = 0; I < GetCount(); ++I) {
    Result += Get(I);
    Result += "\r\n";
  }
  return Result;
}

void TStrings::SetText(const String& Value) {
  BeginUpdate();
  try {
    Clear();
    size_t Start = 0;
    while (Start < Value.size()) {
      // CR, LF and CRLF each end a line. "a\n\nb" gives three lines, the middle one empty. A
      // trailing break adds no empty line, so "a\r\n" gives one line.
      size_t End = Value.find_first_of("\r\n", Start);
      if (End == String::npos) {
        Add(Value.substr(Start));
        break;
      }
      Add(Value.substr(Start, End - Start));
      Start = End + 1;
      if (Value[End] == '\r' && Start < Value.size() && Value[Start] == '\n') ++Start;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

String TStrings::GetCommaText() const {
  int N = GetCount();
  // A lone empty item is written as two quotes, otherwise it would come out the same as an empty
  // list.
  if (N == 1 && Get(0).empty()) return "\"\"";
  String Result;
  for (int I = 0; I < N; ++I) {
    String S = Get(I);
    // Items containing a control character, a space, a quote or a comma are quoted, with inner
    // quotes doubled: say "hi" becomes "say ""hi""".
    bool NeedsQuotes =
        std::any_of(S.begin(), S.end(), [](char C) { return Ord(C) <= ' ' || C == '"' || C == ','; });
    if (NeedsQuotes) {
      String Q = "\"";
      for (char C : S) {
        if (C == '"') Q += '"';
        Q += C;
      }
      S = Q + '"';
    }
    if (I > 0) Result += ',';
    Result += S;
  }
  return Result;
}

// Commas and runs of characters at or below space both separate items, so "a b" gives two items. A
// quoted item runs to its closing quote, and a doubled quote inside it yields one quote.
void TStrings::SetCommaText(const String& Value) {
  auto Blank = [&](size_t P) { return P < Value.size() && Ord(Value[P]) <= ' '; };
  BeginUpdate();
  try {
    Clear();
    size_t P = 0;
    while (Blank(P)) ++P;
    while (P < Value.size()) {
      String S;
      if (Value[P] == '"') {
        ++P;
        while (P < Value.size()) {
          if (Value[P] == '"') {
            if (P + 1 < Value.size() && Value[P + 1] == '"') {
              S += '"';
              P += 2;
              continue;
            }
            ++P;
            break;
          }
          S += Value[P++];
        }
      } else {
        size_t Start = P;
        while (P < Value.size() && Ord(Value[P]) > ' ' && Value[P] != ',') ++P;
        S = Value.substr(Start, P - Start);
      }
      Add(S);
      while (Blank(P)) ++P;
      if (P < Value.size() && Value[P] == ',') {
        // A comma that ends the text adds a final empty item, because the loop would otherwise
        // stop without one: "a," gives "a" and "".
        if (P + 1 == Value.size()) Add(String());
        ++P;
        while (Blank(P)) ++P;
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Compares strings exactly, ignoring case rules and objects.
bool TStrings::Equals(const TStrings* Strings) const {
  if (!Strings || Strings->GetCount() != GetCount()) return false;
  for (int I = 0; I < GetCount(); ++I)
    if (Get(I) != Strings->Get(I)) return false;
  return true;
}

void TStrings::BeginUpdate() {
  // Only the outermost BeginUpdate calls SetUpdateState, so a TStringList fires OnChanging once
  // per batch.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // An unbalanced EndUpdate is ignored rather than driving the count below zero.
  if (FUpdateCount == 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TStrings*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  // Assigning to itself returns at once, because Clear would empty the source before anything is
  // copied. The separator is copied along with the items.
  if (Src == this) return;
  BeginUpdate();
  try {
    Clear();
    FNameValueSeparator = Src->FNameValueSeparator;
    AddStrings(Src);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

VCL_IMPLEMENT_CLASS(TStringList, false) {}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
}

void TStringList::CheckUnsorted() const {
  if (FSorted) throw EStringListError(SSortedListError);
}

// Outside an update each single edit fires the event. Inside one the event is suppressed, and
// SetUpdateState fires it once at the batch's edges.
void TStringList::Changing() {
  if (GetUpdateCount() == 0 && FOnChanging) FOnChanging(this);
}

void TStringList::Changed() {
  if (GetUpdateCount() == 0 && FOnChange) FOnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

String TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Str;
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TStringList::Put(int Index, const String& S) {
  CheckUnsorted();
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Str = S;
  Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Obj = AObject;
  Changed();
}

// Performs no checks; callers validate the index and the sorted state.
void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
  Changing();
  FItems.insert(FItems.begin() + Index, TItem{S, AObject});
  Changed();
}

int TStringList::Add(const String& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const String& S, TObject* AObject) {
  int Index;
  if (!FSorted) {
    Index = GetCount();
  } else if (Find(S, Index)) {
    switch (FDuplicates) {
    case dupIgnore:
      return Index;
    case dupError:
      throw EStringListError("String list does not allow duplicates");
    case dupAccept:
      break;
    }
  }
  InsertItem(Index, S, AObject);
  return Index;
}

void TStringList::Insert(int Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
  CheckUnsorted();
  // Index may equal the count, which appends.
  if (Index < 0 || Index > GetCount()) IndexError(Index);
  InsertItem(Index, S, AObject);
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list fires no events.
  if (FItems.empty()) return;
  Changing();
  FItems.clear();
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckUnsorted();
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  // Checked before anything moves: a sorted list must not lose the item half way.
  CheckUnsorted();
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  Changing();
  TItem Item = std::move(FItems[static_cast<size_t>(CurIndex)]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(Item));
  Changed();
}

// Lower-bound binary search, valid only while FItems is ordered by the current CompareStrings;
// Index gets the insertion point even on a miss. With items "a","c", searching "b": M=1, "c" is
// not below "b", so H=1; M=0, "a" is below, so L=1. Index=1, returns false.
bool TStringList::Find(const String& S, int& Index) const {
  int L = 0, H = GetCount();
  while (L < H) {
    int M = L + (H - L) / 2;
    if (CompareStrings(FItems[static_cast<size_t>(M)].Str, S) < 0)
      L = M + 1;
    else
      H = M;
  }
  Index = L;
  return L < GetCount() && CompareStrings(FItems[static_cast<size_t>(L)].Str, S) == 0;
}

int TStringList::IndexOf(const String& S) const {
  // On a sorted list Find returns the first of any equal items.
  if (!FSorted) return TStrings::IndexOf(S);
  int Index;
  return Find(S, Index) ? Index : -1;
}

void TStringList::Sort() {
  CustomSort([](TStringList* List, int I1, int I2) {
    return List->CompareStrings(List->FItems[static_cast<size_t>(I1)].Str,
                                List->FItems[static_cast<size_t>(I2)].Str);
  });
}

// Sorts a permutation of indexes with stable_sort, so equal items keep their relative order. If
// the permutation is unchanged, no events fire. The items are then moved into a new vector in
// permutation order.
void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (GetCount() < 2 || !Compare) return;
  std::vector<int> Order(FItems.size());
  std::iota(Order.begin(), Order.end(), 0);
  std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Compare(this, A, B) < 0; });
  bool Unchanged = std::is_sorted(Order.begin(), Order.end());
  if (Unchanged) return;
  Changing();
  std::vector<TItem> Sorted;
  Sorted.reserve(FItems.size());
  for (int I : Order) Sorted.push_back(std::move(FItems[static_cast<size_t>(I)]));
  FItems = std::move(Sorted);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  // Turning sorting on sorts first; turning it off keeps the current order.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  // Changing case sensitivity can change the order, so a sorted list re-sorts.
  if (FSorted) Sort();
}

} // namespace vcl
