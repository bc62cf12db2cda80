/*
 * Builds type-information records and keeps them for the whole run in one deque behind a shared
 * mutex, so every PTypeInfo handed out stays valid. Class and method records are cached by key, so
 * repeated requests return the same pointer. Each TypeInfos function builds its scalar record
 * once, on first call. The property routines find a property by name through the instance's class
 * and call whichever accessor of its TPropInfo is filled. They throw EPropertyError when the
 * property is absent, has no accessor of the requested kind, or has no setter.
 */
#include "vcl/TypInfo.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace vcl {

namespace {
// A function-local static exists before its first use, even when that use comes from another
// static initialiser; Keep and both caches lock this one mutex.
std::mutex& TypeMutex() {
  static std::mutex M;
  return M;
}

// Type records are kept for the whole run in a deque so pointers stay valid.
PTypeInfo Keep(TTypeInfo Info) {
  static std::deque<TTypeInfo> Store;
  // back() is read under the lock, so a concurrent push cannot make it name another thread's
  // record; once taken, the address stays valid without the lock.
  std::lock_guard Lock(TypeMutex());
  Store.push_back(std::move(Info));
  return &Store.back();
}

// Blank or empty input gives an empty text; for example "  opInsert " becomes "opInsert".
String TrimBlanks(const String& S) {
  size_t B = S.find_first_not_of(" \t\r\n");
  if (B == String::npos) return {};
  size_t E = S.find_last_not_of(" \t\r\n");
  return S.substr(B, E - B + 1);
}
} // namespace

String TTypeInfo::EnumName(int64_t Value) const {
  // Ordinals index EnumNames directly: for Boolean, 1 gives "True" and 2 gives an empty text.
  if (Value < 0 || Value >= static_cast<int64_t>(EnumNames.size())) return {};
  return EnumNames[static_cast<size_t>(Value)];
}

// Linear scan; if a name repeats, the first ordinal wins.
int64_t TTypeInfo::EnumValue(const String& AName) const {
  for (size_t I = 0; I < EnumNames.size(); ++I)
    if (SameIdent(EnumNames[I], AName)) return static_cast<int64_t>(I);
  return -1;
}

PTypeInfo MakeOrdTypeInfo(const String& Name, TTypeKind Kind, TOrdType OrdType, int64_t Min, int64_t Max) {
  TTypeInfo T;
  T.Name = Name;
  T.Kind = Kind;
  T.OrdType = OrdType;
  T.MinValue = Min;
  T.MaxValue = Max;
  return Keep(std::move(T));
}

PTypeInfo MakeFloatTypeInfo(const String& Name, TFloatType FloatType) {
  TTypeInfo T;
  T.Name = Name;
  T.Kind = tkFloat;
  T.FloatType = FloatType;
  return Keep(std::move(T));
}

PTypeInfo MakeEnumTypeInfo(const String& Name, const String& CommaSeparatedNames) {
  TTypeInfo T;
  T.Name = Name;
  T.Kind = tkEnumeration;
  T.OrdType = otUByte;
  size_t Start = 0;
  // The loop uses <= so the text after the last comma is still read; after that item Start passes
  // the size and the loop ends. For example, " a , ,b" yields ["a","b"], because empty items are
  // dropped and shift the later ordinals.
  while (Start <= CommaSeparatedNames.size()) {
    size_t Comma = CommaSeparatedNames.find(',', Start);
    if (Comma == String::npos) Comma = CommaSeparatedNames.size();
    String Item = TrimBlanks(CommaSeparatedNames.substr(Start, Comma - Start));
    if (!Item.empty()) T.EnumNames.push_back(Item);
    Start = Comma + 1;
  }
  T.MinValue = 0;
  // An empty name list leaves MaxValue at -1, an empty 0..-1 range.
  T.MaxValue = static_cast<int64_t>(T.EnumNames.size()) - 1;
  return Keep(std::move(T));
}

