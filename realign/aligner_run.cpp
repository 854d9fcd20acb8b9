#include "realign/aligner_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "alignment/alignment.h"
#include "realign/aligner.h"
#include "realign/aligner_output.h"
#include "realign/aligner_wait.h"
#include "realign/child_process.h"
#include "realign/private_folder.h"

namespace koru {

namespace {

constexpr std::string_view Unchanged = "; nothing is changed.";

// Writes a new file whole; false on any failure.
bool writeNewFile(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return close(fd) == 0;
}

std::string fasta(std::vector<alignment::Record> records) {
  return alignment::writeAlignment(alignment::Format::Fasta, std::move(records)).bytes;
}

// The aligner's input: the residues of every sequence sent; for an addition, the one added
// alone in {in} and the others in {profile} as they are aligned.
bool writeInput(const Editor& editor, const RealignedPart& part, std::optional<int> added,
                const AlignerFiles& files) {
  std::vector<alignment::Record> in, profile;
  for (std::size_t i = 0; i < part.sent.size(); ++i) {
    const SequenceRecord& record = editor.table[part.sent[i]];
    if (added && part.sent[i] != *added)
      profile.push_back({nameInFiles(i), rowIn(record, part.from, part.to), 0});
    else
      in.push_back({nameInFiles(i), residuesIn(record, part.from, part.to), 0});
  }
  if (added && !writeNewFile(files.profile, fasta(std::move(profile)))) return false;
  return writeNewFile(files.in, fasta(std::move(in)));
}

std::string endText(const ChildEnd& end) {
  if (end.exited) return "ended with status " + std::to_string(end.status);
  return "was killed by signal " + std::to_string(end.signal);
}

// Whether the others of an addition kept their columns: their rows, without the columns where
// all of them hold gaps, are what they were.
bool othersKeptColumns(const Editor& editor, const RealignedPart& part, int added,
                       const std::vector<std::string>& rows) {
  std::vector<std::string> before, after;
  for (std::size_t i = 0; i < part.sent.size(); ++i) {
    if (part.sent[i] == added) continue;
    before.push_back(rowIn(editor.table[part.sent[i]], part.from, part.to));
    after.push_back(rows[i]);
  }
  auto columns = [](const std::vector<std::string>& rowsOf) {
    std::vector<std::string> kept(rowsOf.size());
    for (std::size_t c = 0; c < rowsOf.front().size(); ++c) {
      bool gapsOnly = true;
      for (const std::string& row : rowsOf) gapsOnly = gapsOnly && row[c] == '-';
      if (gapsOnly) continue;
      for (std::size_t r = 0; r < rowsOf.size(); ++r) kept[r] += rowsOf[r][c];
    }
    return kept;
  };
  return columns(before) == columns(after);
}

}  // namespace

AlignerRunResult runAligner(Editor& editor, const RealignedPart& part, std::optional<int> added) {
  AlignerRunResult result;
  std::string error;
  std::optional<PrivateFolder> folder = PrivateFolder::make(error);
  if (!folder) {
    result.message = "REALIGN aborted: no temporary folder (" + error + ")";
    return result;
  }
  std::optional<Aligner> aligner = findAligner(*folder, added.has_value(), result.message);
  if (!aligner) return result;
  result.aligner = aligner->name;
  const AlignerFiles files{folder->file("in.fa"), folder->file("profile.fa"),
                           folder->file("out.fa")};
  if (!writeInput(editor, part, added, files)) {
    result.message = "REALIGN aborted: the aligner's input could not be written";
    return result;
  }
  bool onOutput = false;
  const std::vector<std::string> words = aligner->commandLine(added.has_value(), files, onOutput);
  const std::string written = folder->file("written");  // what it writes on its output
  const std::string output = onOutput ? written : files.out;
  std::optional<ChildProcess> child =
      ChildProcess::start(words, written, folder->file("errors"), error);
  if (!child) {
    result.message = aligner->name + " could not be started: " + error;
    return result;
  }
  if (!waitForAligner(editor, *child, aligner->name)) {
    result.stopped = true;
    return result;
  }
  if (!child->end().succeeded()) {
    result.message = aligner->name + " " + endText(child->end()) + std::string(Unchanged);
    return result;
  }
  std::vector<std::string> residues;
  for (int slot : part.sent) residues.push_back(residuesIn(editor.table[slot], part.from, part.to));
  const int room =
      editor.limits.length - (part.from - 1) - (longestEnd(editor, part.slots) - part.to);
  AlignerOutput read =
      readAlignerOutput(output, residues, part.sent, static_cast<std::size_t>(std::max(room, 0)));
  if (read.problem.empty() && added && !othersKeptColumns(editor, part, *added, read.rows))
    read.problem = "moved the columns of the other sequences";
  if (!read.problem.empty()) {
    result.message = aligner->name + " " + read.problem + std::string(Unchanged);
    return result;
  }
  result.rows = std::move(read.rows);
  return result;
}

}  // namespace koru
