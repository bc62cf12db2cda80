#pragma once
// Small numeric helpers.

#include "qbase5/VYKTypes.h"

namespace qbase {

// Base raised to an integer power by repeated squaring; exact whenever the result is
// representable. A negative exponent gives the reciprocal; 0 to a negative power raises
// vcl::EZeroDivide. IntPower(x, 0) is 1 for every x.
Extended IntPower(Extended Base, Integer Exponent);

// -1 for a negative value, 0 for zero (either sign) and NaN, 1 for a positive value.
Integer VYKSign(Extended Value);

} // namespace qbase