PTypeInfo MakeSetTypeInfo(const String& Name, PTypeInfo ElementType) {
  TTypeInfo T;
  T.Name = Name;
  T.Kind = tkSet;
  T.CompType = ElementType;
  return Keep(std::move(T));
}

PTypeInfo MakeClassTypeInfo(TClass AClass) {
  static std::unordered_map<TClass, PTypeInfo> ByClass;
  {
    std::lock_guard Lock(TypeMutex());
    auto It = ByClass.find(AClass);
    if (It != ByClass.end()) return It->second;
  }
  TTypeInfo T;
  T.Name = AClass->Name;
  T.Kind = tkClass;
  T.ClassType = AClass;
  PTypeInfo Made = Keep(std::move(T));
  std::lock_guard Lock(TypeMutex());
  // If another thread inserted this class while the lock was free, emplace keeps that entry, and
  // both callers return the mapped pointer.
  return ByClass.emplace(AClass, Made).first->second;
}

PTypeInfo MakeMethodTypeInfo(const String& Name) {
  static std::unordered_map<String, PTypeInfo> ByName;
  {
    std::lock_guard Lock(TypeMutex());
    auto It = ByName.find(Name);
    // A cache hit returns the first record made under this name, so every event type named the
    // same shares one pointer.
    if (It != ByName.end()) return It->second;
  }
  TTypeInfo T;
  T.Name = Name;
  T.Kind = tkMethod;
  PTypeInfo Made = Keep(std::move(T));
  std::lock_guard Lock(TypeMutex());
  return ByName.emplace(Name, Made).first->second;
}

PTypeInfo MakeStringTypeInfo(const String& Name) {
  TTypeInfo T;
  T.Name = Name;
  T.Kind = tkLString;
  return Keep(std::move(T));
}

namespace TypeInfos {
// A static local initialises once, even with concurrent callers, so each scalar type gets exactly
// one record.
#define VCL_STD_TYPE(Func, Expr)                                                                             \
  PTypeInfo Func() {                                                                                         \
    static const PTypeInfo Info = Expr;                                                                      \
    return Info;                                                                                             \
  }
// Built by hand because MakeOrdTypeInfo cannot fill EnumNames, which EnumName needs to give
// "False" and "True".
PTypeInfo Boolean() {
  static const PTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "Boolean";
    T.Kind = tkEnumeration;
    T.OrdType = otUByte;
    T.EnumNames = {"False", "True"};
    T.MinValue = 0;
    T.MaxValue = 1;
    return Keep(std::move(T));
  }();
  return Info;
}
VCL_STD_TYPE(Byte, MakeOrdTypeInfo("Byte", tkInteger, otUByte, 0, 255))
VCL_STD_TYPE(ShortInt, MakeOrdTypeInfo("ShortInt", tkInteger, otSByte, -128, 127))
VCL_STD_TYPE(Word, MakeOrdTypeInfo("Word", tkInteger, otUWord, 0, 65535))
VCL_STD_TYPE(SmallInt, MakeOrdTypeInfo("SmallInt", tkInteger, otSWord, -32768, 32767))
VCL_STD_TYPE(Integer, MakeOrdTypeInfo("Integer", tkInteger, otSLong, INT32_MIN, INT32_MAX))
VCL_STD_TYPE(Cardinal, MakeOrdTypeInfo("Cardinal", tkInteger, otULong, 0, UINT32_MAX))
VCL_STD_TYPE(Int64, MakeOrdTypeInfo("Int64", tkInt64, otSLong, INT64_MIN, INT64_MAX))
VCL_STD_TYPE(Char, MakeOrdTypeInfo("Char", tkChar, otUByte, 0, 255))
VCL_STD_TYPE(String, MakeStringTypeInfo("string"))
VCL_STD_TYPE(Extended, MakeFloatTypeInfo("Extended", ftExtended))
VCL_STD_TYPE(Double, MakeFloatTypeInfo("Double", ftDouble))
VCL_STD_TYPE(Single, MakeFloatTypeInfo("Single", ftSingle))
VCL_STD_TYPE(Currency, MakeFloatTypeInfo("Currency", ftCurr))
VCL_STD_TYPE(TDateTime, MakeFloatTypeInfo("TDateTime", ftDouble))
VCL_STD_TYPE(TDate, MakeFloatTypeInfo("TDate", ftDouble))
VCL_STD_TYPE(TTime, MakeFloatTypeInfo("TTime", ftDouble))
VCL_STD_TYPE(TNotifyEvent, MakeMethodTypeInfo("TNotifyEvent"))
#undef VCL_STD_TYPE
} // namespace TypeInfos

