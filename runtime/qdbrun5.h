#pragma once
// Everything of the data-aware controls package.
#include "vcldb/vcldb.h"
#include "qbase5/qbase5.h"
#include "runtime/Package.h"
#include "runtime/DbEdit.h"
#include "runtime/DbComboBox.h"
#include "runtime/DbDateTimeComboBox.h"
