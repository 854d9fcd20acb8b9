/*
 * Narrows parseInteger's result to -32768 to 32767: 40000 is refused rather than wrapped round.
 */
#include "print/printer_numbers.h"

#include <cstdint>

#include "editor/dialogue.h"

namespace koru {

std::optional<int> parseWholeNumber(std::string_view text) {
  const std::optional<long> value = parseInteger(text);
  if (!value || *value < INT16_MIN || *value > INT16_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace koru