bool TPropInfo::IsDefaultValue(const TObject* Instance) const {
  // A declared default is used only when an accessor of the same kind exists; the first matching
  // pair decides the result.
  if (OrdDefault && GetOrd) return GetOrd(Instance) == *OrdDefault;
  if (FloatDefault && GetFloat) return GetFloat(Instance) == *FloatDefault;
  if (StrDefault && GetStr) return GetStr(Instance) == *StrDefault;
  // Reached when NoDefault is set, or when a default was declared for a kind the property has no
  // accessor for, such as Default(3) on a string property.
  if (HasNoDefault || OrdDefault || FloatDefault || StrDefault) return false;
  // With no declaration at all, a float compares against 0 and a string against ''. A string
  // holding '' therefore counts as default and is not written. An ordinal falls through to false
  // and is always written.
  if (GetFloat) return GetFloat(Instance) == 0;
  if (GetStr) return GetStr(Instance).empty();
  return false;
}

namespace {
// A null Instance also lands in the throw, because GetPropInfo then returns nullptr.
PPropInfo Require(const TObject* Instance, const String& PropName) {
  PPropInfo P = GetPropInfo(Instance, PropName);
  if (!P) throw EPropertyError("Property " + PropName + " does not exist");
  return P;
}

[[noreturn]] void Unsupported(PPropInfo P) {
  throw EPropertyError("Invalid property type: " + P->PropType->Name);
}
[[noreturn]] void ReadOnlyProp(PPropInfo P) { throw EPropertyError("Property " + P->Name + " is read-only"); }
} // namespace

PPropInfo GetPropInfo(TClass AClass, const String& PropName) {
  return AClass ? AClass->FindProp(PropName) : nullptr;
}

PPropInfo GetPropInfo(const TObject* Instance, const String& PropName) {
  return Instance ? GetPropInfo(Instance->ClassType(), PropName) : nullptr;
}

std::vector<PPropInfo> GetPropList(TClass AClass) {
  return AClass ? AClass->AllProps() : std::vector<PPropInfo>{};
}

std::vector<PPropInfo> GetPropList(const TObject* Instance) {
  return Instance ? GetPropList(Instance->ClassType()) : std::vector<PPropInfo>{};
}

bool IsPublishedProp(TClass AClass, const String& PropName) {
  return GetPropInfo(AClass, PropName) != nullptr;
}

bool IsPublishedProp(const TObject* Instance, const String& PropName) {
  return GetPropInfo(Instance, PropName) != nullptr;
}

bool IsStoredProp(const TObject* Instance, PPropInfo P) {
  // P must not be null. The stored predicate is checked before the value, so NotStored suppresses
  // every kind.
  if (!P->IsStored(Instance)) return false;
  switch (P->PropType->Kind) {
  // An object property is written only when it refers to an object; a null reference is skipped.
  case tkClass:
    if (P->GetObj) {
      TObject* Value = P->GetObj(Instance);
      return Value != nullptr;
    }
    return false;
  case tkMethod:
    return P->MethodAssigned && P->MethodAssigned(Instance);
  default:
    return !P->IsDefaultValue(Instance);
  }
}

bool IsStoredProp(const TObject* Instance, const String& PropName) {
  return IsStoredProp(Instance, Require(Instance, PropName));
}

