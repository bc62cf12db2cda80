#pragma once
// Everything of the platform runtime and control library.
#include "vcl/Classes.h"
#include "vcl/StringList.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"
#include "vcl/Types.h"
#include "vcl/SysUtils.h"
#include "vcl/Graphics.h"
