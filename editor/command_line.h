#pragma once
// The command line of koru: `koru [letters] [FILE]`. Each argument is either option letters or
// the file to open; one that starts with "--" is neither.

#include <optional>
#include <string>
#include <vector>

namespace koru {

// An argument that holds a '.' or a '/', or names an existing file (not a directory), is a file:
// `koru aln.fasta` opens aln.fasta instead of switching on the options a and f.
bool isFileArgument(const std::string& argument);
// Whether the argument is read for option letters.
bool isOptionArgument(const std::string& argument);
// Whether the first argument holds the option letter, in either case (the letters e and w are
// read there only).
bool firstArgumentHasOption(const std::vector<std::string>& arguments, char letter);
// The file to open: the first file argument, or nothing.
std::optional<std::string> fileArgument(const std::vector<std::string>& arguments);

}  // namespace koru
