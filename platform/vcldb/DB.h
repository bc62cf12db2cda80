#pragma once
// Data access: datasets, their fields and field definitions, data sources and the data links
// through which data-aware controls reach a field.

#include "vcl/Classes.h"
#include "vcl/Messages.h"
#include "vcl/TypInfo.h"

#include <memory>
#include <variant>
#include <vector>

namespace vcl {

class TDataSet;
class TDataSource;
class TControl;
class TDataLink;
class TField;
class TFields;
class TFieldDefs;

VCL_EXCEPTION(EDatabaseError, Exception)

// Asks a data-aware control for its TFieldDataLink; the control answers with the link as the result.
constexpr UINT CM_GETDATALINK = CM_BASE + 45;

VCL_ENUM(TFieldType, uint8_t, ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
         ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo,
         ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
         ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant, ftInterface,
         ftIDispatch, ftGuid)

VCL_ENUM(TDataSetState, uint8_t, dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter,
         dsNewValue, dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc)

VCL_ENUM(TFieldKind, uint8_t, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)

enum TDataEvent : uint8_t {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  dePropertyChange,
  deFieldListChange,
  deFocusControl,
  deParentScroll
};

enum TDataAction : uint8_t { daFail, daAbort, daRetry };

enum TLocateOption : uint8_t { loCaseInsensitive, loPartialKey };
using TLocateOptions = Set<TLocateOption>;

inline bool IsEditMode(TDataSetState S) { return S == dsEdit || S == dsInsert; }

// A field value: null or one of the kinds the fields store. Dates travel as their own kind so that
// a value read from a date field and written to another field keeps its meaning.
class TFieldValue {
public:
  enum TKind : uint8_t { vkNull, vkBoolean, vkInteger, vkFloat, vkCurrency, vkDateTime, vkString };

  TFieldValue() = default;
  TFieldValue(bool V) : FData(V) {}
  TFieldValue(int V) : FData(static_cast<int64_t>(V)) {}
  TFieldValue(long V) : FData(static_cast<int64_t>(V)) {}
  TFieldValue(long long V) : FData(static_cast<int64_t>(V)) {}
  TFieldValue(unsigned V) : FData(static_cast<int64_t>(V)) {}
  TFieldValue(double V) : FData(V) {}
  TFieldValue(Currency V) : FData(V) {}
  TFieldValue(const String& V) : FData(V) {}
  TFieldValue(String&& V) : FData(std::move(V)) {}
  TFieldValue(const char* V) : FData(String(V)) {}
  static TFieldValue Null() { return {}; }
  static TFieldValue FromDateTime(TDateTime V) {
    TFieldValue R;
    R.FData = TDateValue{V};
    return R;
  }

  TKind Kind() const { return static_cast<TKind>(FData.index()); }
  bool IsNull() const { return FData.index() == 0; }

  // Conversions between the kinds; a null reads as false, 0 or an empty text. Text that is no
  // number raises EConvertError.
  bool AsBoolean() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  TDateTime AsDateTime() const;
  String AsString() const;

  friend bool operator==(const TFieldValue& A, const TFieldValue& B) = default;

private:
  struct TDateValue {
    double Value;
    friend bool operator==(const TDateValue&, const TDateValue&) = default;
  };
  std::variant<std::monostate, bool, int64_t, double, Currency, TDateValue, String> FData;
};

// The values of one record, one slot per field definition (slot = FieldNo - 1).
using TRecordBuffer = std::vector<TFieldValue>;

// A bookmark names a record independently of its position; the backend decides what the key is.
struct TBookmark {
  int64_t Key = -1;
  bool IsValid() const { return Key >= 0; }
  friend bool operator==(const TBookmark&, const TBookmark&) = default;
};

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = std::function<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const String& Text)>;
using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

[[noreturn]] void DatabaseError(const String& Message);

// ---------------------------------------------------------------------------------------------

