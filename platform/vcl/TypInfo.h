#pragma once
// Type information of published properties and the routines that read and write them by name.

#include "vcl/Classes.h"

#include <functional>
#include <optional>
#include <vector>

namespace vcl {

enum TTypeKind : uint8_t {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray
};
enum TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

struct TTypeInfo {
  String Name;
  TTypeKind Kind = tkUnknown;
  TOrdType OrdType = otSLong;          // tkInteger, tkChar, tkEnumeration
  int64_t MinValue = 0, MaxValue = 0;  // tkInteger, tkInt64, tkChar, tkEnumeration
  TFloatType FloatType = ftExtended;   // tkFloat
  std::vector<String> EnumNames;       // tkEnumeration, by ordinal
  const TTypeInfo* CompType = nullptr; // tkSet: the element type
  TClass ClassType = nullptr;          // tkClass
  // Integer types whose values have names in form files (colours: clRed) map them here.
  std::function<bool(const String& Ident, int64_t& Value)> IdentToInt;
  std::function<bool(int64_t Value, String& Ident)> IntToIdent;

  // The enumeration name of an ordinal, or an empty text when out of range.
  String EnumName(int64_t Value) const;
  // The ordinal of an enumeration name (case-insensitive), or -1.
  int64_t EnumValue(const String& Name) const;
};
using PTypeInfo = const TTypeInfo*;

// Type information records live for the whole run; these make and keep them.
PTypeInfo MakeOrdTypeInfo(const String& Name, TTypeKind Kind, TOrdType OrdType, int64_t Min, int64_t Max);
PTypeInfo MakeFloatTypeInfo(const String& Name, TFloatType FloatType);
PTypeInfo MakeEnumTypeInfo(const String& Name, const String& CommaSeparatedNames);
PTypeInfo MakeSetTypeInfo(const String& Name, PTypeInfo ElementType);
PTypeInfo MakeClassTypeInfo(TClass AClass);
PTypeInfo MakeMethodTypeInfo(const String& Name);
PTypeInfo MakeStringTypeInfo(const String& Name);

// The classic scalar types, each with its own name.
namespace TypeInfos {
PTypeInfo Boolean();
PTypeInfo Byte();
PTypeInfo ShortInt();
PTypeInfo Word();
PTypeInfo SmallInt();
PTypeInfo Integer();
PTypeInfo Cardinal();
PTypeInfo Int64();
PTypeInfo Char();
PTypeInfo String();
PTypeInfo Extended();
PTypeInfo Double();
PTypeInfo Single();
PTypeInfo Currency();
PTypeInfo TDateTime();
PTypeInfo TDate();
PTypeInfo TTime();
PTypeInfo TNotifyEvent();
} // namespace TypeInfos

// Declares an unscoped enumeration with a fixed underlying type together with its type
// information (names taken from the enumerators): VCL_ENUM(TAlignment, uint8_t, taLeftJustify, ...).
#define VCL_ENUM(E, Underlying, ...)                                                                         \
  enum E : Underlying { __VA_ARGS__ };                                                                       \
  inline ::vcl::PTypeInfo VclTypeInfo(E*) {                                                                  \
    static const ::vcl::PTypeInfo Info = ::vcl::MakeEnumTypeInfo(#E, #__VA_ARGS__);                          \
    return Info;                                                                                             \
  }

// Gives an existing enumeration its type information (names in ordinal order).
#define VCL_ENUM_TYPEINFO(E, Names)                                                                          \
  inline ::vcl::PTypeInfo VclTypeInfo(E*) {                                                                  \
    static const ::vcl::PTypeInfo Info = ::vcl::MakeEnumTypeInfo(#E, Names);                                 \
    return Info;                                                                                             \
  }

// Names a set type: VCL_SET_TYPEINFO(TFontStyles, TFontStyle).
#define VCL_SET_TYPEINFO(SetName, E)                                                                         \
  using SetName = ::vcl::Set<E>;                                                                             \
  inline ::vcl::PTypeInfo VclTypeInfo(::vcl::Set<E>*) {                                                      \
    static const ::vcl::PTypeInfo Info =                                                                     \
        ::vcl::MakeSetTypeInfo(#SetName, VclTypeInfo(static_cast<E*>(nullptr)));                             \
    return Info;                                                                                             \
  }

VCL_ENUM_TYPEINFO(TOperation, "opInsert,opRemove")
VCL_ENUM_TYPEINFO(TAlignment, "taLeftJustify,taRightJustify,taCenter")
VCL_ENUM_TYPEINFO(TBiDiMode, "bdLeftToRight,bdRightToLeft,bdRightToLeftNoAlign,bdRightToLeftReadingOnly")

// The type information of a C++ type as a property type. Scalars map to their classic names;
// enumerations and sets need VCL_ENUM / VCL_SET_TYPEINFO; pointers to classes map to the class.
template <class T>
PTypeInfo TypeInfoOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>)
    return TypeInfos::Boolean();
  else if constexpr (std::is_same_v<U, char>)
    return TypeInfos::Char();
  else if constexpr (std::is_same_v<U, uint8_t>)
    return TypeInfos::Byte();
  else if constexpr (std::is_same_v<U, int8_t>)
    return TypeInfos::ShortInt();
  else if constexpr (std::is_same_v<U, uint16_t>)
    return TypeInfos::Word();
  else if constexpr (std::is_same_v<U, int16_t>)
    return TypeInfos::SmallInt();
  else if constexpr (std::is_same_v<U, int32_t>)
    return TypeInfos::Integer();
  else if constexpr (std::is_same_v<U, uint32_t>)
    return TypeInfos::Cardinal();
  else if constexpr (std::is_same_v<U, int64_t>)
    return TypeInfos::Int64();
  else if constexpr (std::is_same_v<U, vcl::String>)
    return TypeInfos::String();
  else if constexpr (std::is_same_v<U, long double>)
    return TypeInfos::Extended();
  else if constexpr (std::is_same_v<U, double>)
    return TypeInfos::Double();
  else if constexpr (std::is_same_v<U, float>)
    return TypeInfos::Single();
  else if constexpr (std::is_same_v<U, vcl::Currency>)
    return TypeInfos::Currency();
  else if constexpr (std::is_enum_v<U>)
    return VclTypeInfo(static_cast<U*>(nullptr));
  else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<TObject, std::remove_pointer_t<U>>)
    return MakeClassTypeInfo(std::remove_pointer_t<U>::StaticClass());
  else
    return VclTypeInfo(static_cast<U*>(nullptr)); // sets and other named types
}

// One published property. Accessors are stored by kind: ordinal (integers, booleans, chars,
// enumerations, sets as bits), float (Currency as its value), string, object, method.
struct TPropInfo {
  String Name;
  PTypeInfo PropType = nullptr;
  TClass Declarer = nullptr;
  int NameIndex = 0; // position in the declaring class

