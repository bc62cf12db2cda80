#pragma once
// Basic types of the platform: the classic scalar aliases, Currency, exceptions and bit sets.

#include <bitset>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace vcl {

using Boolean = bool;
using Byte = uint8_t;
using Word = uint16_t;
using Integer = int32_t;
using Cardinal = uint32_t;
using Int64 = int64_t;
using LongInt = int32_t;
using LongWord = uint32_t;
using ShortInt = int8_t;
using SmallInt = int16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using Extended = long double;
using Double = double;
using Single = float;
using TDateTime = double; // days since 1899-12-30; the time of day is the fraction
using TDate = double;
using TTime = double;
using String = std::string; // single-byte text in Windows-1252
using Char = char;          // compared as unsigned

inline Byte Ord(Char C) { return static_cast<Byte>(C); }

// A fixed-point amount that counts ten-thousandths in a 64-bit integer, exact for every
// decimal with at most four places.
struct Currency {
  int64_t Value = 0;

  static constexpr int64_t Scale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(int64_t Raw) {
    Currency C;
    C.Value = Raw;
    return C;
  }
  static Currency FromInt(int64_t Units);       // raises EOverflow past the range
  static Currency FromExtended(Extended Value); // rounds half to even; raises EOverflow past the range
  Extended ToExtended() const { return static_cast<Extended>(Value) / Scale; }
  double ToDouble() const { return static_cast<double>(ToExtended()); }

  friend constexpr bool operator==(Currency A, Currency B) { return A.Value == B.Value; }
  friend constexpr auto operator<=>(Currency A, Currency B) { return A.Value <=> B.Value; }
  friend Currency operator+(Currency A, Currency B);
  friend Currency operator-(Currency A, Currency B);
  friend Currency operator*(Currency A, Currency B); // product rounded half to even
  friend Currency operator/(Currency A, Currency B); // quotient rounded half to even; raises EZeroDivide
  Currency operator-() const;
  Currency& operator+=(Currency B) { return *this = *this + B; }
  Currency& operator-=(Currency B) { return *this = *this - B; }
};

constexpr Currency MinCurrency = Currency::FromRaw(INT64_MIN);
constexpr Currency MaxCurrency = Currency::FromRaw(INT64_MAX);

// Base of every exception of the platform and of the libraries built on it.
class Exception : public std::exception {
public:
  explicit Exception(String Msg) : FMessage(std::move(Msg)) {}
  const String& Message() const noexcept { return FMessage; }
  void SetMessage(const String& Msg) { FMessage = Msg; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  String FMessage;
};

#define VCL_EXCEPTION(Name, Base)                                                                            \
  class Name : public Base {                                                                                 \
  public:                                                                                                    \
    using Base::Base;                                                                                        \
  };

VCL_EXCEPTION(EAbort, Exception)
VCL_EXCEPTION(EConvertError, Exception)
VCL_EXCEPTION(EMathError, Exception)
VCL_EXCEPTION(EOverflow, EMathError)
VCL_EXCEPTION(EZeroDivide, EMathError)
VCL_EXCEPTION(EInvalidOp, EMathError)
VCL_EXCEPTION(ERangeError, Exception)
VCL_EXCEPTION(EIntOverflow, Exception)
VCL_EXCEPTION(EInvalidArgument, Exception)
VCL_EXCEPTION(EInvalidOperation, Exception)
VCL_EXCEPTION(EInvalidPointer, Exception)
VCL_EXCEPTION(EListError, Exception)
VCL_EXCEPTION(EStringListError, Exception)
VCL_EXCEPTION(EComponentError, Exception)
VCL_EXCEPTION(EPropertyError, Exception)
VCL_EXCEPTION(EFilerError, Exception)
VCL_EXCEPTION(EReadError, EFilerError)
VCL_EXCEPTION(EWriteError, EFilerError)
VCL_EXCEPTION(EClassNotFound, EFilerError)
VCL_EXCEPTION(EInOutError, Exception)
VCL_EXCEPTION(EOutOfResources, Exception)

// Raises EAbort, the silent exception that unwinds without a message.
[[noreturn]] void Abort();

// A set of single-byte characters (the classic `set of Char`).
class TCharSet {
public:
  TCharSet() = default;
  TCharSet(std::initializer_list<Char> Chars) {
    for (Char C : Chars) Include(C);
  }
  static TCharSet Range(Char First, Char Last) {
    TCharSet S;
    for (int I = Ord(First); I <= Ord(Last); ++I) S.FBits.set(static_cast<size_t>(I));
    return S;
  }
  bool Contains(Char C) const { return FBits.test(Ord(C)); }
  TCharSet& Include(Char C) {
    FBits.set(Ord(C));
    return *this;
  }
  TCharSet& Exclude(Char C) {
    FBits.reset(Ord(C));
    return *this;
  }
  bool Empty() const { return FBits.none(); }
  size_t Count() const { return FBits.count(); }
  friend TCharSet operator+(TCharSet A, const TCharSet& B) {
    A.FBits |= B.FBits;
    return A;
  }
  friend TCharSet operator-(TCharSet A, const TCharSet& B) {
    A.FBits &= ~B.FBits;
    return A;
  }
  friend TCharSet operator*(TCharSet A, const TCharSet& B) {
    A.FBits &= B.FBits;
    return A;
  }
  friend bool operator==(const TCharSet& A, const TCharSet& B) { return A.FBits == B.FBits; }

private:
  std::bitset<256> FBits;
};

// A set of the values of a small enumeration (at most 64 values), the classic `set of TEnum`.
template <class E>
class Set {
  static_assert(std::is_enum_v<E>);

public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> Items) {
    for (E I : Items) FBits |= Bit(I);
  }
  static constexpr Set FromBits(uint64_t Bits) {
    Set S;
    S.FBits = Bits;
    return S;
  }
  constexpr uint64_t Bits() const { return FBits; }
  constexpr bool Contains(E I) const { return (FBits & Bit(I)) != 0; }
  constexpr Set& Include(E I) {
    FBits |= Bit(I);
    return *this;
  }
  constexpr Set& Exclude(E I) {
    FBits &= ~Bit(I);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  friend constexpr Set operator+(Set A, Set B) { return FromBits(A.FBits | B.FBits); }
  friend constexpr Set operator-(Set A, Set B) { return FromBits(A.FBits & ~B.FBits); }
  friend constexpr Set operator*(Set A, Set B) { return FromBits(A.FBits & B.FBits); }
  friend constexpr bool operator==(Set A, Set B) { return A.FBits == B.FBits; }

private:
  static constexpr uint64_t Bit(E I) { return uint64_t{1} << static_cast<unsigned>(I); }
  uint64_t FBits = 0;
};

struct TPoint {
  Integer X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  Integer Left = 0, Top = 0, Right = 0, Bottom = 0;
  Integer Width() const { return Right - Left; }
  Integer Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
  Integer cx = 0, cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

inline TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return {Left, Top, Right, Bottom};
}
inline TPoint Point(Integer X, Integer Y) { return {X, Y}; }

} // namespace vcl
