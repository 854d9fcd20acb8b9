// A writer that hands its file over a piece at a time writes the same bytes as one that gathers it
// whole, and never holds much more than a piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "alignment/format_table.h"

namespace koru::alignment {
namespace {

struct Pieces : WrittenBytes {
  std::string file;
  std::size_t count = 0;
  std::size_t largest = 0;
  void take(std::string_view piece) override {
    file.append(piece);
    ++count;
    largest = std::max(largest, piece.size());
  }
};

TEST(WrittenPieces, EveryFormatWritesTheSameFileInPieces) {
  std::vector<Record> records;
  for (int i = 1; i <= 40; ++i) {
    std::string residues;
    for (int p = 0; p < 100000; ++p) residues.push_back("ACGT-acgt"[(p * 7 + i) % 9]);
    records.push_back({"sequence " + std::to_string(i), residues, residues.size()});
  }
  for (const Format format : writtenFormats()) {
    const WriteResult whole = writeAlignment(format, records);
    Pieces pieces;
    const WriteResult handed = writeAlignment(format, records, &pieces);
    EXPECT_EQ(handed.bytes, "") << formatWord(format);
    EXPECT_EQ(handed.changes, whole.changes) << formatWord(format);
    EXPECT_TRUE(pieces.file == whole.bytes) << formatWord(format);
    EXPECT_GT(pieces.count, 2u) << formatWord(format);
    EXPECT_LT(pieces.largest, whole.bytes.size() / 2) << formatWord(format);
  }
}

}  // namespace
}  // namespace koru::alignment
