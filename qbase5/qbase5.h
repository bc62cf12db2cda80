#pragma once
// Everything of the suite's base package.
#include "qbase5/Package.h"
#include "qbase5/VYKCalcEngine.h"
#include "qbase5/VYKConvert.h"
#include "qbase5/VYKCurrency.h"
#include "qbase5/VYKDateTime.h"
#include "qbase5/VYKDialogs.h"
#include "qbase5/VYKGlyphs.h"
#include "qbase5/VYKMath.h"
#include "qbase5/VYKSettings.h"
#include "qbase5/VYKTimeZones.h"
#include "qbase5/VYKTypes.h"
#include "vcl/vcl.h"
