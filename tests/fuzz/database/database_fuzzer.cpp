// Fuzzes the index and data readers and packing. The input is one byte choosing the starting
// position, two bytes giving the length of the data file, the data file, and the index.
//
// Besides running clean under the sanitizers, every sequence readable before a pack must read
// the same after it, and a pack that does not complete must leave both files as they were.

#include <fcntl.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/database_packing.h"
#include "database/index_line.h"
#include "database/index_reader.h"
#include "database/sequence_data.h"
#include "platform/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace koru;

constexpr std::size_t MaxNames = 16;
constexpr uint64_t MaxFetch = 18000;

// The files of one input, in a directory of their own that goes at exit.
std::string directory() {
  static const test::TempDir scratch("koru-fuzz");
  return scratch.directory();
}

struct Fetched {
  bool entryFound = false;
  bool entryValid = false;
  DataFault fault = DataFault::None;
  std::string residues;
  bool operator==(const Fetched&) const = default;
};

// What GET fetches for `name` from `first` on (at most MaxFetch residues).
Fetched fetch(const DatabasePaths& paths, const std::string& name, uint64_t first) {
  Fetched fetched;
  IndexReader index(paths.index);
  const UniqueFd data(::open(paths.data.c_str(), O_RDONLY));
  std::string_view line;
  if (!findEntry(index, name, line)) return fetched;
  fetched.entryFound = true;
  const auto entry = parseEntry(line);
  if (!entry) return fetched;
  fetched.entryValid = true;
  if (first > entry->length) return fetched;
  const uint64_t count = std::min(entry->length - first + 1, MaxFetch);
  fetched.residues.assign(count, '?');
  fetched.fault = readSequenceData(index, data.get(), *entry, first,
                                   {reinterpret_cast<uint8_t*>(fetched.residues.data()), count});
  return fetched;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 3) return 0;
  const uint64_t first = 1 + input[0] % 16;
  const std::size_t dataSize = std::min<std::size_t>(input[1] | (input[2] << 8), size - 3);
  const std::string data(reinterpret_cast<const char*>(input + 3), dataSize);
  const std::string index(reinterpret_cast<const char*>(input + 3 + dataSize), size - 3 - dataSize);

  const DatabasePaths paths{directory() + "/db.sqn", directory() + "/db.sin"};
  std::ofstream(paths.data, std::ios::binary | std::ios::trunc) << data;
  std::ofstream(paths.index, std::ios::binary | std::ios::trunc) << index;

  std::map<std::string, Fetched> before;
  {
    IndexReader reader(paths.index);
    std::string_view line;
    while (reader.next(line) && before.size() < MaxNames) {
      if (classifyLine(line) != IndexLineKind::Entry || line.empty()) continue;
      const auto words = splitWords(line);
      if (!words.empty() && static_cast<uint8_t>(line[0]) != ' ')
        before.emplace(std::string(words[0]), Fetched{});
    }
  }
  for (auto& [name, fetched] : before) fetched = fetch(paths, name, first);
  scanIndex(paths.index, before.empty() ? "x" : before.begin()->first, true);

  const PackOutcome outcome = packDatabaseFiles(paths);
  if (outcome != PackOutcome::Packed) {
    if (test::fileBytes(paths.index) != index || test::fileBytes(paths.data) != data) abort();
  } else {
    for (const auto& [name, fetched] : before)
      if (fetched.entryValid && fetched.fault == DataFault::None &&
          !(fetch(paths, name, first) == fetched))
        abort();
  }
  if (std::distance(std::filesystem::directory_iterator(directory()), {}) != 2) abort();
  return 0;
}
