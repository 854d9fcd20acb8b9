#pragma once
// Save files for tests, written by the save-file writer. A sequence is a SequenceRecord, or for
// short its name, type letter and residues.

#include <string>
#include <string_view>
#include <vector>

#include "savefile/replacement_file.h"
#include "savefile/save_file.h"

namespace koru::test {

inline SequenceRecord sequenceOf(std::string_view residues, std::string name = " ",
                                 uint8_t type = 'N') {
  SequenceRecord record;
  setLength(record, static_cast<int>(residues.size()) + 1);
  for (std::size_t i = 0; i < residues.size(); ++i)
    record.residues[i + 1] = static_cast<uint8_t>(residues[i]);
  record.name = std::move(name);
  record.type = type;
  return record;
}

struct SavedSequence {
  std::string name;
  char type = 'N';
  std::string residues;
};

// The bytes of a save file of these sequences, as SAVE writes them.
inline std::vector<uint8_t> saveFileOf(const std::vector<SequenceRecord>& records) {
  std::vector<const SequenceRecord*> pointers;
  for (const auto& record : records) pointers.push_back(&record);
  MemorySink sink;
  (void)writeSaveFile(sink, pointers);
  return sink.bytes;
}

inline std::vector<uint8_t> saveFileOf(const std::vector<SavedSequence>& sequences) {
  std::vector<SequenceRecord> records;
  for (const auto& s : sequences)
    records.push_back(sequenceOf(s.residues, s.name, static_cast<uint8_t>(s.type)));
  return saveFileOf(records);
}

inline bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  ReplacementFile file;
  return file.open(path) && file.write(bytes) && file.commit();
}

inline bool writeSaveFile(const std::string& path, const std::vector<SavedSequence>& sequences) {
  return writeBytes(path, saveFileOf(sequences));
}

// `count` residues cycling through `pattern`.
inline std::string residuesOf(std::size_t count, const std::string& pattern = "ACGT") {
  std::string residues;
  for (std::size_t i = 0; i < count; ++i) residues.push_back(pattern[i % pattern.size()]);
  return residues;
}

}  // namespace koru::test
