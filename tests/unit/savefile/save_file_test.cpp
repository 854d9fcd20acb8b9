/*
 * Checks the SAVE format in both directions: records are encoded into memory, compared byte by
 * byte or decoded again, and damaged files must give the right error. A file is a 3-byte header,
 * the magic and a 16-bit count, followed by the records. Each record takes 82 bytes plus its
 * length, and that length includes the end marker. Most tests go through `encode` and `decode`;
 * the bad files are made by patching single bytes of a good one, so the offsets used here depend
 * on that layout.
 */
#include "savefile/save_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "savefile/real6.h"
#include "tests/unit/savefile/save_files.h"

namespace koru {
namespace {

using test::sequenceOf;

// The pointers refer into `records`, which stays unchanged during the call. Each encoding also
// checks that the size computed beforehand matches the bytes written.
std::vector<uint8_t> encode(const std::vector<SequenceRecord>& records) {
  std::vector<const SequenceRecord*> pointers;
  for (const auto& record : records) pointers.push_back(&record);
  MemorySink sink;
  EXPECT_TRUE(writeSaveFile(sink, pointers));
  EXPECT_EQ(sink.bytes.size(), saveFileSize(pointers));
  return sink.bytes;
}

// The records come back through the parameter even on an error, so a test can see how many were
// delivered before it.
SaveFileError decode(const std::vector<uint8_t>& bytes, std::vector<SequenceRecord>& records) {
  MemorySource source(bytes);
  return readSaveFile(source, records);
}

// The residues are compared as a whole, including what follows the end marker, so reading must
// restore the fill as well. The reals are compared exactly, so they must be values that the 6-byte
// format can hold.
void expectSameRecord(const SequenceRecord& a, const SequenceRecord& b) {
  EXPECT_EQ(a.length, b.length);
  EXPECT_EQ(a.residues, b.residues);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.runningNumber, b.runningNumber);
  EXPECT_EQ(a.startNumber, b.startNumber);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.numberingOff, b.numberingOff);
  EXPECT_EQ(a.reversed, b.reversed);
}

// An empty sequence still has length 1, for its end marker. The sum is 3 for the header, 2 for the
// length, 1 residue byte, 65 for the name, 12 for the two reals and 3 single bytes: 86.
TEST(SaveFile, OneEmptySequenceIsTheEightySixByteFile) {
  std::vector<uint8_t> expected{0xFD, 0x01, 0x00,          // magic, count 1
                                0x01, 0x00,                // length 1
                                0x01,                      // the end marker
                                0x01, ' '};                // name " "
  expected.insert(expected.end(), 63, 0x00);               // unused name bytes
  expected.insert(expected.end(), {0, 0, 0, 0, 0, 0});     // runningNumber 0.0
  expected.insert(expected.end(), {0x81, 0, 0, 0, 0, 0});  // startNumber 1.0
  expected.insert(expected.end(), {'N', 0, 0});            // type, numberingOff, reversed
  ASSERT_EQ(expected.size(), 86u);
  EXPECT_EQ(encode({SequenceRecord()}), expected);

  std::vector<SequenceRecord> back;
  ASSERT_EQ(decode(expected, back), SaveFileError::None);
  ASSERT_EQ(back.size(), 1u);
  expectSameRecord(back[0], SequenceRecord());
}

TEST(SaveFile, TwentyOneFullSequencesRoundTripFieldForField) {
  std::mt19937 random(21);
  std::vector<SequenceRecord> records(MaxSequences);
  for (int i = 0; i < MaxSequences; ++i) {
    SequenceRecord& record = records[static_cast<std::size_t>(i)];
    setLength(record, MaxLength + 1);
    for (int p = 1; p <= MaxLength; ++p)
      record.residues[p] = static_cast<uint8_t>("ACGT -=.\xDE"[random() % 9]);
    record.name =
        std::string(static_cast<std::size_t>(i % 3 == 0 ? 64 : i), static_cast<char>('a' + i));
    // -0.1 has no exact 6-byte form; unrounded, the value read back would differ from the one
    // saved.
    record.runningNumber = roundToReal6(-0.1 * i);
    record.startNumber = roundToReal6(1000.5 - 77 * i);
    record.type = static_cast<uint8_t>("NPTA"[i % 4]);
    record.numberingOff = i % 2 == 1;
    record.reversed = i % 3 == 1;
  }
  const auto bytes = encode(records);
  // 3 + 21 * (82 + 18001) = 379746.
  EXPECT_EQ(bytes.size(), 379746u);
  std::vector<SequenceRecord> back;
  ASSERT_EQ(decode(bytes, back), SaveFileError::None);
  ASSERT_EQ(back.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) expectSameRecord(back[i], records[i]);
  EXPECT_EQ(encode(back), bytes);
}

