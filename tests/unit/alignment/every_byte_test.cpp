// The readers and writers test the bytes of a line many at a time. Every byte, at the start, the
// middle and the end of lines short and long, is told as it is told alone: text or not, blank,
// gap, a letter of either alphabet.
#include <gtest/gtest.h>

#include <string>

#include "alignment/alignment.h"
#include "alignment/sequence_records.h"
#include "alignment/text.h"

namespace koru::alignment {
namespace {

bool isControl(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
         byte == 0x7F;
}

// `length` residues of A with `byte` at `place`.
std::string lineWith(std::size_t length, std::size_t place, char byte) {
  std::string line(length, 'A');
  line[place] = byte;
  return line;
}

template <class Check>
void forEveryByteAndPlace(Check check) {
  for (const std::size_t length : {1, 15, 16, 17, 40, 300})
    for (const std::size_t place : {std::size_t{0}, length / 2, length - 1})
      for (int byte = 0; byte < 256; ++byte)
        check(lineWith(length, place, static_cast<char>(byte)));
}

TEST(EveryByte, AFastaLineIsTextWithoutItsBlanksAndWithItsGapsAsDashes) {
  forEveryByteAndPlace([](const std::string& line) {
    if (line.front() == '>') return;  // a new record
    const ReadResult result = readAlignment(">a\n" + line + "\n", Format::Fasta);
    bool text = true;
    std::string residues;
    for (const char c : line) {
      text = text && !isControl(static_cast<unsigned char>(c));
      if (!isBlank(c)) residues.push_back(c == '.' ? '-' : c);
    }
    ASSERT_EQ(result.ok, text) << line;
    if (text) {
      EXPECT_EQ(result.records.at(0).residues, residues) << line;
    }
  });
}

TEST(EveryByte, ALetterOfNoNucleotideMakesAProtein) {
  forEveryByteAndPlace([](const std::string& residues) {
    bool other = false;
    for (const char c : residues) other = other || (isLetter(c) && !isNucleotideCode(c));
    EXPECT_EQ(importRecord({"s", residues, residues.size()}).type, other ? 'P' : 'N') << residues;
  });
}

TEST(EveryByte, AWriterReplacesWhatItsFormatCannotHold) {
  forEveryByteAndPlace([](const std::string& residues) {
    std::string expected;
    for (const char c : residues) {
      const auto byte = static_cast<unsigned char>(c);
      expected.push_back(c == '.' ? '-' : byte <= ' ' || byte == 0x7F || c == '>' ? 'X' : c);
    }
    const WriteResult written = writeAlignment(Format::Fasta, {{"s", residues, residues.size()}});
    std::string back;
    for (const char c : written.bytes.substr(written.bytes.find('\n') + 1))
      if (c != '\n') back.push_back(c);
    EXPECT_EQ(back, expected) << residues;
  });
}

}  // namespace
}  // namespace koru::alignment
