#include "database/sequence_data.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/index_reader.h"
#include "tests/unit/database/database_fixture.h"

namespace koru {
namespace {

using test::bytesOf;
using test::DatabaseFixture;

struct Read {
  DataFault fault;
  std::string residues;
};

// Finds the entry of `name` as GET does and reads `count` residues from `first`.
Read readEntry(const DatabaseFixture& db, const std::string& name, uint64_t first,
               std::size_t count) {
  IndexReader index(db.paths().index);
  const UniqueFd data(::open(db.paths().data.c_str(), O_RDONLY));
  std::string_view line;
  const auto entry = findEntry(index, name, line) ? parseEntry(line) : std::nullopt;
  EXPECT_TRUE(entry) << name;
  if (!entry) return {DataFault::Unreadable, {}};
  Read read{DataFault::None, std::string(count, '?')};
  read.fault = readSequenceData(index, data.get(), *entry, first,
                                {reinterpret_cast<uint8_t*>(read.residues.data()), count});
  return read;
}

TEST(SequenceData, PackedSequenceReadFromAnyStartingPosition) {
  DatabaseFixture db;
  db.write({}, "");
  const std::string residues = "NACGTRYACGTACGTTTGCAnnACGT-ACGTACGTAC";
  ASSERT_EQ(appendSequence(db.paths(), "S", bytesOf(residues), 'D').fault, WriteFault::None);
  for (uint64_t first = 1; first <= residues.size(); ++first) {
    const std::size_t count = residues.size() - first + 1;
    const Read read = readEntry(db, "S", first, count);
    EXPECT_EQ(read.fault, DataFault::None) << first;
    EXPECT_EQ(read.residues, residues.substr(first - 1)) << first;
  }
}

TEST(SequenceData, ReadingFromPosition18002StartsAtByte4500) {
  DatabaseFixture db;
  // 18,010 residues; the data byte 4,500 holds residues 18,001 to 18,004 as C G T A.
  std::string data(4500, '\0');
  data += static_cast<char>(0b01101100);
  data += static_cast<char>(0b11100100);  // T G C A
  data += static_cast<char>(0b01000000);  // C A
  db.write({"LONG 0 18010 D", "17000 N", "18001 X", "18003 Y", "18010 Z", "99999 Q", "x99 Q"},
           data);
  const Read read = readEntry(db, "LONG", 18002, 9);
  EXPECT_EQ(read.fault, DataFault::None);
  // 18,002 G, 18,003 the exception Y, 18,004 A, then T G C A C, and 18,010 the exception Z.
  EXPECT_EQ(read.residues, "GYATGCACZ");
}

TEST(SequenceData, UnpackedSequenceIsReadByteForByte) {
  DatabaseFixture db;
  db.write({"PROT 3 5 P", "2 X"}, "xxxMKVLA");
  // An exception line after an unpacked entry means nothing.
  EXPECT_EQ(readEntry(db, "PROT", 1, 5).residues, "MKVLA");
  EXPECT_EQ(readEntry(db, "PROT", 4, 2).residues, "LA");
}

TEST(SequenceData, DataBeyondTheEndOfTheDataFileIsTooShort) {
  DatabaseFixture db;
  db.write({"PAST 100 4 P", "LONG 0 40 P", "PACKED 0 41 D", "HUGE 4294967295 4294967295 D"},
           "MKVLAMKVLA");
  EXPECT_EQ(readEntry(db, "PAST", 1, 4).fault, DataFault::TooShort);
  EXPECT_EQ(readEntry(db, "LONG", 1, 40).fault, DataFault::TooShort);
  EXPECT_EQ(readEntry(db, "PACKED", 1, 41).fault, DataFault::TooShort);
  EXPECT_EQ(readEntry(db, "HUGE", 4294967295u, 1).fault, DataFault::TooShort);
  EXPECT_EQ(readEntry(db, "LONG", 1, 10).fault, DataFault::None);  // what is there can be read
}

}  // namespace
}  // namespace koru
