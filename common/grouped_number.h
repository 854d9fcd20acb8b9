#pragma once
// Numbers as the program's texts write them: thousands set off by commas.

#include <string>

namespace koru {

// 18000 as "18,000".
inline std::string groupedNumber(int n) {
  // Built by appending: GCC 12 warns of an overlap that cannot happen in a string's insert.
  const std::string digits = std::to_string(n);
  const std::size_t sign = digits[0] == '-' ? 1 : 0;
  std::string grouped = digits.substr(0, sign);
  for (std::size_t i = sign; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// How many decimal digits a number of 0 or more has: 18000 has 5.
constexpr int decimalDigits(long n) {
  int count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

}  // namespace koru
