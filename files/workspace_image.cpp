#include "files/workspace_image.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "savefile/save_file.h"

namespace koru {

namespace {

// A 128-bit digest of bytes, eight at a time: two lanes that mix each word differently.
class Digest {
 public:
  void add(const uint8_t* bytes, std::size_t size) {
    for (; size >= 8; bytes += 8, size -= 8) {
      uint64_t word = 0;
      std::memcpy(&word, bytes, 8);
      mix(word);
    }
    uint64_t last = size;  // the tail and its length, so that no two byte runs run together
    for (std::size_t i = 0; i < size; ++i) last |= uint64_t{bytes[i]} << (8 * (i + 1));
    mix(last);
  }
  void add(std::size_t value) { mix(value); }
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out(1, 0);  // the first byte is no save file's
    for (const uint64_t lane : {first_, second_})
      for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<uint8_t>(lane >> shift));
    return out;
  }

 private:
  void mix(uint64_t word) {
    first_ = std::rotl((first_ ^ word) * 0x9E3779B97F4A7C15ULL, 29);
    second_ = std::rotl(second_ + word * 0xC2B2AE3D27D4EB4FULL, 31) * 0x165667B19E3779F9ULL;
  }
  uint64_t first_ = 0x243F6A8885A308D3ULL, second_ = 0x13198A2E03707344ULL;
};

// Every field of every record, digested: a workspace that no save file holds may be far larger
// than one, and is kept in 17 bytes, not in a copy.
std::vector<uint8_t> wideImage(std::span<const SequenceRecord* const> records) {
  Digest digest;
  digest.add(records.size());
  for (const SequenceRecord* record : records) {
    digest.add(static_cast<std::size_t>(record->length));
    digest.add(record->residues.data() + 1, record->residues.size() - 1);
    digest.add(reinterpret_cast<const uint8_t*>(record->name.data()), record->name.size());
    for (const double value : {record->runningNumber, record->startNumber})
      digest.add(std::bit_cast<std::size_t>(value));
    digest.add(std::size_t{record->type} | std::size_t{record->numberingOff} << 8 |
               std::size_t{record->reversed} << 16);
  }
  return digest.bytes();
}

}  // namespace

std::vector<const SequenceRecord*> recordsOf(const SequenceTable& table) {
  std::vector<const SequenceRecord*> records;
  for (int slot = 1; slot <= table.count; ++slot) records.push_back(&table[slot]);
  return records;
}

bool fitsSaveFile(std::span<const SequenceRecord* const> records) {
  return records.size() <= static_cast<std::size_t>(MaxSequences) &&
         std::all_of(records.begin(), records.end(),
                     [](const SequenceRecord* record) { return record->length <= MaxLength + 1; });
}

bool limitsOfASaveFile(const WorkspaceLimits& limits) {
  return limits.sequences <= MaxSequences && limits.length <= MaxLength;
}

std::vector<uint8_t> workspaceImage(std::span<const SequenceRecord* const> records) {
  if (!fitsSaveFile(records)) return wideImage(records);
  MemorySink sink;
  (void)writeSaveFile(sink, records);  // memory takes every byte
  return std::move(sink.bytes);
}

std::vector<uint8_t> workspaceImage(const Editor& editor) {
  return workspaceImage(recordsOf(editor.table));
}

void markWorkspaceKept(Editor& editor) {
  editor.keptWorkspace = workspaceImage(editor);
  editor.keptWorkspacePending = false;
}

void markWorkspaceKeptBeforeTheFirstKey(Editor& editor) {
  editor.keptWorkspacePending = true;
}

void takeKeptWorkspace(Editor& editor) {
  if (editor.keptWorkspacePending) markWorkspaceKept(editor);
}

bool workspaceChanged(const Editor& editor) {
  if (editor.keptWorkspacePending) return false;  // no key has changed it yet
  return !editor.keptWorkspace.empty() && workspaceImage(editor) != editor.keptWorkspace;
}

void takeFileMode(Editor& editor, const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) editor.workspaceFileMode = info.st_mode & 0666;
}

void addFileMode(Editor& editor, const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) editor.workspaceFileMode &= info.st_mode & 0666;
}

}  // namespace koru