class TFieldDef {
public:
  TFieldDef(TFieldDefs* Owner, const String& Name, TFieldType DataType, Integer Size, bool Required,
            Integer FieldNo)
      : FOwner(Owner), FName(Name), FDataType(DataType), FSize(Size), FRequired(Required), FFieldNo(FieldNo) {
  }
  const String& GetName() const { return FName; }
  TFieldType GetDataType() const { return FDataType; }
  Integer GetSize() const { return FSize; }
  bool GetRequired() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  Integer GetFieldNo() const { return FFieldNo; }
  TFieldDefs* GetCollection() const { return FOwner; }

private:
  TFieldDefs* FOwner;
  String FName;
  TFieldType FDataType;
  Integer FSize;
  bool FRequired;
  Integer FFieldNo;
};

class TFieldDefs : public TPersistent {
  VCL_DECLARE_CLASS(TFieldDefs, TPersistent)
public:
  explicit TFieldDefs(TDataSet* DataSet) : FDataSet(DataSet) {}
  // Raises EDatabaseError "Duplicate field name 'X'" for a name already defined (case-insensitive).
  TFieldDef* Add(const String& Name, TFieldType DataType, Integer Size = 0, bool Required = false);
  void Clear();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TFieldDef* GetItems(int Index) const; // raises EListError out of range
  TFieldDef* operator[](int Index) const { return GetItems(Index); }
  int IndexOf(const String& Name) const;     // -1 when absent
  TFieldDef* Find(const String& Name) const; // raises EDatabaseError "Field 'X' not found"
  TDataSet* GetDataSet() const { return FDataSet; }

private:
  TDataSet* FDataSet;
  std::vector<std::unique_ptr<TFieldDef>> FItems;
};

// ---------------------------------------------------------------------------------------------
// Fields

class TField : public TComponent {
  VCL_DECLARE_CLASS(TField, TComponent)
public:
  explicit TField(TComponent* AOwner);
  ~TField() override;

  TDataSet* GetDataSet() const { return FDataSet; }
  // Attaches a persistent field to a closed dataset (detaches it with null).
  void SetDataSet(TDataSet* Value);
  const String& GetFieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  TFieldType GetDataType() const { return FDataType; }
  TFieldKind GetFieldKind() const { return FFieldKind; }
  Integer GetFieldNo() const { return FFieldNo; }
  int GetIndex() const;
  virtual Integer GetSize() const { return FSize; }
  void SetSize(Integer Value);
  bool GetRequired() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  const String& GetDisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const String& Value);
  const String& GetDisplayName() const { return GetDisplayLabel(); }
  Integer GetDisplayWidth() const;
  void SetDisplayWidth(Integer Value);
  // Whether the field accepts a write now: not read-only, a data field, its dataset modifiable.
  bool CanModify() const;

  bool IsNull() const;
  void Clear();
  TFieldValue GetValue() const;
  void SetValue(const TFieldValue& Value);

  virtual String GetAsString() const;
  virtual void SetAsString(const String& Value);
  virtual Integer GetAsInteger() const;
  virtual void SetAsInteger(Integer Value);
  virtual Int64 GetAsLargeInt() const;
  virtual void SetAsLargeInt(Int64 Value);
  virtual double GetAsFloat() const;
  virtual void SetAsFloat(double Value);
  virtual Currency GetAsCurrency() const;
  virtual void SetAsCurrency(Currency Value);
  virtual TDateTime GetAsDateTime() const;
  virtual void SetAsDateTime(TDateTime Value);
  virtual bool GetAsBoolean() const;
  virtual void SetAsBoolean(bool Value);

  // The edit text (OnGetText with DisplayText false, else the EditFormat or plain text) and its
  // writer (OnSetText, else the text conversion of the field's class).
  String GetText() const;
  void SetText(const String& Value);
  // The text shown while not editing (OnGetText with DisplayText true, else the DisplayFormat).
  String GetDisplayText() const;

  // Raises EDatabaseError "Field 'X' must have a value" when required and null.
  void CheckRequired() const;
  // Asks the data-aware control bound to this field to take the focus.
  void FocusControl();

  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

protected:
  void SetDataType(TFieldType Value) { FDataType = Value; }
  // Text of the value for display or for editing; the classes format their own kind.
  virtual String GetTextOf(bool DisplayText) const;
  virtual void SetTextOf(const String& Value) { SetAsString(Value); }
  // The value in the record buffer (or the one being validated).
  const TFieldValue& Data() const;
  // Writes a new value through the dataset: state and read-only checks, OnValidate, store,
  // notification. Raises and leaves the old value when any of them refuses.
  void WriteData(TFieldValue Value);
  [[noreturn]] void AccessError(const char* TypeName) const;
  [[noreturn]] void RangeError(long double Value, long double Min, long double Max) const;
  virtual Integer DefaultDisplayWidth() const { return 10; }
  // Tells the controls to redisplay (or, when the layout changed, to re-bind).
  void PropertyChanged(bool LayoutAffected);

