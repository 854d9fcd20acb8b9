/*
 * Converts between double and a six-byte real: a biased exponent in byte 0, then 39 fraction bits,
 * lowest byte first, with the sign in the top bit of byte 5. The leading 1 of the fraction is
 * implied. roundToReal6 converts there and back, giving the value a number has once stored.
 */
#include "savefile/real6.h"

#include <cmath>

namespace koru {

namespace {

constexpr int ExponentBias = 129;
constexpr int FractionBits = 39;
constexpr uint64_t FractionLimit = uint64_t{1} << FractionBits;

}  // namespace

Real6 toReal6(double value) {
  Real6 bytes{};
  if (value == 0.0 || std::isnan(value)) return bytes;
  const bool negative = std::signbit(value);
  uint64_t fraction;
  int exponent;
  if (std::isinf(value)) {
    // Infinity becomes the largest magnitude the format holds.
    exponent = 255;
    fraction = FractionLimit - 1;
  } else {
    // value = m * 2^x with 0.5 <= |m| < 1, so value = (2|m|) * 2^(x - 1) with 1 <= 2|m| < 2.
    int x;
    const double m = std::fabs(std::frexp(value, &x));
    exponent = x - 1 + ExponentBias;
    // For -2.5, frexp gives 0.625 and x = 2: the exponent is 130, the fraction 0.25 * 2^39 = 2^37,
    // and byte 5 is 0x20 with the sign, 0xA0.
    fraction = static_cast<uint64_t>(std::llround(std::ldexp(2.0 * m - 1.0, FractionBits)));
    if (fraction == FractionLimit) {  // rounded up to the next power of two
      fraction = 0;
      ++exponent;
    }
    // Exponent byte 0 is kept for zero.
    if (exponent < 1) return bytes;  // too small: zero
    if (exponent > 255) {
      exponent = 255;
      fraction = FractionLimit - 1;
    }
  }
  bytes[0] = static_cast<uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
  bytes[5] = static_cast<uint8_t>((bytes[5] & 0x7F) | (negative ? 0x80 : 0x00));
  return bytes;
}

double fromReal6(const Real6& bytes) {
  if (bytes[0] == 0) return 0.0;
  uint64_t fraction = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const double magnitude = std::ldexp(
      1.0 + std::ldexp(static_cast<double>(fraction), -FractionBits), bytes[0] - ExponentBias);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

double roundToReal6(double value) {
  return fromReal6(toReal6(value));
}

}  // namespace koru
