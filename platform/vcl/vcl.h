#pragma once
// Everything of the platform runtime and control library.
#include "vcl/Types.h"
#include "vcl/SysUtils.h"