private:
  friend class TDataSet;
  friend class TFields;
  void Bind(Integer FieldNo, TFieldKind Kind) {
    FFieldNo = FieldNo;
    FFieldKind = Kind;
  }

  TDataSet* FDataSet = nullptr;
  String FFieldName;
  String FDisplayLabel;
  TFieldType FDataType = ftUnknown;
  TFieldKind FFieldKind = fkData;
  Integer FFieldNo = 0;
  Integer FSize = 0;
  Integer FDisplayWidth = 0;
  bool FRequired = false;
  bool FReadOnly = false;
  bool FVisible = true;
  TAlignment FAlignment = taLeftJustify;
  const TFieldValue* FValidating = nullptr;
};

class TStringField : public TField {
  VCL_DECLARE_CLASS(TStringField, TField)
public:
  explicit TStringField(TComponent* AOwner);
  String GetAsString() const override;
  void SetAsString(const String& Value) override; // cut to Size characters
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool Value) override;
  TDateTime GetAsDateTime() const override;
  void SetAsDateTime(TDateTime Value) override;

protected:
  Integer DefaultDisplayWidth() const override { return GetSize(); }
};

class TWideStringField : public TStringField {
  VCL_DECLARE_CLASS(TWideStringField, TStringField)
public:
  explicit TWideStringField(TComponent* AOwner);
};

class TNumericField : public TField {
  VCL_DECLARE_CLASS(TNumericField, TField)
public:
  explicit TNumericField(TComponent* AOwner);
  const String& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  const String& GetEditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& Value);

protected:
  // The format for the text: DisplayFormat for display (and for editing when EditFormat is empty).
  const String& FormatFor(bool DisplayText) const;

private:
  String FDisplayFormat;
  String FEditFormat;
};

// The integer fields; each class fixes the range of its storage type.
class TIntegerField : public TNumericField {
  VCL_DECLARE_CLASS(TIntegerField, TNumericField)
public:
  explicit TIntegerField(TComponent* AOwner);
  Integer GetMinValue() const { return static_cast<Integer>(FMinValue); }
  void SetMinValue(Integer Value) { FMinValue = Value; }
  Integer GetMaxValue() const { return static_cast<Integer>(FMaxValue); }
  void SetMaxValue(Integer Value) { FMaxValue = Value; }

  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  Currency GetAsCurrency() const override;
  void SetAsCurrency(Currency Value) override;
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool Value) override;

protected:
  TIntegerField(TComponent* AOwner, TFieldType Type, Int64 MinRange, Int64 MaxRange);
  String GetTextOf(bool DisplayText) const override;
  void CheckRange(long double Value) const;
  Int64 FMinValue = 0, FMaxValue = 0;

private:
  Int64 FMinRange, FMaxRange;
};

class TSmallintField : public TIntegerField {
  VCL_DECLARE_CLASS(TSmallintField, TIntegerField)
public:
  explicit TSmallintField(TComponent* AOwner);
};

class TWordField : public TIntegerField {
  VCL_DECLARE_CLASS(TWordField, TIntegerField)
public:
  explicit TWordField(TComponent* AOwner);
};

class TAutoIncField : public TIntegerField {
  VCL_DECLARE_CLASS(TAutoIncField, TIntegerField)
public:
  explicit TAutoIncField(TComponent* AOwner);
};

class TLargeintField : public TIntegerField {
  VCL_DECLARE_CLASS(TLargeintField, TIntegerField)
public:
  explicit TLargeintField(TComponent* AOwner);
  Int64 GetLargeMinValue() const { return FMinValue; }
  void SetLargeMinValue(Int64 Value) { FMinValue = Value; }
  Int64 GetLargeMaxValue() const { return FMaxValue; }
  void SetLargeMaxValue(Int64 Value) { FMaxValue = Value; }
  Integer GetAsInteger() const override; // raises the range error past the Integer range
};

