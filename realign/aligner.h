#pragma once
// The aligner REALIGN runs: the user's own command line (KORU_ALIGNER), or the first of MAFFT,
// MUSCLE and Clustal Omega found on PATH, and the command lines it is given.

#include <optional>
#include <string>
#include <vector>

namespace koru {

class PrivateFolder;

// The places of the files in an aligner's command line: {in} the sequences to align (for a
// profile alignment, the one sequence to add), {profile} the aligned sequences it is added to,
// {out} the aligned sequences it writes; without {out}, what it writes on its output is taken.
struct AlignerFiles {
  std::string in, profile, out;
};

struct Aligner {
  std::string name;                      // as the messages give it
  std::vector<std::string> alignLine;    // aligns the sequences of {in}
  std::vector<std::string> profileLine;  // adds {in} to {profile}; empty when it cannot
  // Said when profileLine is empty.
  std::string noProfile;

  // The command line with the files put in; whether the alignment is on its output goes to
  // `onOutput`.
  std::vector<std::string> commandLine(bool profile, const AlignerFiles& files,
                                       bool& onOutput) const;
};

// The aligner of KORU_ALIGNER when it names one, else the first found on PATH, or for a profile
// alignment the first found that has one; nothing when there is none, with the line that says so
// in `refusal`. MUSCLE is asked its version (in `folder`): version 3 and version 5 take other
// options, and only 3 has a profile alignment.
std::optional<Aligner> findAligner(const PrivateFolder& folder, bool profile, std::string& refusal);

// A command line split at blanks, as KORU_ALIGNER is: no quotes, no shell.
std::vector<std::string> splitCommandLine(const std::string& line);

}  // namespace koru
