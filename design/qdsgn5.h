#pragma once
// Everything of the design-time package.
#include "qbase5/qbase5.h"
#include "design/Package.h"