class TFloatField : public TNumericField {
  VCL_DECLARE_CLASS(TFloatField, TNumericField)
public:
  explicit TFloatField(TComponent* AOwner);
  double GetMinValue() const { return FMinValue; }
  void SetMinValue(double Value) { FMinValue = Value; }
  double GetMaxValue() const { return FMaxValue; }
  void SetMaxValue(double Value) { FMaxValue = Value; }
  // Shows the value as money (ffCurrency) while not editing.
  bool GetCurrency() const { return FCurrency; }
  void SetCurrency(bool Value);
  Integer GetPrecision() const { return FPrecision; }
  void SetPrecision(Integer Value);

  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  Currency GetAsCurrency() const override;
  void SetAsCurrency(Currency Value) override;

protected:
  String GetTextOf(bool DisplayText) const override;

private:
  double FMinValue = 0, FMaxValue = 0;
  bool FCurrency = false;
  Integer FPrecision = 15;
};

class TCurrencyField : public TFloatField {
  VCL_DECLARE_CLASS(TCurrencyField, TFloatField)
public:
  explicit TCurrencyField(TComponent* AOwner);
};

// A fixed-point decimal kept exactly as a Currency; Size is the number of decimal places.
class TBCDField : public TNumericField {
  VCL_DECLARE_CLASS(TBCDField, TNumericField)
public:
  explicit TBCDField(TComponent* AOwner);
  Currency GetMinValue() const { return FMinValue; }
  void SetMinValue(Currency Value) { FMinValue = Value; }
  Currency GetMaxValue() const { return FMaxValue; }
  void SetMaxValue(Currency Value) { FMaxValue = Value; }
  bool GetCurrency() const { return FCurrency; }
  void SetCurrency(bool Value);
  Integer GetPrecision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; }

  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  Currency GetAsCurrency() const override;
  void SetAsCurrency(Currency Value) override;

protected:
  String GetTextOf(bool DisplayText) const override;

private:
  Currency FMinValue, FMaxValue;
  bool FCurrency = false;
  Integer FPrecision = 0;
};

class TBooleanField : public TField {
  VCL_DECLARE_CLASS(TBooleanField, TField)
public:
  explicit TBooleanField(TComponent* AOwner);
  // "True text;False text"; the false text may be left out.
  const String& GetDisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& Value);

  String GetAsString() const override;
  // Accepts any leading part of the true or false text (case-insensitive); empty text clears.
  void SetAsString(const String& Value) override;
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool Value) override;
  Integer GetAsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 GetAsLargeInt() const override { return GetAsInteger(); }
  void SetAsLargeInt(Int64 Value) override { SetAsInteger(Value != 0 ? 1 : 0); }

protected:
  Integer DefaultDisplayWidth() const override;

private:
  String FDisplayValues = "True;False";
  String FTrueText = "True", FFalseText = "False";
};

// Date, time and date-and-time fields. A date field keeps the day only, a time field the time of
// day only.
class TDateTimeField : public TField {
  VCL_DECLARE_CLASS(TDateTimeField, TField)
public:
  explicit TDateTimeField(TComponent* AOwner);
  const String& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);

  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  double GetAsFloat() const override;
  void SetAsFloat(double Value) override;
  TDateTime GetAsDateTime() const override;
  void SetAsDateTime(TDateTime Value) override;

protected:
  TDateTimeField(TComponent* AOwner, TFieldType Type);
  String GetTextOf(bool DisplayText) const override;
  Integer DefaultDisplayWidth() const override { return 18; }

private:
  String FDisplayFormat;
};

class TDateField : public TDateTimeField {
  VCL_DECLARE_CLASS(TDateField, TDateTimeField)
public:
  explicit TDateField(TComponent* AOwner);

protected:
  Integer DefaultDisplayWidth() const override { return 10; }
};

class TTimeField : public TDateTimeField {
  VCL_DECLARE_CLASS(TTimeField, TDateTimeField)
public:
  explicit TTimeField(TComponent* AOwner);

protected:
  Integer DefaultDisplayWidth() const override { return 10; }
};

