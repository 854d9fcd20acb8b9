#include "files/workspace_image.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>

#include "savefile/save_file.h"

namespace koru {

namespace {

void appendWord32(std::vector<uint8_t>& out, std::size_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Every field of every record, the counts and lengths in 32 bits; the first byte is no save
// file's.
std::vector<uint8_t> wideImage(std::span<const SequenceRecord* const> records) {
  std::size_t size = 5;
  for (const SequenceRecord* record : records)
    size += 4 + record->residues.size() + 4 + record->name.size() + 19;
  std::vector<uint8_t> out;
  out.reserve(size);
  out.push_back(0);
  appendWord32(out, records.size());
  for (const SequenceRecord* record : records) {
    appendWord32(out, static_cast<std::size_t>(record->length));
    out.insert(out.end(), record->residues.begin() + 1, record->residues.end());
    appendWord32(out, record->name.size());
    out.insert(out.end(), record->name.begin(), record->name.end());
    for (const double value : {record->runningNumber, record->startNumber}) {
      const auto bytes = std::bit_cast<std::array<uint8_t, sizeof value>>(value);
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
    out.insert(out.end(), {record->type, record->numberingOff, record->reversed});
  }
  return out;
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
}

bool workspaceChanged(const Editor& editor) {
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
