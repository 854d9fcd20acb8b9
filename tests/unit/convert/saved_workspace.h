/*
 * Turns short sequence descriptions into the bytes of a save file, in memory or on disk. Each
 * description becomes a record, pointers to the records go to the save-file writer, and a memory
 * sink collects the output. The overload that takes a path passes those bytes on to a file.
 */
#pragma once
// Save files for converter tests, written by the save-file writer: a sequence is its name, type
// letter and residues.

#include <string>
#include <vector>

#include "savefile/replacement_file.h"
#include "savefile/save_file.h"

namespace koru::test {

struct SavedSequence {
  std::string name;
  char type = 'N';
  std::string residues;
};

inline SequenceRecord recordOf(const SavedSequence& sequence) {
  SequenceRecord record;
  // Residues start at index 1, so the length set below is one more than their number: "ACG" fills
  // 1 to 3 and sets 4.
  for (std::size_t i = 0; i < sequence.residues.size(); ++i)
    record.residues[i + 1] = static_cast<uint8_t>(sequence.residues[i]);
  setLength(record, static_cast<int>(sequence.residues.size()) + 1);
  record.name = sequence.name;
  record.type = static_cast<uint8_t>(sequence.type);
  return record;
}

inline std::vector<uint8_t> saveFileBytes(const std::vector<SavedSequence>& sequences) {
  std::vector<SequenceRecord> records;
  for (const auto& sequence : sequences) records.push_back(recordOf(sequence));
  std::vector<const SequenceRecord*> pointers;
  // Pointers are taken only after the vector has stopped growing, because a reallocation would
  // leave them dangling.
  for (const auto& record : records) pointers.push_back(&record);
  MemorySink sink;
  (void)writeSaveFile(sink, pointers);
  return sink.bytes;
}

inline bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  ReplacementFile file;
  // A failed step ends the chain, so nothing is committed after a failed write.
  return file.open(path) && file.write(bytes) && file.commit();
}

inline bool writeSaveFile(const std::string& path, const std::vector<SavedSequence>& sequences) {
  return writeBytes(path, saveFileBytes(sequences));
}

// `count` residues cycling through `pattern`.
inline std::string residuesOf(std::size_t count, const std::string& pattern = "ACGT") {
  std::string residues;
  for (std::size_t i = 0; i < count; ++i) residues.push_back(pattern[i % pattern.size()]);
  return residues;
}

}  // namespace koru::test
