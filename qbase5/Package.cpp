/*
 * Returns this library's description, a function-local static built on first call.
 */
#include "qbase5/Package.h"

namespace qbase {
const vcl::String& PackageDescription() {
  static const vcl::String Description = "DORUVU Base Components";
  return Description;
}
} // namespace qbase