TEST(SaveFile, SizeOfTwentyOneFullSequencesDoesNotOverflow) {
  SequenceRecord full;
  setLength(full, MaxLength + 1);
  // All pointers name the same record, as only the size is asked for. The sum is far beyond 65535,
  // so 16-bit arithmetic would wrap.
  std::vector<const SequenceRecord*> records(MaxSequences, &full);
  EXPECT_EQ(saveFileSize(records), 3u + 21u * 18083u);
}

TEST(SaveFile, FieldsAreWrittenInOrderAndWidth) {
  SequenceRecord record = sequenceOf("AC-G", "alpha", 'P');
  record.runningNumber = 2.0;
  record.startNumber = -1.0;
  record.numberingOff = true;
  const auto bytes = encode({record});
  ASSERT_EQ(bytes.size(), 3u + 82u + 5u);
  // Four residues and the end marker make a length of 5, stored low byte first. The residues then
  // fill offsets 5 to 9 and the name's length byte stands at 10.
  EXPECT_EQ(bytes[3], 5);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 10), "AC-G\x01");
  EXPECT_EQ(bytes[10], 5);
  EXPECT_EQ(std::string(bytes.begin() + 11, bytes.begin() + 16), "alpha");
  // The name takes its length byte and 64 characters however short it is, so the reals start at
  // 75.
  const std::size_t reals = 10 + 65;
  EXPECT_EQ(bytes[reals], 0x82);
  EXPECT_EQ(bytes[reals + 6], 0x81);
  // The sign is the top bit of a real's last byte, here that of -1.0 at offset 86.
  EXPECT_EQ(bytes[reals + 11], 0x80);
  EXPECT_EQ(bytes[reals + 12], 'P');
  EXPECT_EQ(bytes[reals + 13], 1);
  EXPECT_EQ(bytes[reals + 14], 0);
}

TEST(SaveFile, ANameLongerThanSixtyFourIsCut) {
  const auto bytes = encode({sequenceOf("A", std::string(70, 'x'))});
  // Offset 7 is the name's length byte: 3 header bytes, 2 of length, then "A" and its end marker.
  EXPECT_EQ(bytes[7], 64);
  std::vector<SequenceRecord> back;
  ASSERT_EQ(decode(bytes, back), SaveFileError::None);
  EXPECT_EQ(back[0].name, std::string(64, 'x'));
}

TEST(SaveFile, ANameLengthByteAboveSixtyFourGivesSixtyFourCharacters) {
  auto bytes = encode({sequenceOf("A", std::string(64, 'y'))});
  // The field holds only 64 characters; taking 200 at its word would run into the reals and beyond
  // the record.
  bytes[7] = 200;
  std::vector<SequenceRecord> back;
  ASSERT_EQ(decode(bytes, back), SaveFileError::None);
  EXPECT_EQ(back[0].name, std::string(64, 'y'));
}

TEST(SaveFile, BytesAfterTheLastRecordAreIgnored) {
  auto bytes = encode({sequenceOf("ACGT"), sequenceOf("GG", "b")});
  // The count in the header decides where reading ends, so even another magic byte after the
  // records does not matter.
  bytes.insert(bytes.end(), {1, 2, 3, 0xFD});
  std::vector<SequenceRecord> back;
  ASSERT_EQ(decode(bytes, back), SaveFileError::None);
  ASSERT_EQ(back.size(), 2u);
  expectSameRecord(back[1], sequenceOf("GG", "b"));
}

TEST(SaveFile, TheEndMarkerStandsAtTheLengthWhateverTheFileHolds) {
  auto bytes = encode({sequenceOf("ACGT")});
  bytes[5 + 4] = 'Z';  // the file's byte at position `length`
  std::vector<SequenceRecord> back;
  ASSERT_EQ(decode(bytes, back), SaveFileError::None);
  EXPECT_EQ(residueAt(back[0], 5), EndMarker);
  EXPECT_EQ(residueAt(back[0], 6), FillResidue);
  EXPECT_EQ(residueAt(back[0], ResidueCapacity), FillResidue);
}