TTypeKind PropType(const TObject* Instance, const String& PropName) {
  return Require(Instance, PropName)->PropType->Kind;
}

int64_t GetOrdProp(const TObject* Instance, const String& PropName) {
  PPropInfo P = Require(Instance, PropName);
  if (!P->GetOrd) Unsupported(P);
  return P->GetOrd(Instance);
}

void SetOrdProp(TObject* Instance, const String& PropName, int64_t Value) {
  PPropInfo P = Require(Instance, PropName);
  // The getter is checked first, so a property of another kind reports an invalid type rather than
  // read-only.
  if (!P->GetOrd) Unsupported(P);
  if (!P->SetOrd) ReadOnlyProp(P);
  P->SetOrd(Instance, Value);
}

int64_t GetInt64Prop(const TObject* Instance, const String& PropName) {
  // Shares the ordinal path, since GetOrd already returns int64_t for every ordinal kind.
  return GetOrdProp(Instance, PropName);
}

void SetInt64Prop(TObject* Instance, const String& PropName, int64_t Value) {
  SetOrdProp(Instance, PropName, Value);
}

String GetEnumProp(const TObject* Instance, const String& PropName) {
  PPropInfo P = Require(Instance, PropName);
  if (P->PropType->Kind != tkEnumeration || !P->GetOrd) Unsupported(P);
  // An ordinal outside the name list comes back as an empty text rather than an error.
  return P->PropType->EnumName(P->GetOrd(Instance));
}

void SetEnumProp(TObject* Instance, const String& PropName, const String& Value) {
  PPropInfo P = Require(Instance, PropName);
  if (P->PropType->Kind != tkEnumeration) Unsupported(P);
  int64_t Ord = P->PropType->EnumValue(Value);
  // An unknown name throws here, before any lookup of the setter.
  if (Ord < 0) throw EPropertyError("Invalid property value");
  // This looks the property up again; the GetOrd and read-only checks happen inside SetOrdProp.
  SetOrdProp(Instance, PropName, Ord);
}

Extended GetFloatProp(const TObject* Instance, const String& PropName) {
  PPropInfo P = Require(Instance, PropName);
  if (!P->GetFloat) Unsupported(P);
  return P->GetFloat(Instance);
}

void SetFloatProp(TObject* Instance, const String& PropName, Extended Value) {
  PPropInfo P = Require(Instance, PropName);
  // Currency properties also pass here, as GetFloat reads them as Extended.
  if (!P->GetFloat) Unsupported(P);
  if (!P->SetFloat) ReadOnlyProp(P);
  P->SetFloat(Instance, Value);
}

String GetStrProp(const TObject* Instance, const String& PropName) {
  PPropInfo P = Require(Instance, PropName);
  if (!P->GetStr) Unsupported(P);
  return P->GetStr(Instance);
}

void SetStrProp(TObject* Instance, const String& PropName, const String& Value) {
  PPropInfo P = Require(Instance, PropName);
  if (!P->GetStr) Unsupported(P);
  if (!P->SetStr) ReadOnlyProp(P);
  P->SetStr(Instance, Value);
}

TObject* GetObjectProp(const TObject* Instance, const String& PropName) {
  PPropInfo P = Require(Instance, PropName);
  if (!P->GetObj) Unsupported(P);
  return P->GetObj(Instance);
}

void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value) {
  PPropInfo P = Require(Instance, PropName);
  // SetObj raises EPropertyError itself when Value is not of the property's class.
  if (!P->GetObj) Unsupported(P);
  if (!P->SetObj) ReadOnlyProp(P);
  P->SetObj(Instance, Value);
}

bool IsMethodPropAssigned(const TObject* Instance, const String& PropName) {
  PPropInfo P = Require(Instance, PropName);
  // A property without a MethodAssigned accessor raises the invalid-type error instead of
  // returning false.
  if (!P->MethodAssigned) Unsupported(P);
  return P->MethodAssigned(Instance);
}

} // namespace vcl