  std::function<int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<Extended(const TObject*)> GetFloat;
  std::function<void(TObject*, Extended)> SetFloat;
  std::function<String(const TObject*)> GetStr;
  std::function<void(TObject*, const String&)> SetStr;
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<bool(const TObject*)> MethodAssigned;
  // The bound handler as a std::any holding the event's std::function (lets a failed read put
  // back what was there).
  std::function<std::any(const TObject*)> GetMethod;
  // Binds a handler (a std::any holding the event's std::function); false when the type differs.
  std::function<bool(TObject*, const std::any&)> SetMethod;
  std::function<void(TObject*)> ClearMethod;

  // The default is what a freshly created component holds. As in the classic framework, a string
  // without a declared default counts '' as its default and a float 0, while an ordinal without
  // one is always written; NoDefault makes a string or float always written too.
  std::optional<int64_t> OrdDefault;
  std::optional<Extended> FloatDefault;
  std::optional<String> StrDefault;
  bool HasNoDefault = false;
  std::function<bool(const TObject*)> StoredPred; // null: always stored

  // A property registered but not published (the classic protected property): invisible to the
  // TypInfo routines and form files until a descendant publishes it with TPublisher::Republish.
  bool Published = true;

  bool IsReadable() const { return GetOrd || GetFloat || GetStr || GetObj || MethodAssigned; }
  bool IsWritable() const { return SetOrd || SetFloat || SetStr || SetObj || SetMethod; }
  bool IsStored(const TObject* Instance) const { return !StoredPred || StoredPred(Instance); }
  // True when the value equals the declared default (never for a property without one).
  bool IsDefaultValue(const TObject* Instance) const;

