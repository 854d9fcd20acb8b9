#include "files/alignment_import.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

#include "alignment/alignment.h"
#include "alignment/sequence_records.h"
#include "common/grouped_number.h"
#include "common/shown_text.h"
#include "editor/dialogue.h"
#include "editor/new_sequence_placement.h"
#include "files/rescue_file.h"
#include "files/workspace_image.h"

namespace koru {

namespace {

constexpr std::size_t MessageLength = 80;
// The least room aboutFile leaves for the name, however long the rest of the message is.
constexpr std::size_t MinimumName = 12;
constexpr char CtrlZ = 0x1A;

// The last part of a path, by which messages name a file ("adir" for "adir/").
std::string fileName(const std::string& path) {
  std::filesystem::path name(path);
  if (!name.has_filename()) name = name.parent_path();
  return name.has_filename() ? name.filename().string() : path;
}

std::string sequencesWord(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " sequence" : " sequences");
}

// The most new records that memory holds, up to `wanted`, counted in save-file records where the
// session holds no more than a save file. A larger session takes every record: each takes what
// its residues need, and memory that runs out is told as that.
int recordsMemoryHolds(Editor& editor, int wanted) {
  if (!limitsOfASaveFile(editor.limits)) return wanted;
  const uint64_t held = editor.system.freeMemory() / RecordSize;
  return static_cast<int>(
      std::clamp<uint64_t>(held, 1, static_cast<uint64_t>(std::max(wanted, 1))));
}

// What of the file the records lack, and the line that says so.
void describeWhatWasLeftOut(const std::string& path, const alignment::ReadResult& result,
                            int lengthLimit, ImportedAlignment& imported) {
  const std::size_t kept = result.records.size();
  const std::size_t inFile = result.recordsInFile;
  std::size_t cut = 0;
  for (const alignment::Record& record : result.records)
    if (record.fullLength > record.residues.size()) ++cut;
  if (kept == inFile && cut == 0) return;

  std::string lost;
  bool plural = true;
  if (kept < inFile) {
    plural = kept + 1 < inFile;
    lost = plural ? "sequences " + std::to_string(kept + 1) + " to " + std::to_string(inFile)
                  : "sequence " + std::to_string(inFile);
  }
  if (cut > 0) {
    const std::string after = "residues after " + groupedNumber(lengthLimit) + " in ";
    lost += lost.empty() ? after + sequencesWord(cut) : " and " + after + std::to_string(cut);
    plural = true;
  }
  const std::string verb = plural ? " were not read" : " was not read";
  std::string line = " holds " + sequencesWord(inFile) + "; " + lost + verb;
  if (kept == inFile || fileName(path).size() + line.size() > MessageLength)
    line = ": " + lost + verb;
  imported.lost = lost;
  imported.leftOutLine = aboutFile(path, line);
}

// Gives the memory of a file's bytes back to the system as a reader that reads them front to back
// passes them, so that a large file is not held twice, as bytes and as records. Only whole pages
// inside the buffer go, not the ones at its ends, where the allocator keeps its own words; what
// went reads as zeros.
class BytesGivenBack : public alignment::ReadProgress {
 public:
  explicit BytesGivenBack(std::string& bytes)
      : from_(pageAtOrAfter(bytes.data())), end_(pageAtOrBefore(bytes.data() + bytes.size())) {}

  void readUpTo(const char* place) override {
    char* const upTo = std::min(pageAtOrBefore(place), end_);
    if (upTo <= from_) return;
    (void)::madvise(from_, static_cast<std::size_t>(upTo - from_), MADV_DONTNEED);  // or kept
    from_ = upTo;
  }

 private:
  static std::uintptr_t pageSize() {
    static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
  }
  static char* pageAtOrBefore(const char* place) {
    return reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(place) & ~(pageSize() - 1));
  }
  static char* pageAtOrAfter(const char* place) { return pageAtOrBefore(place + pageSize() - 1); }

  char* from_;  // the first page not yet given back
  char* end_;
};

}  // namespace

std::size_t importFileLimit(const WorkspaceLimits& limits) {
  return limitsOfASaveFile(limits) ? ImportFileLimit : std::numeric_limits<std::size_t>::max() / 2;
}

