/*
 * Builds the type information of the two currency amounts once each, as signed ordinal types
 * covering the full ranges of int32_t and int64_t.
 */
#include "qbase5/VYKTypes.h"

#include <cstdint>

namespace qbase {

vcl::PTypeInfo TypeInfoTVYKCurrency() {
  static const vcl::PTypeInfo Info =
      vcl::MakeOrdTypeInfo("TVYKCurrency", vcl::tkInteger, vcl::otSLong, INT32_MIN, INT32_MAX);
  return Info;
}

vcl::PTypeInfo TypeInfoTVYKLongCurrency() {
  static const vcl::PTypeInfo Info =
      vcl::MakeOrdTypeInfo("TVYKLongCurrency", vcl::tkInt64, vcl::otSLong, INT64_MIN, INT64_MAX);
  return Info;
}

} // namespace qbase
