#include "savefile/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace koru {
namespace {

struct Real6Case {
  double value;
  Real6 bytes;
};

// Values and the bytes that the original program's 6-byte real holds for them.
const Real6Case KnownValues[] = {
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},     {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},    {2.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},     {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {18000.0, {0x8F, 0x00, 0x00, 0x00, 0xA0, 0x0C}},
};

TEST(Real6, KnownValuesHaveTheirBytes) {
  for (const auto& c : KnownValues) {
    EXPECT_EQ(toReal6(c.value), c.bytes) << c.value;
    EXPECT_EQ(fromReal6(c.bytes), roundToReal6(c.value)) << c.value;
  }
}

TEST(Real6, IntegersRoundTripExactly) {
  for (long n = -70000; n <= 70000; ++n) {
    const double value = static_cast<double>(n);
    ASSERT_EQ(fromReal6(toReal6(value)), value) << n;
  }
  for (const double big : {1e9, -1e9, 549755813887.0, 1099511627776.0, -123456789012.0})
    EXPECT_EQ(fromReal6(toReal6(big)), big);
}

TEST(Real6, BinaryFractionsAndNegativesRoundTripExactly) {
  for (int numerator = -1000; numerator <= 1000; ++numerator)
    for (const double denominator : {2.0, 4.0, 8.0, 16.0, 1024.0, 65536.0}) {
      const double value = numerator / denominator;
      ASSERT_EQ(fromReal6(toReal6(value)), value) << numerator << "/" << denominator;
    }
}

// A decimal that the user types survives: the value kept reads back as the same decimal text,
// and keeping it once more changes nothing.
TEST(Real6, TypedDecimalsKeepTheirDigits) {
  for (const char* typed : {"0.1", "-0.1", "12.345", "-7.75", "1000.001", "0.3333", "99999.9",
                            "-12345.678", "3.14159"}) {
    const double kept = roundToReal6(std::stod(typed));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.10g", kept);
    EXPECT_EQ(std::string(shown), typed);
    EXPECT_EQ(roundToReal6(kept), kept) << typed;
    EXPECT_EQ(toReal6(kept), toReal6(std::stod(typed))) << typed;
  }
}

TEST(Real6, EveryNonZeroPatternRoundTrips) {
  std::mt19937_64 random(6);
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = random();
    Real6 bytes;
    for (int b = 0; b < 6; ++b) bytes[b] = static_cast<uint8_t>(bits >> (8 * b));
    if (bytes[0] == 0) bytes[0] = 1;
    ASSERT_EQ(toReal6(fromReal6(bytes)), bytes) << i;
  }
}

TEST(Real6, ZeroWithAnyFractionIsZero) {
  EXPECT_EQ(fromReal6({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
  EXPECT_EQ(toReal6(-0.0), Real6{});
}

TEST(Real6, OutOfRangeValuesAreClamped) {
  const Real6 largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(toReal6(1e300), largest);
  EXPECT_EQ(toReal6(std::numeric_limits<double>::infinity()), largest);
  Real6 negativeLargest = largest;
  negativeLargest[5] = 0xFF;
  EXPECT_EQ(toReal6(-1e300), negativeLargest);
  EXPECT_EQ(toReal6(1e-300), Real6{});
  EXPECT_EQ(toReal6(std::numeric_limits<double>::quiet_NaN()), Real6{});
  // The smallest and largest exponents the format has.
  EXPECT_EQ(fromReal6(toReal6(std::ldexp(1.0, -128))), std::ldexp(1.0, -128));
  EXPECT_EQ(fromReal6(toReal6(std::ldexp(1.0, 126))), std::ldexp(1.0, 126));
}

TEST(Real6, RoundsToNearest) {
  // 1 + 2^-40 lies half way between 1 and the next Real6; it rounds away from zero.
  EXPECT_EQ(fromReal6(toReal6(1.0 + std::ldexp(1.0, -40))), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ(fromReal6(toReal6(1.0 + std::ldexp(1.0, -41))), 1.0);
  // Just below 2 rounds up into the next exponent.
  EXPECT_EQ(toReal6(2.0 - std::ldexp(1.0, -45)), toReal6(2.0));
}

}  // namespace
}  // namespace koru
