// Feeds any bytes to the alignment readers, by content and as each format (PIR too, which is read
// only): none may crash or keep more than the limits. Whatever one reads, every writer writes, and
// its reader reads back: the same names and residues when the writer reported no change, and the
// same file written again when it did.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "alignment/alignment.h"
#include "alignment/format_table.h"

namespace {

using namespace koru::alignment;

const std::vector<Format> Formats = writtenFormats();

void check(bool holds) {
  if (!holds) __builtin_trap();
}

void checkLimits(const ReadResult& result, const Limits& limits) {
  if (!result.ok) {
    check(result.records.empty() && !result.error.empty());
    return;
  }
  check(!result.records.empty() && result.records.size() <= limits.records);
  check(result.recordsInFile >= result.records.size());
  for (const auto& record : result.records) {
    // Characters of at most four bytes.
    check(record.name.size() <= 4 * limits.nameLength);
    check(record.residues.size() <= limits.residues);
    check(record.fullLength >= record.residues.size());
  }
}

bool sameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].residues != b[i].residues) return false;
  return true;
}

void checkWrittenBack(const std::vector<Record>& records) {
  for (const Format format : Formats) {
    const WriteResult written = writeAlignment(format, records);
    check(detectFormat(written.bytes) == format);
    const ReadResult back = readAlignment(written.bytes, format);
    check(back.ok);
    check(back.recordsInFile == records.size());
    if (written.changes.empty())
      check(sameRecords(back.records, records));
    else
      check(writeAlignment(format, back.records).bytes == written.bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Limits limits{.records = 4, .residues = 300, .nameLength = 64};
  const ReadResult detected = readAlignment(bytes, limits);
  checkLimits(detected, limits);
  if (detected.ok) {
    check(detectFormat(bytes) == detected.format);
    checkWrittenBack(detected.records);
  }
  for (const FormatRow& row : formatTable())
    checkLimits(readAlignment(bytes, row.format, limits), limits);
  return 0;
}
