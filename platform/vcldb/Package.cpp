/*
 * Returns the data-access library's description, a function-local static built on first call.
 */
#include "vcldb/Package.h"

namespace vcl {
const vcl::String& DataAccessPackageDescription() {
  static const vcl::String Description = "Data access runtime";
  return Description;
}
} // namespace vcl
