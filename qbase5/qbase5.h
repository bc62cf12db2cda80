#pragma once
// Everything of the suite's base package.
#include "qbase5/Package.h"
#include "qbase5/VYKSettings.h"
#include "qbase5/VYKTypes.h"
#include "vcl/vcl.h"