TEST(SaveFile, ALengthOfEighteenThousandFiveHundredIsRead) {
  SequenceRecord record;
  // The largest length accepted: the end marker then takes the last position, and 18501 is refused
  // below.
  setLength(record, ResidueCapacity);
  std::vector<SequenceRecord> back;
  ASSERT_EQ(decode(encode({record}), back), SaveFileError::None);
  EXPECT_EQ(back[0].length, ResidueCapacity);
}

struct BadFile {
  const char* what;
  std::vector<uint8_t> bytes;
  SaveFileError error;
};

// Only the two length bytes change; the residues and the file size stay, so a larger length makes
// the record run past the end. A negative length is stored in two's complement: -5 becomes FB FF.
std::vector<uint8_t> withLength(int length) {
  auto bytes = encode({sequenceOf("ACGT")});
  bytes[3] = static_cast<uint8_t>(length & 0xFF);
  bytes[4] = static_cast<uint8_t>((length >> 8) & 0xFF);
  return bytes;
}

std::vector<uint8_t> withCount(int count) {
  auto bytes = encode({sequenceOf("ACGT")});
  bytes[1] = static_cast<uint8_t>(count & 0xFF);
  bytes[2] = static_cast<uint8_t>((count >> 8) & 0xFF);
  return bytes;
}

TEST(SaveFile, BadFilesGiveTheirErrorKind) {
  const BadFile cases[] = {
      {"empty", {}, SaveFileError::Empty},
      {"not a save file", {'>', 'A', 'C'}, SaveFileError::NotSaveFile},
      {"the magic alone", {0xFD}, SaveFileError::HeaderCut},
      {"half a count", {0xFD, 0x01}, SaveFileError::HeaderCut},
      {"count 0", withCount(0), SaveFileError::NoSequences},
      {"count -1", withCount(-1), SaveFileError::NoSequences},
      {"count 22", withCount(22), SaveFileError::TooManySequences},
      {"count 32767", withCount(32767), SaveFileError::TooManySequences},
      {"count 2 with one record", withCount(2), SaveFileError::RecordCut},
      {"length 0", withLength(0), SaveFileError::LengthOutOfRange},
      {"length -5", withLength(-5), SaveFileError::LengthOutOfRange},
      {"length 18501", withLength(18501), SaveFileError::LengthOutOfRange},
      {"length 18500 with few bytes", withLength(18500), SaveFileError::RecordCut},
      {"length 6 for 5 bytes", withLength(6), SaveFileError::RecordCut},
  };
  for (const auto& c : cases) {
    std::vector<SequenceRecord> back;
    EXPECT_EQ(decode(c.bytes, back), c.error) << c.what;
    EXPECT_FALSE(describe(c.error).empty());
  }
}

TEST(SaveFile, EveryCutOfAGoodFileIsAnErrorNeverACrash) {
  const auto bytes = encode({sequenceOf("ACGTACGT", "first"), sequenceOf("", "second", 'P')});
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    std::vector<SequenceRecord> back;
    const SaveFileError error = decode(cut, back);
    EXPECT_NE(error, SaveFileError::None) << size;
    // A cut behind the first record may still deliver that one, but the second is never handed
    // over incomplete.
    EXPECT_LT(back.size(), 2u);
  }
}

TEST(SaveFile, ReadingStepByStepReportsTheCountOutOfRange) {
  const auto bytes = withCount(30);
  MemorySource source(bytes);
  ASSERT_EQ(readSaveMagic(source), SaveFileError::None);
  int count = 0;
  // The count follows the magic, so the magic must be read first. The count is stored even when it
  // is refused, which lets a caller report it.
  EXPECT_EQ(readSaveCount(source, count), SaveFileError::TooManySequences);
  EXPECT_EQ(count, 30);
}

TEST(SaveFile, AFailingSinkStopsTheWrite) {
  struct FailingSink : ByteSink {
    int writesLeft;
    explicit FailingSink(int writes) : writesLeft(writes) {}
    // Accepts the given number of calls and refuses those after it.
    bool write(std::span<const uint8_t>) override { return writesLeft-- > 0; }
  };
  const SequenceRecord a = sequenceOf("AC"), b = sequenceOf("GT");
  const std::vector<const SequenceRecord*> records{&a, &b};
  for (int writes = 0; writes < 3; ++writes) {
    FailingSink sink(writes);
    EXPECT_FALSE(writeSaveFile(sink, records)) << writes;
  }
  // Two records take exactly three writes, since two are too few and three are enough. Splitting
  // the output into more calls would break this test.
  FailingSink enough(3);
  EXPECT_TRUE(writeSaveFile(enough, records));
}

}  // namespace
}  // namespace koru
