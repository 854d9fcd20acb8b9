/*
 * Sorts arguments into long options, files and option letters; the last group is whatever the
 * first two leave, so the outcome for a bare word can depend on the disk.
 */
#include "editor/command_line.h"

#include <cctype>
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
  // A dot or slash is enough, even if no such file exists; a bare word must name something
  // existing that is not a directory.
  if (argument.find_first_of("./") != std::string::npos) return true;
  std::error_code error;
  const auto status = std::filesystem::status(argument, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// An empty argument counts as an option too, but holds no letter to find.
bool isOptionArgument(const std::string& argument) {
  return !isLongOption(argument) && !isFileArgument(argument);
}

bool firstArgumentHasOption(const std::vector<std::string>& arguments, char letter) {
  if (arguments.empty() || !isOptionArgument(arguments.front())) return false;
  const std::string& first = arguments.front();
  // The cast matters because tolower is undefined for negative char values.
  const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return first.find(lower) != std::string::npos || first.find(upper) != std::string::npos;
}

std::optional<std::string> fileArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (isFileArgument(argument)) return argument;
  return std::nullopt;
}

}  // namespace koru
