#pragma once
#include "vcl/Types.h"

namespace vcl {
// The description a host shows for this library when it loads it.
const vcl::String& DataAccessPackageDescription();
} // namespace vcl
