#pragma once
// Everything of the data-access library.
#include "vcl/vcl.h"
#include "vcldb/DB.h"
#include "vcldb/MemDataset.h"
#include "vcldb/Package.h"