  // Declaration helpers, chained after TPublisher::Property.
  TPropInfo& Default(int64_t Value) {
    OrdDefault = Value;
    return *this;
  }
  TPropInfo& DefaultFloat(Extended Value) {
    FloatDefault = Value;
    return *this;
  }
  TPropInfo& DefaultStr(const vcl::String& Value) {
    StrDefault = Value;
    return *this;
  }
  TPropInfo& Stored(std::function<bool(const TObject*)> Pred) {
    StoredPred = std::move(Pred);
    return *this;
  }
  TPropInfo& NoDefault() {
    HasNoDefault = true;
    OrdDefault.reset();
    FloatDefault.reset();
    StrDefault.reset();
    return *this;
  }
  TPropInfo& Unpublished() {
    Published = false;
    return *this;
  }
  TPropInfo& NotStored() {
    StoredPred = [](const TObject*) { return false; };
    return *this;
  }
};

// Registers the published properties of class T; used inside VCL_IMPLEMENT_CLASS bodies.
template <class T>
class TPublisher {
public:
  explicit TPublisher(TClassInfo& Info) : FInfo(Info) {}

  // A property read by Get and written by Set (Set may be null for a read-only property). The
  // type follows the getter's result unless Type names it (TColor, TDateTime, TVYKCurrency ...).
  template <class G, class S = std::nullptr_t>
  TPropInfo& Property(const vcl::String& Name, G Get, S SetFn = nullptr, PTypeInfo Type = nullptr) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T*>>;
    auto Prop = std::make_unique<TPropInfo>();
    Prop->Name = Name;
    Prop->PropType = Type ? Type : TypeInfoOf<V>();
    Bind<V>(*Prop, Get, SetFn);
    return FInfo.AddProp(std::move(Prop));
  }

  // A property whose getter and setter are given as functions of the instance.
  template <class V>
  TPropInfo& PropertyFn(const vcl::String& Name, std::function<V(const T*)> Get,
                        std::function<void(T*, const V&)> SetFn, PTypeInfo Type = nullptr) {
    auto Prop = std::make_unique<TPropInfo>();
    Prop->Name = Name;
    Prop->PropType = Type ? Type : TypeInfoOf<V>();
    BindFn<V>(*Prop, std::move(Get), std::move(SetFn));
    return FInfo.AddProp(std::move(Prop));
  }

  // An event property held in a std::function member of T or of one of its bases (a descendant
  // re-publishing an inherited event); TypeName is the event type's name.
  template <class F, class C>
  requires std::is_base_of_v<C, T> TPropInfo& Event(const vcl::String& Name, F C::*Member,
                                                    const vcl::String& TypeName = "TNotifyEvent") {
    auto Prop = std::make_unique<TPropInfo>();
    Prop->Name = Name;
    Prop->PropType = MakeMethodTypeInfo(TypeName);
    Prop->MethodAssigned = [Member](const TObject* O) {
      return static_cast<bool>(static_cast<const T*>(O)->*Member);
    };
    Prop->GetMethod = [Member](const TObject* O) { return std::any(static_cast<const T*>(O)->*Member); };
    Prop->SetMethod = [Member](TObject* O, const std::any& Handler) {
      if (const F* H = std::any_cast<F>(&Handler)) {
        static_cast<T*>(O)->*Member = *H;
        return true;
      }
      return false;
    };
    Prop->ClearMethod = [Member](TObject* O) { static_cast<T*>(O)->*Member = nullptr; };
    return FInfo.AddProp(std::move(Prop));
  }

  // Publishes a property an ancestor registered (published or not), keeping its accessors, default
  // and stored rule; raises EPropertyError when no ancestor has it.
  TPropInfo& Republish(const vcl::String& Name) {
    PPropInfo Inherited = FInfo.Parent ? FInfo.Parent->FindDeclaredProp(Name) : nullptr;
    if (!Inherited) throw EPropertyError("Property " + Name + " does not exist");
    auto Prop = std::make_unique<TPropInfo>(*Inherited);
    Prop->Published = true;
    return FInfo.AddProp(std::move(Prop));
  }

  // Takes a property an ancestor published out of this class's published surface (a
  // descendant may publish it again with Republish); raises EPropertyError when no ancestor has it.
  TPropInfo& Hide(const vcl::String& Name) { return Republish(Name).Unpublished(); }

private:
  template <class V, class G, class S>
  static void Bind(TPropInfo& Prop, G Get, S SetFn) {
    std::function<V(const T*)> Getter = [Get](const T* O) -> V { return std::invoke(Get, O); };
    std::function<void(T*, const V&)> Setter;
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
      Setter = [SetFn](T* O, const V& Value) { std::invoke(SetFn, O, Value); };
    BindFn<V>(Prop, std::move(Getter), std::move(Setter));
  }

