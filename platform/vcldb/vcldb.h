#pragma once
// Everything of the data-access library.
#include "vcl/vcl.h"
#include "vcldb/Package.h"
