/*
 * Returns the package description, built on the first call and shared afterwards.
 */
#include "runtime/Package.h"

namespace qdb {
const vcl::String& RuntimePackageDescription() {
  static const vcl::String Description = "DORUVU Run Time Data Aware Components for Delphi 5";
  return Description;
}
} // namespace qdb
