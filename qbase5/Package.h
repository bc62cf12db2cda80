#pragma once
#include "vcl/Types.h"

namespace qbase {
// The description a host shows for this library when it loads it.
const vcl::String& PackageDescription();
} // namespace qbase
