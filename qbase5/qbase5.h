#pragma once
// Everything of the suite's base package.
#include "vcl/vcl.h"
#include "qbase5/Package.h"