  template <class V>
  static void BindFn(TPropInfo& Prop, std::function<V(const T*)> Get,
                     std::function<void(T*, const V&)> SetFn) {
    auto Self = [](const TObject* O) { return static_cast<const T*>(O); };
    auto MutSelf = [](TObject* O) { return static_cast<T*>(O); };
    if constexpr (std::is_same_v<V, vcl::String>) {
      Prop.GetStr = [Get, Self](const TObject* O) { return Get(Self(O)); };
      if (SetFn)
        Prop.SetStr = [SetFn, MutSelf](TObject* O, const vcl::String& Value) { SetFn(MutSelf(O), Value); };
    } else if constexpr (std::is_same_v<V, vcl::Currency>) {
      Prop.GetFloat = [Get, Self](const TObject* O) { return Get(Self(O)).ToExtended(); };
      if (SetFn)
        Prop.SetFloat = [SetFn, MutSelf](TObject* O, Extended Value) {
          SetFn(MutSelf(O), vcl::Currency::FromExtended(Value));
        };
    } else if constexpr (std::is_floating_point_v<V>) {
      Prop.GetFloat = [Get, Self](const TObject* O) { return static_cast<Extended>(Get(Self(O))); };
      if (SetFn)
        Prop.SetFloat = [SetFn, MutSelf](TObject* O, Extended Value) {
          SetFn(MutSelf(O), static_cast<V>(Value));
        };
    } else if constexpr (std::is_pointer_v<V>) {
      Prop.GetObj = [Get, Self](const TObject* O) -> TObject* { return Get(Self(O)); };
      if (SetFn)
        Prop.SetObj = [SetFn, MutSelf](TObject* O, TObject* Value) {
          using Pointee = std::remove_pointer_t<V>;
          Pointee* Typed = Value ? dynamic_cast<Pointee*>(Value) : nullptr;
          if (Value && !Typed) throw EPropertyError("Invalid property value");
          SetFn(MutSelf(O), Typed);
        };
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
      Prop.GetOrd = [Get, Self](const TObject* O) { return static_cast<int64_t>(Get(Self(O))); };
      if (SetFn)
        Prop.SetOrd = [SetFn, MutSelf](TObject* O, int64_t Value) {
          SetFn(MutSelf(O), static_cast<V>(Value));
        };
    } else {
      // Sets of enumerations travel as their bits.
      Prop.GetOrd = [Get, Self](const TObject* O) { return static_cast<int64_t>(Get(Self(O)).Bits()); };
      if (SetFn)
        Prop.SetOrd = [SetFn, MutSelf](TObject* O, int64_t Value) {
          SetFn(MutSelf(O), V::FromBits(static_cast<uint64_t>(Value)));
        };
    }
  }

  TClassInfo& FInfo;
};

PPropInfo GetPropInfo(const TObject* Instance, const String& PropName); // nullptr when absent
PPropInfo GetPropInfo(TClass AClass, const String& PropName);
std::vector<PPropInfo> GetPropList(const TObject* Instance); // declaration order
std::vector<PPropInfo> GetPropList(TClass AClass);
bool IsPublishedProp(const TObject* Instance, const String& PropName);
bool IsPublishedProp(TClass AClass, const String& PropName);
// True when a form file would store the property: its stored predicate holds and its value
// differs from its default (or it has none).
bool IsStoredProp(const TObject* Instance, const String& PropName);
bool IsStoredProp(const TObject* Instance, PPropInfo Prop);
TTypeKind PropType(const TObject* Instance, const String& PropName);
int64_t GetOrdProp(const TObject* Instance, const String& PropName);
void SetOrdProp(TObject* Instance, const String& PropName, int64_t Value);
int64_t GetInt64Prop(const TObject* Instance, const String& PropName);
void SetInt64Prop(TObject* Instance, const String& PropName, int64_t Value);
String GetEnumProp(const TObject* Instance, const String& PropName);
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value);
Extended GetFloatProp(const TObject* Instance, const String& PropName);
void SetFloatProp(TObject* Instance, const String& PropName, Extended Value);
String GetStrProp(const TObject* Instance, const String& PropName);
void SetStrProp(TObject* Instance, const String& PropName, const String& Value);
TObject* GetObjectProp(const TObject* Instance, const String& PropName);
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value);
bool IsMethodPropAssigned(const TObject* Instance, const String& PropName);

} // namespace vcl
