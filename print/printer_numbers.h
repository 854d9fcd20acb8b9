#pragma once
// Whole numbers as the print-out settings take them: typed answers, bracketed codes, driver files.

#include <optional>
#include <string_view>

namespace koru {

// A whole number of 16 bits: leading blanks, an optional sign, digits and nothing after them.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace koru
