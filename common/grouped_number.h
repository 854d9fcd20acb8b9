#pragma once
// Numbers as the program's texts write them: thousands set off by commas.

#include <string>

namespace koru {

// 18000 as "18,000".
inline std::string groupedNumber(int n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

}  // namespace koru
