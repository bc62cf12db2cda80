#pragma once
// Everything of the data-aware controls package.
#include "qbase5/qbase5.h"
#include "runtime/DbComboBox.h"
#include "runtime/DbDateTimeComboBox.h"
#include "runtime/DbDateTimeEdit.h"
#include "runtime/DbEdit.h"
#include "runtime/DBSpinEdit.h"
#include "runtime/DbNumEdit.h"
#include "runtime/Package.h"
#include "vcldb/vcldb.h"
