/*
 * Returns one description string, built on the first call and kept for the program's life.
 */
#include "design/Package.h"

namespace qdb {
const vcl::String& DesignPackageDescription() {
  static const vcl::String Description = "DORUVU Design Time for Delphi 5";
  return Description;
}
} // namespace qdb
