/*
 * Sorts command-line arguments into file names and option letters by their spelling first and by
 * the disk only when the spelling does not settle it.
 */
#include "editor/command_line.h"

#include <filesystem>
#include <system_error>

namespace koru {

namespace {

bool isLongOption(const std::string& argument) {
  return argument.starts_with("--");
}

}  // namespace

bool isFileArgument(const std::string& argument) {
  if (argument.empty() || isLongOption(argument)) return false;
  // Settled without looking at the disk, so "./new" is a file argument even when no such file
  // exists.
  if (argument.find_first_of("./") != std::string::npos) return true;
  std::error_code error;
  // With the error code this overload reports failure without throwing, and a name that cannot be
  // checked is read as option letters.
  const auto status = std::filesystem::status(argument, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool isOptionArgument(const std::string& argument) {
  return !isLongOption(argument) && !isFileArgument(argument);
}

std::optional<std::string> fileArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (isFileArgument(argument)) return argument;
  return std::nullopt;
}

}  // namespace koru
