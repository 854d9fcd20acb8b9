#include "files/rescue_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <utility>

#include "alignment/alignment.h"
#include "alignment/sequence_records.h"
#include "files/workspace_image.h"
#include "ops/block_buffer.h"
#include "platform/file_names.h"
#include "platform/long_options.h"
#include "platform/unique_fd.h"
#include "savefile/save_file.h"
#include "savefile/side_files.h"

namespace koru {

namespace {

constexpr std::string_view Prefix = "koru-rescue-";

bool isRescueName(const std::string& name) {
  return name.starts_with(Prefix) &&
         (name.ends_with(SaveRescueExtension) || name.ends_with(FastaRescueExtension));
}

// Gives the whole file `from` the name `to`, never over a file that is there (errno EEXIST then).
bool moveToNewName(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename so: a second name, then the first one goes.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// The sequence as it was before the MOVE that is waiting: the block back where it was cut.
SequenceRecord beforeTheMove(const BlockState& block) {
  SequenceRecord record = *block.movedFrom;
  insertBlockBefore(block, record, block.moveStart);
  return record;
}

// The sequences as a rescue keeps them. A block that a MOVE has cut and that waits for its
// destination is in no sequence: it goes back where it was cut from, when that sequence is still
// as the cut left it (an undo may have put it back already); `before` holds that sequence then.
std::vector<const SequenceRecord*> rescuedRecords(const Editor& editor, SequenceRecord& before) {
  const BlockState& block = editor.block;
  std::vector<const SequenceRecord*> records = recordsOf(editor.table);
  if (block.copyToMode && block.lastBlockCommand == 'M' && block.movedFrom) {
    const auto source = std::find_if(records.begin(), records.end(), [&](const SequenceRecord* r) {
      return *r == *block.movedFrom;
    });
    if (source != records.end()) {
      before = beforeTheMove(block);
      *source = &before;
    }
  }
  return records;
}

// The records as WRITE ALIGNMENT writes a FASTA file: every residue, gaps as '-', and the names,
// which the start file and INPUT read back.
std::vector<uint8_t> fastaImage(std::span<const SequenceRecord* const> records) {
  std::vector<alignment::Record> exported;
  exported.reserve(records.size());
  for (const SequenceRecord* record : records) exported.push_back(alignment::exportRecord(*record));
  const std::string bytes =
      alignment::writeAlignment(alignment::Format::Fasta, std::move(exported)).bytes;
  return {bytes.begin(), bytes.end()};
}

RestoredRescue identityOf(const std::string& path, const struct stat& info) {
  return {path, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
          static_cast<int64_t>(info.st_size),
          static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool sameIdentity(const RestoredRescue& a, const RestoredRescue& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified == b.modified;
}

}  // namespace

std::optional<std::string> writeRescueFile(const std::vector<uint8_t>& image,
                                           const std::string& directory, std::time_t when,
                                           unsigned mode, std::string_view extension) {
  if (directory.empty()) return std::nullopt;
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem =
      (std::filesystem::path(directory) / (std::string(Prefix) + stamp)).string();
  // The file takes its name only once it is whole and on the disk: a rescue cut short (the machine
  // going down with the terminal) leaves no file that looks like a rescue.
  std::string side;
  UniqueFd file(createSideFile(stem + std::string(extension), O_WRONLY, mode & 0666, side));
  if (!file.valid()) return std::nullopt;
  bool whole = writeAll(file.get(), image.data(), image.size(), 0) && ::fsync(file.get()) == 0;
  whole = file.close() && whole;
  for (int number = 1; whole && number <= 100; ++number) {
    const std::string path =
        stem + (number == 1 ? "" : "-" + std::to_string(number)) + std::string(extension);
    if (moveToNewName(side, path)) {
      (void)syncDirectoryOf(path);
      return path;
    }
    if (errno != EEXIST) break;
  }
  ::unlink(side.c_str());
  return std::nullopt;
}

Rescue rescueWorkspace(const Editor& editor) {
  Rescue rescue;
  try {
    SequenceRecord before;
    const std::vector<const SequenceRecord*> records = rescuedRecords(editor, before);
    std::vector<uint8_t> image = workspaceImage(records);
    if (editor.keptWorkspacePending || editor.keptWorkspace.empty() ||
        image == editor.keptWorkspace)
      return rescue;
    rescue.needed = true;
    const bool fits = fitsSaveFile(records);
    if (!fits) image = fastaImage(records);
    const std::string_view extension = fits ? SaveRescueExtension : FastaRescueExtension;
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> directories = {editor.startDirectory};
    directories.insert(directories.end(), editor.homeDirectories.begin(),
                       editor.homeDirectories.end());
    for (const std::string& directory : directories) {
      if (const auto path =
              writeRescueFile(image, directory, now, editor.workspaceFileMode, extension)) {
        rescue.path = *path;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    rescue.needed = true;  // whether it had changed is not known: it is told as not kept
  }
  return rescue;
}

std::string rescueReport(const Rescue& rescue) {
  if (!rescue.needed) return {};
  if (rescue.path.empty()) return "koru: your workspace had changed and could not be rescued\n";
  const std::string opener =
      isFastaRescue(rescue.path) ? "koru w with its name opens it" : "RESTORE brings it back";
  return "koru: your workspace is rescued in " + printable(rescue.path) + "; " + opener + "\n";
}

bool isFastaRescue(const std::string& name) {
  return name.ends_with(FastaRescueExtension);
}

std::vector<std::string> rescueFilesIn(const std::string& directory) {
  namespace fs = std::filesystem;
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code statError;
    if (!isRescueName(name) || !it->is_regular_file(statError)) continue;
    const fs::file_time_type time = it->last_write_time(statError);
    if (!statError) found.emplace_back(time, name);
  }
  std::sort(found.begin(), found.end(), std::greater<>());
  std::vector<std::string> names;
  for (const auto& [time, name] : found) names.push_back(name);
  return names;
}

std::vector<std::string> rescueFilesToName(const std::string& startDirectory,
                                           const std::vector<std::string>& homes) {
  std::vector<std::string> files = rescueFilesIn(startDirectory);
  std::vector<std::string> looked = {startDirectory};
  for (const std::string& home : homes) {
    std::error_code error;
    if (std::any_of(looked.begin(), looked.end(), [&](const std::string& seen) {
          return std::filesystem::equivalent(seen, home, error);
        }))
      continue;
    looked.push_back(home);
    for (const std::string& name : rescueFilesIn(home))
      files.push_back((std::filesystem::path(home) / name).string());
  }
  return files;
}

std::vector<std::string> homeDirectories() {
  std::vector<std::string> homes;
  if (const char* home = std::getenv("HOME"); home && *home) homes.push_back(home);
  if (const passwd* user = getpwuid(getuid());
      user && user->pw_dir && *user->pw_dir && (homes.empty() || homes.front() != user->pw_dir))
    homes.push_back(user->pw_dir);
  return homes;
}

void rememberRestoredRescue(Editor& editor, const std::string& path) {
  struct stat info {};
  if (!isRescueName(std::filesystem::path(path).filename().string()) ||
      stat(path.c_str(), &info) != 0)
    return;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  editor.restoredRescues.push_back(
      identityOf(error ? path : full.lexically_normal().string(), info));
}

std::vector<std::string> removeSavedRescues(Editor& editor, const std::string& saved,
                                            KeptRescues kept) {
  std::vector<std::string> removed;
  struct stat savedInfo {};
  const bool savedKnown = stat(saved.c_str(), &savedInfo) == 0;
  for (const RestoredRescue& rescue : std::exchange(editor.restoredRescues, {})) {
    if (kept == KeptRescues::FastaOnly && !isFastaRescue(rescue.path)) {
      editor.restoredRescues.push_back(rescue);  // the alignment lacks some of what it holds
      continue;
    }
    struct stat now {};
    if (stat(rescue.path.c_str(), &now) != 0 || !sameIdentity(identityOf(rescue.path, now), rescue))
      continue;  // not the file that was read any more
    if (savedKnown && savedInfo.st_dev == now.st_dev && savedInfo.st_ino == now.st_ino) {
      editor.restoredRescues.push_back(rescue);  // saved over itself: it stays, and is still one
      continue;
    }
    if (::unlink(rescue.path.c_str()) == 0)
      removed.push_back(std::filesystem::path(rescue.path).filename().string());
  }
  return removed;
}

std::string rescuesRemovedLine(std::string_view done, const std::vector<std::string>& removed) {
  if (removed.size() == 1)
    return std::string(done) + "; the rescue " + shownFileName(removed.front()) + " is removed";
  return std::string(done) + "; the " + std::to_string(removed.size()) + " rescues are removed";
}

}  // namespace koru