// The field class a dataset creates for a field type; null for types without a field class here.
TClass DefaultFieldClass(TFieldType DataType);

// The fields of a dataset in order.
class TFields {
public:
  explicit TFields(TDataSet* DataSet) : FDataSet(DataSet) {}
  int GetCount() const { return static_cast<int>(FList.size()); }
  TField* GetFields(int Index) const; // raises EDatabaseError "Field index out of range"
  TField* operator[](int Index) const { return GetFields(Index); }
  TField* FindField(const String& Name) const;   // case-insensitive; null when absent
  TField* FieldByName(const String& Name) const; // raises EDatabaseError "Field 'X' not found"
  int IndexOf(const TField* Field) const;
  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }

private:
  friend class TDataSet;
  TDataSet* FDataSet;
  std::vector<TField*> FList;
};

// ---------------------------------------------------------------------------------------------
// Datasets

// The state machine, the cursor, the active record and the notification of data sources; a
// backend (TMemDataset, later database datasets) stores the records and answers the Internal...
// calls below. See docs/data-access.md.
class TDataSet : public TComponent {
  VCL_DECLARE_CLASS(TDataSet, TComponent)
public:
  explicit TDataSet(TComponent* AOwner);
  // A backend's destructor must call Destroying() and Close() first: the Internal... calls of
  // closing are gone by the time this destructor runs.
  ~TDataSet() override;

  void Open();
  void Close();
  bool GetActive() const { return FState != dsInactive; }
  void SetActive(bool Value);
  TDataSetState GetState() const { return FState; }
  bool GetModified() const { return FModified; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Records can be changed: open and not read-only.
  virtual bool CanModify() const;

  // Navigation. Each move first leaves an editing state (CheckBrowseMode).
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int Distance); // the distance actually moved
  bool Bof() const { return FBof; }
  bool Eof() const { return FEof; }
  bool IsEmpty() const { return GetRecordCount() == 0 && FState != dsInsert; }
  int GetRecordCount() const;
  // 1-based position of the current record; 0 when there is none (an empty dataset or a record
  // being inserted).
  int GetRecNo() const;
  void SetRecNo(int Value);
  // Moves to the first record whose KeyFields ("A;B") match the values; false (cursor kept) when
  // none does.
  bool Locate(const String& KeyFields, const TFieldValue& KeyValue, TLocateOptions Options = {});
  bool Locate(const String& KeyFields, const std::vector<TFieldValue>& KeyValues,
              TLocateOptions Options = {});

  TBookmark GetBookmark() const;                // invalid when there is no current record
  void GotoBookmark(const TBookmark& Bookmark); // raises EDatabaseError "Record not found"
  void FreeBookmark(TBookmark& Bookmark) { Bookmark = TBookmark(); }
  bool BookmarkValid(const TBookmark& Bookmark) const;

  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Leaves an editing state: writes pending control values, then posts when modified, else cancels.
  void CheckBrowseMode();
  // Asks every data link to write its pending value into the fields (deUpdateRecord).
  void UpdateRecord();

  TFieldDefs* GetFieldDefs() const { return FFieldDefs.get(); }
  TFields* GetFields() const { return FFields.get(); }
  int GetFieldCount() const { return FFields->GetCount(); }
  TField* FindField(const String& FieldName) const { return FFields->FindField(FieldName); }
  TField* FieldByName(const String& FieldName) const; // raises EDatabaseError "Field 'X' not found"

  void DisableControls();
  void EnableControls(); // the last one sends the data event that was held back
  bool ControlsDisabled() const { return FDisableCount != 0; }

  void CheckActive() const;   // "Cannot perform this operation on a closed dataset"
  void CheckInactive() const; // "Cannot perform this operation on an open dataset"

  // Sends a data event to every data source (held back while controls are disabled).
  void DataEvent(TDataEvent Event, TObject* Info = nullptr);

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  TDataSetNotifyEvent OnNewRecord, OnCalcFields;
  TDataSetErrorEvent OnPostError, OnEditError, OnDeleteError;