RegularFileStatus readImportFile(int descriptor, std::string& bytes, std::size_t limit) {
  const RegularFileStatus status = readOpenedFile(descriptor, limit, bytes);
  if (const std::size_t end = bytes.find(CtrlZ); end != std::string::npos) bytes.resize(end);
  return status;
}

std::string whyNotRead(const std::string& path, RegularFileStatus status) {
  // Saved before anything else, because the calls below may change errno. For the same reason the
  // caller must come here straight after the failure.
  const int error = errno;  // of the call that failed
  switch (status) {
    case RegularFileStatus::NotRegular: {
      std::error_code ignored;
      return std::filesystem::is_directory(path, ignored) ? " is a directory, not a file"
                                                          : " is not a file that can be read";
    }
    case RegularFileStatus::TooLarge:
      return " is larger than 64 MB";
    case RegularFileStatus::Failed:
      return std::string(" could not be read: ") + std::strerror(error);
    default:
      return " could not be read";
  }
}

std::string aboutFile(const std::string& path, std::string_view rest) {
  // Some of the name stays even when the rest is long: the message line cuts the rest then.
  const std::size_t room =
      std::max(MessageLength - std::min(MessageLength, rest.size()), MinimumName);
  // A rest of 30 characters leaves 50 for the name. With a rest of 75 only 5 would be left, so the
  // minimum of 12 applies; the inner min keeps the unsigned subtraction from wrapping when the
  // rest is longer than 80.
  return shownEnd(fileName(path), room) + std::string(rest);
}

std::string notEnoughMemoryFor(const std::string& path) {
  const std::string before = "Not enough memory for ";
  return before + shownEnd(fileName(path), MessageLength - before.size() - 1) + ".";
}

bool importAlignment(Editor& editor, const std::string& path, std::string& bytes,
                     ImportedAlignment& imported, std::string& message) {
  BytesGivenBack givenBack(bytes);
  alignment::Limits limits;
  limits.progress = &givenBack;
  limits.records =
      static_cast<std::size_t>(recordsMemoryHolds(editor, roomForNewSequences(editor.table)));
  limits.residues = static_cast<std::size_t>(editor.limits.length);
  alignment::ReadResult result = alignment::readAlignment(bytes, limits);
  if (!result.ok) {
    message = aboutFile(path, ": " + result.error);
    return false;
  }
  if (result.records.empty()) {
    message = aboutFile(path, " holds no sequence");
    return false;
  }
  describeWhatWasLeftOut(path, result, editor.limits.length, imported);
  imported.records.clear();
  alignment::ImportNotes notes{.namesCut = result.namesCut};
  imported.records = alignment::importRecords(result.records, notes, limits.residues);
  // What is amiss in the file, then what the import changed.
  std::vector<std::string> said = result.notes;
  if (const std::string note = alignment::describeNotes(notes); !note.empty()) said.push_back(note);
  for (const std::string& note : said)
    imported.leftOutLine = imported.leftOutLine.empty() ? aboutFile(path, ": " + note)
                                                        : imported.leftOutLine + "; " + note;
  return true;
}

std::string placeImportedAlignment(Editor& editor, const std::string& path,
                                   ImportedAlignment& imported, std::string_view question) {
  if (!placeNewSequences(editor, std::move(imported.records), question)) return {};
  if (!imported.lost.empty()) rememberPartialImport(editor, path, imported.lost);
  if (imported.leftOutLine.empty() && isFastaRescue(path)) rememberRestoredRescue(editor, path);
  return imported.leftOutLine;
}

void rememberPartialImport(Editor& editor, const std::string& path, const std::string& lost) {
  // Entries are compared by normalised full path, so "x" and "./x" share one entry, and a later
  // partial import of the same file replaces the earlier loss.
  const std::string full = fullPath(path);
  std::erase_if(editor.partialImports, [&](const PartialImport& p) { return p.path == full; });
  editor.partialImports.push_back({full, lost});
}

std::string fullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // Only the text is normalised; links are not resolved. When the current directory cannot be had,
  // the path stays as given.
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace koru
