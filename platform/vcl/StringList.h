#pragma once
// Lists of strings: the abstract TStrings (what controls publish as Items or Lines) and the
// concrete TStringList with sorting, duplicate control and change events.

#include "vcl/Classes.h"

#include <functional>
#include <vector>

namespace vcl {

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStringList;
// Compares the items at Index1 and Index2 of List: <0, 0, >0.
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

// An ordered list of strings, each with an associated object pointer (not owned). Descendants
// store the items; this class builds the text forms (Text, CommaText, Values) on top.
// In form files a TStrings property is written as `Items.Strings = ( 'a' 'b' )`.
class TStrings : public TPersistent {
  VCL_DECLARE_CLASS(TStrings, TPersistent)
public:
  TStrings() = default;

  virtual int GetCount() const = 0;
  int Count() const { return GetCount(); }
  // Index errors raise EStringListError "List index out of bounds (N)".
  String GetStrings(int Index) const { return Get(Index); }
  String Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const String& S) { Put(Index, S); }
  TObject* GetObjects(int Index) const { return GetObject(Index); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

  virtual int Add(const String& S);
  virtual int AddObject(const String& S, TObject* AObject);
  virtual void AddStrings(const TStrings* Strings);
  virtual void Insert(int Index, const String& S) = 0;
  virtual void InsertObject(int Index, const String& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int Index1, int Index2);
  virtual void Move(int CurIndex, int NewIndex);

  // -1 when absent. TStringList compares case-insensitively unless CaseSensitive is set.
  virtual int IndexOf(const String& S) const;
  int IndexOfName(const String& Name) const;
  int IndexOfObject(const TObject* AObject) const;

  // "Name=Value" items. Names(i) is empty for an item without a separator; setting an empty
  // value deletes the item.
  String GetNames(int Index) const;
  String Names(int Index) const { return GetNames(Index); }
  String GetValues(const String& Name) const;
  String Values(const String& Name) const { return GetValues(Name); }
  void SetValues(const String& Name, const String& Value);
  String GetValueFromIndex(int Index) const;
  Char GetNameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(Char Value) { FNameValueSeparator = Value; }

  // Every item followed by CR LF; setting splits on CR, LF and CR LF (a final line break does
  // not make an empty last item).
  virtual String GetText() const;
  virtual void SetText(const String& Value);
  // Items separated by commas; items holding blanks, control characters, commas or quotes are
  // double-quoted with inner quotes doubled. Reading also splits on unquoted blanks.
  String GetCommaText() const;
  void SetCommaText(const String& Value);

  // True when both lists hold the same strings in the same order (exact comparison).
  bool Equals(const TStrings* Strings) const;

  void BeginUpdate();
  void EndUpdate();
  int GetUpdateCount() const { return FUpdateCount; }

  void Assign(const TPersistent* Source) override;

protected:
  virtual String Get(int Index) const = 0;
  virtual void Put(int Index, const String& S);
  virtual TObject* GetObject(int Index) const;
  virtual void PutObject(int Index, TObject* AObject);
  // Called with true when the first BeginUpdate starts a batch and false when the last
  // EndUpdate ends it.
  virtual void SetUpdateState(bool Updating);
  // How items and names are compared by IndexOf and IndexOfName: <0, 0, >0.
  virtual int CompareStrings(const String& S1, const String& S2) const;
  [[noreturn]] static void IndexError(int Index);

private:
  int FUpdateCount = 0;
  Char FNameValueSeparator = '=';
};

class TStringList : public TStrings {
  VCL_DECLARE_CLASS(TStringList, TStrings)
public:
  TStringList() = default;

  int GetCount() const override { return static_cast<int>(FItems.size()); }
  int Add(const String& S) override;
  int AddObject(const String& S, TObject* AObject) override;
  // Insert, InsertObject, Exchange, Move and setting a string raise EStringListError
  // "Operation not allowed on sorted list" while Sorted is set.
  void Insert(int Index, const String& S) override;
  void InsertObject(int Index, const String& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  void Exchange(int Index1, int Index2) override;
  void Move(int CurIndex, int NewIndex) override;
  int IndexOf(const String& S) const override;

  // Binary search of a sorted list: true when found, Index is then the first match; otherwise
  // Index is where S would be inserted.
  virtual bool Find(const String& S, int& Index) const;
  virtual void Sort();
  // Sorts with Compare (stable); the list is not changed while Compare runs.
  virtual void CustomSort(const TStringListSortCompare& Compare);

  bool GetSorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates GetDuplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool GetCaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

  // OnChanging fires before and OnChange after every change, once per BeginUpdate/EndUpdate batch.
  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& GetOnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

protected:
  String Get(int Index) const override;
  void Put(int Index, const String& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;
  int CompareStrings(const String& S1, const String& S2) const override;
  virtual void Changed();
  virtual void Changing();

private:
  struct TItem {
    String Str;
    TObject* Obj = nullptr;
  };
  void CheckIndex(int Index) const;
  void CheckUnsorted() const;
  void InsertItem(int Index, const String& S, TObject* AObject);

  std::vector<TItem> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
};

} // namespace vcl