  int GetDataSourceCount() const { return static_cast<int>(FDataSources.size()); }

protected:
  void Loaded() override;
  // Backend interface. Records are addressed by a 0-based index in the current order.
  virtual void InternalOpen() = 0;  // make the records reachable; FieldDefs describe them afterwards
  virtual void InternalClose() = 0; // release what InternalOpen acquired
  virtual int InternalRecordCount() const = 0;
  virtual void InternalLoadRecord(int Index, TRecordBuffer& Buffer) const = 0; // one slot per FieldDef
  virtual void InternalInitRecord(TRecordBuffer& Buffer); // a new record: every slot null
  virtual void InternalEdit(int Index) { (void)Index; }   // may lock or refuse (raise EDatabaseError)
  // Stores Buffer: replaces record Index when Inserting is false, else inserts it before Index
  // (Index == count appends). Answers the index the record has afterwards.
  virtual int InternalPost(TRecordBuffer& Buffer, int Index, bool Inserting) = 0;
  virtual void InternalDelete(int Index) = 0;
  virtual void InternalCancel() {}
  virtual TBookmark InternalGetBookmark(int Index) const = 0;
  virtual int InternalBookmarkIndex(const TBookmark& Bookmark) const = 0; // -1 when gone

  // Fields are created from FieldDefs at open unless persistent fields were attached.
  virtual void CreateFields();
  virtual void DoOnCalcFields();

  void DoBeforeScroll();
  void DoAfterScroll();
  void SetState(TDataSetState Value);

  const TRecordBuffer& ActiveBuffer() const { return FBuffer; }

private:
  friend class TField;
  friend class TDataSource;
  friend class TDataLink;
  void Notify(TDataEvent Event, TObject* Info, int Distance);
  void RestoreAfterInsert();
  void OpenCursor();
  void CloseCursor();
  void DestroyFields();
  void LoadCurrent(); // fills FBuffer from the record at FRecIndex (or nulls)
  void Resync();      // reload the active record and tell the data sources
  void CheckOperation(const std::function<void()>& Operation, const TDataSetErrorEvent& ErrorEvent);
  void CheckCanModify() const;
  void CheckRequiredFields();
  void BeginInsertAppend(bool Appending);
  const TFieldValue& GetFieldData(const TField* Field) const;
  void SetFieldData(TField* Field, TFieldValue Value);
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);
  void AddField(TField* Field);
  void RemoveField(TField* Field);
  static void Fire(const TDataSetNotifyEvent& Event, TDataSet* Self) {
    if (Event) Event(Self);
  }

  TDataSetState FState = dsInactive;
  bool FModified = false;
  bool FReadOnly = false;
  bool FBof = true, FEof = true;
  bool FDefaultFields = false;
  int FRecIndex = -1;   // current record; -1 when there is none
  int FSavedIndex = -1; // the record current before an insert
  bool FSavedBof = true, FSavedEof = true;
  bool FStreamedActive = false;
  TField* FFocusRequest = nullptr; // the field whose control is asked to take the focus
  TRecordBuffer FBuffer;           // the active record
  TRecordBuffer FEmpty;            // what fields read while the dataset is closed
  int FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;
  std::unique_ptr<TFieldDefs> FFieldDefs;
  std::unique_ptr<TFields> FFields;
  std::vector<TDataSource*> FDataSources;
};

class TDataSource : public TComponent {
  VCL_DECLARE_CLASS(TDataSource, TComponent)
public:
  explicit TDataSource(TComponent* AOwner);
  // Detaches its links (each sees the source go inactive) and leaves its dataset.
  ~TDataSource() override;

  TDataSet* GetDataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool GetAutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  TDataSetState GetState() const { return FState; }
  // Puts the dataset into edit mode when AutoEdit is set and it is browsing.
  void Edit();
  bool IsLinkedTo(TDataSet* DataSet) const;
  int GetDataLinkCount() const { return static_cast<int>(FDataLinks.size()); }

  TDataChangeEvent OnDataChange; // Field is the changed field, or null for the whole record
  TNotifyEvent OnStateChange;
  TNotifyEvent OnUpdateData;

private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent Event, TObject* Info, int Distance);
  void NotifyDataLinks(TDataEvent Event, TObject* Info, int Distance);
  void UpdateState();
  void SetState(TDataSetState Value);
  void AddDataLink(TDataLink* Link);
  void RemoveDataLink(TDataLink* Link);

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FDataLinks;
};

