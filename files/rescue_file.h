#pragma once
// When KORU is ended from outside (its terminal closed, a hang-up, SIGTERM), a workspace that has
// changed since it was last saved, restored or started is written as a save file, under a name
// that no file has yet: koru-rescue-20261224-153012.sav (then -2, -3, ... in the same second).
// RESTORE and the converters read it like any other save file. A workspace that no save file
// holds (more than 21 sequences, or one longer than 18,000) is written as FASTA instead,
// koru-rescue-20261224-153012.fasta, every sequence whole with its name; the start file and
// INPUT read it. A block that a MOVE has cut and that waits for its destination is rescued where
// it was cut from.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"

namespace koru {

constexpr std::string_view SaveRescueExtension = ".sav";
constexpr std::string_view FastaRescueExtension = ".fasta";

struct Rescue {
  bool needed = false;  // the workspace had changed
  std::string path;     // where it went; empty when it could not be written anywhere
};

// Writes a changed workspace into the start directory, or the home directory when that fails.
Rescue rescueWorkspace(const Editor& editor);
// The line for the standard error that says where the rescue went; empty when none was needed.
std::string rescueReport(const Rescue& rescue);

// Writes `image` into a new rescue file in `directory` whose name ends in `extension`, with the
// permission bits `mode` allows of those of a new file; its path, or nothing when that fails
// (then no file is left).
std::optional<std::string> writeRescueFile(const std::vector<uint8_t>& image,
                                           const std::string& directory, std::time_t when,
                                           unsigned mode = 0666,
                                           std::string_view extension = SaveRescueExtension);
// Whether the rescue file `name` is a FASTA one, which RESTORE does not read.
bool isFastaRescue(const std::string& name);
// The names of the rescue files in `directory`, the newest first.
std::vector<std::string> rescueFilesIn(const std::string& directory);
// The rescue files to tell of at the start: those of the start directory by name, those of the
// home directories by full path, the newest first in each.
std::vector<std::string> rescueFilesToName(const std::string& startDirectory,
                                           const std::vector<std::string>& homes);

// HOME, then the account's home when it is another (HOME may name a directory that is gone).
std::vector<std::string> homeDirectories();

// Remembers `path` when it is a rescue file: RESTORE, the start file or INPUT has read it whole.
void rememberRestoredRescue(Editor& editor, const std::string& path);
// What a file that the workspace went into keeps of a rescue: a save file all of either kind, an
// alignment file (when its writer changed nothing) all of a FASTA rescue.
enum class KeptRescues { All, FastaOnly };
// The workspace was saved in `saved`: the rescue files read in this run that are still as they
// were read, and that `saved` keeps, are removed. Their names.
std::vector<std::string> removeSavedRescues(Editor& editor, const std::string& saved,
                                            KeptRescues kept = KeptRescues::All);
// "Saved; the rescue NAME is removed", "Saved; the 2 rescues are removed", with `done` first.
std::string rescuesRemovedLine(std::string_view done, const std::vector<std::string>& removed);

}  // namespace koru
