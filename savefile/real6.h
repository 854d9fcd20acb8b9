#pragma once
// The 6-byte real in which files store `runningNumber` and `startNumber`.
//
// Byte 0 is the exponent e with bias 129 (0 means the value 0); bytes 1 to 5 hold a 39-bit
// fraction f, least significant byte first, with the sign s in the top bit of byte 5. The value is
// (-1)^s * (1 + f / 2^39) * 2^(e - 129): 1.0 is 81 00 00 00 00 00, 0.0 is six zero bytes.

#include <array>
#include <cstdint>

namespace koru {

using Real6 = std::array<uint8_t, 6>;

// The nearest Real6 (ties away from zero). Zero, values too small for the format and NaN give six
// zero bytes; values too large for it (infinities included) give the largest of their sign.
Real6 toReal6(double value);

// The exact value of a Real6: every one fits a double.
double fromReal6(const Real6& bytes);

// The value that a file will hold for `value`: what toReal6 then fromReal6 gives. A number kept
// through this survives any number of saves unchanged.
double roundToReal6(double value);

}  // namespace koru
