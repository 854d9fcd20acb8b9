#pragma once
// Alignment files into the workspace, for INPUT and for a file named on the command line.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "platform/regular_file.h"

namespace koru {

// The most of any one file that KORU reads in, in a session of the save file's limits.
constexpr std::size_t ImportFileLimit = std::size_t{64} << 20;
// The same for a session: in a larger one, a file that memory holds is read whole.
std::size_t importFileLimit(const WorkspaceLimits& limits);

// Reads a file opened by openRegularFile for import (and closes it): at most `limit` bytes, up to
// the first Ctrl-Z (a DOS text file's end). Opened, TooLarge or Failed.
RegularFileStatus readImportFile(int descriptor, std::string& bytes,
                                 std::size_t limit = ImportFileLimit);
// Why a file that exists could not be opened or read (" is a directory, not a file").
std::string whyNotRead(const std::string& path, RegularFileStatus status);

// A message about a file: its name, then `rest`; a long name is shortened so that the whole fits
// the message line.
std::string aboutFile(const std::string& path, std::string_view rest);
// "Not enough memory for NAME.": reading the file ran out of memory, and nothing of it was kept.
std::string notEnoughMemoryFor(const std::string& path);

struct ImportedAlignment {
  std::vector<std::unique_ptr<SequenceRecord>> records;
  std::string lost;         // what of the file was not read ("sequences 22 to 57"), or empty
  std::string leftOutLine;  // the message that names the file and says so, what is amiss in it,
                            // and what the import changed (names cut, ...)
};

// Reads `bytes`, which hold one of the alignment formats, into as many new sequences as the
// workspace and memory have room for. False, with the message naming the file and the fault in
// `message`, when the file cannot be read or holds no sequence. The bytes are used up: what a
// reader has read may go back to the system as it reads, and reads as zeros then.
bool importAlignment(Editor& editor, const std::string& path, std::string& bytes,
                     ImportedAlignment& imported, std::string& message);

// Places the records of `imported` as placeNewSequences does, asking `question`, and remembers a
// partial import, or a FASTA rescue read whole; the line that says what was left out, or empty
// when nothing was or the records were not placed.
std::string placeImportedAlignment(Editor& editor, const std::string& path,
                                   ImportedAlignment& imported, std::string_view question);

// Remembers that the workspace holds only part of the file at `path`, for WRITE ALIGNMENT.
void rememberPartialImport(Editor& editor, const std::string& path, const std::string& lost);
// The full path WRITE ALIGNMENT compares and offers: `path` made absolute.
std::string fullPath(const std::string& path);

}  // namespace koru
