#pragma once
#include "vcl/Types.h"

namespace qdb {
// The description a host shows for this library when it loads it.
const vcl::String& DesignPackageDescription();
} // namespace qdb