// A link from a consumer (control, navigator, grid) to a data source; the virtual hooks tell it
// what happened to the data.
class TDataLink : public TPersistent {
  VCL_DECLARE_CLASS(TDataLink, TPersistent)
public:
  TDataLink();
  ~TDataLink() override; // leaves its data source without calling the hooks

  TDataSource* GetDataSource() const { return FDataSource; }
  // Raises EDatabaseError "DataSource cannot be changed" while DataSourceFixed.
  void SetDataSource(TDataSource* Value);
  bool GetDataSourceFixed() const { return FDataSourceFixed; }
  void SetDataSourceFixed(bool Value) { FDataSourceFixed = Value; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TDataSet* GetDataSet() const;
  bool Active() const { return FActive; }
  virtual bool Editing() const { return FEditing; }
  int GetActiveRecord() const { return 0; }
  int GetBufferCount() const { return FBufferCount; }
  void SetBufferCount(int Value) { FBufferCount = Value < 1 ? 1 : Value; }
  int GetRecordCount() const; // 1 while active on a dataset with a record, else 0

  // Asks the data source to put the dataset into edit mode; answers whether the link is editing.
  virtual bool Edit();
  // Calls UpdateData now; the link's own field changes do not come back as RecordChanged.
  void UpdateRecord();
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int Distance) {
    (void)Distance;
    DataSetChanged();
  }
  virtual void EditingChanged() {}
  virtual void FocusControl(TField*& Field) { (void)Field; }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* Field) { (void)Field; }
  virtual void UpdateData() {}
  bool DataLinkEditing() const { return FEditing; }

private:
  friend class TDataSource;
  void DataEvent(TDataEvent Event, TObject* Info, int Distance);
  void UpdateState();
  void SetActive(bool Value);
  void SetEditing(bool Value);

  TDataSource* FDataSource = nullptr;
  bool FDataSourceFixed = false;
  bool FReadOnly = false;
  bool FActive = false;
  bool FEditing = false;
  bool FUpdating = false;
  int FBufferCount = 1;
};

// The link of a control bound to one field; its four callbacks are the control's entry points:
// value in (OnDataChange), editing state (OnEditingChange), value out (OnUpdateData) and the
// dataset opening or closing (OnActiveChange).
class TFieldDataLink : public TDataLink {
  VCL_DECLARE_CLASS(TFieldDataLink, TDataLink)
public:
  TFieldDataLink() = default;

  TComponent* GetControl() const { return FControl; }
  void SetControl(TComponent* Value) { FControl = Value; }
  const String& GetFieldName() const { return FFieldName; }
  // Binds the field of that name. While the link is active an unknown name raises EDatabaseError
  // "Field 'X' not found" (the name stays set and Field is null).
  void SetFieldName(const String& Value);
  TField* GetField() const { return FField; }
  // Editing through this link: the dataset is in an editing state and the field can be modified.
  bool Editing() const override { return FEditing; }
  bool CanModify() const;
  bool Edit() override; // editing afterwards?
  void Modified() { FModified = true; }
  bool GetModified() const { return FModified; }
  void Reset(); // RecordChanged(null): the control reloads the field, the modification is dropped

  TNotifyEvent OnDataChange;
  TNotifyEvent OnEditingChange;
  TNotifyEvent OnUpdateData;
  TNotifyEvent OnActiveChange;
  // Called when the dataset asks the control of this field to take the focus.
  TNotifyEvent OnFocusRequest;

protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void FocusControl(TField*& Field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

private:
  void UpdateField(bool RaiseWhenMissing);
  void SetField(TField* Value);
  void SetEditing(bool Value);

  TComponent* FControl = nullptr;
  String FFieldName;
  TField* FField = nullptr;
  bool FEditing = false;
  bool FModified = false;
};

// Whether a control bound to Field shows it right-to-left: in a Middle East locale, for a control
// whose BiDiMode is bdRightToLeft, unless the field is a number, a date or a time (those keep their
// alignment). Null Field: only locale and mode decide.
bool DBUseRightToLeftAlignment(TBiDiMode ControlBiDiMode, TField* Field);
// The same decision for a control, by its BiDiMode.
bool DBUseRightToLeftAlignment(const TControl* Control, TField* Field);

} // namespace vcl
