// Feeds any bytes to the save-file reader: it must never crash, every record it returns must keep
// the workspace's invariants, and what it read must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "savefile/save_file.h"

namespace {

using namespace koru;

void check(bool holds) {
  if (!holds) __builtin_trap();
}

void checkInvariants(const SequenceRecord& record) {
  check(record.length >= 1 && record.length <= ResidueCapacity);
  check(record.residues.size() == static_cast<std::size_t>(record.length) + 1);
  check(record.residues[static_cast<std::size_t>(record.length)] == EndMarker);
  check(record.name.size() <= MaxNameLength);
}

bool sameRecord(const SequenceRecord& a, const SequenceRecord& b) {
  return a.length == b.length && a.residues == b.residues && a.name == b.name &&
         a.runningNumber == b.runningNumber && a.startNumber == b.startNumber && a.type == b.type &&
         a.numberingOff == b.numberingOff && a.reversed == b.reversed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  MemorySource source({data, size});
  std::vector<SequenceRecord> records;
  const SaveFileError error = readSaveFile(source, records);
  for (const auto& record : records) checkInvariants(record);
  if (error != SaveFileError::None) return 0;
  check(!records.empty() && records.size() <= MaxSequences);

  std::vector<const SequenceRecord*> pointers;
  for (const auto& record : records) pointers.push_back(&record);
  MemorySink sink;
  check(writeSaveFile(sink, pointers));
  check(sink.bytes.size() == saveFileSize(pointers));
  check(sink.bytes.size() <= size);  // the input held at least as much

  MemorySource again(sink.bytes);
  std::vector<SequenceRecord> back;
  check(readSaveFile(again, back) == SaveFileError::None);
  check(back.size() == records.size());
  for (std::size_t i = 0; i < back.size(); ++i) check(sameRecord(back[i], records[i]));
  return 0;
}
