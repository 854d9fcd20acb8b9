/*
 * Checks how lines of a database index are told apart, split, parsed and formatted, using strings
 * in memory and no files. The first character decides between exception, deleted entry and entry,
 * and the later tests build on that: a name is looked up among entry lines only, and an entry's
 * state then gives its residue type and the bytes it takes in the data file. Parsing and
 * formatting are checked separately, with the same line forms on both sides. The last test covers
 * a separate store of named values, whose steps run in order on one DatabaseNames object.
 */
#include "database/index_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_names.h"

namespace koru {
namespace {

TEST(IndexLine, FirstCharacterTellsWhatALineIs) {
  EXPECT_EQ(classifyLine("9 N"), IndexLineKind::Exception);
  EXPECT_EQ(classifyLine("1 x"), IndexLineKind::Exception);
  EXPECT_EQ(classifyLine("0UMALB 0 10 D"), IndexLineKind::Deleted);
  EXPECT_EQ(classifyLine("HUMALB 0 10 D"), IndexLineKind::Entry);
  // Only the very first character counts: a leading blank is not a digit, so the line is an entry
  // whatever its first word is.
  EXPECT_EQ(classifyLine(" HUMALB 0 10 D"), IndexLineKind::Entry);
  EXPECT_EQ(classifyLine(""), IndexLineKind::Entry);
}

TEST(IndexLine, WordsAreSplitAtRunsOfBlanksAndCut) {
  EXPECT_EQ(splitWords("  NAME   12 3  D  "),
            (std::vector<std::string_view>{"NAME", "12", "3", "D"}));
  EXPECT_TRUE(splitWords("   ").empty());
  const std::string longWord(70, 'x');
  // The words are string_views and own no characters, so the joined temporary must outlive the
  // comparison. It does here, as both are in one full expression; keeping the result in a variable
  // would leave it dangling.
  EXPECT_EQ(splitWords(longWord + " 1"),
            (std::vector<std::string_view>{std::string_view(longWord).substr(0, 64), "1"}));
  std::string many;
  // Seventy words go in and 64 come out: words past the limit are dropped.
  for (int i = 0; i < 70; ++i) many += "w ";
  EXPECT_EQ(splitWords(many).size(), 64u);
}

TEST(IndexLine, NamesCompareWithoutRegardToCaseOfLetters) {
  EXPECT_TRUE(sameName("humalb", "HUMALB"));
  EXPECT_TRUE(sameName("a-1", "A-1"));
  EXPECT_FALSE(sameName("humalb", "humalb2"));
  EXPECT_FALSE(sameName("@", "`"));  // 64 and 96 differ by 32 but are not letters
  // These bytes also differ by 32, but lie outside ASCII, so case folding must leave them alone.
  EXPECT_FALSE(sameName("\x80", "\xa0"));
}

TEST(IndexLine, EntriesOfANameAreEntryLinesWithThatFirstWord) {
  EXPECT_TRUE(isEntryOf("HUMALB 0 10 D", "humalb"));
  EXPECT_FALSE(isEntryOf("0UMALB 0 10 D", "0umalb"));  // a deleted entry is never found
  EXPECT_FALSE(isEntryOf("12 X", "12"));               // nor an exception line
  EXPECT_FALSE(isEntryOf("HUMALB2 0 10 D", "humalb"));
  EXPECT_FALSE(isEntryOf("", "humalb"));
  EXPECT_FALSE(isEntryOf("HUMALB 0 10 D", ""));
}

TEST(IndexLine, EntryFields) {
  struct Case {
    std::string line;
    bool valid;
    uint64_t offset, length;
    uint8_t state;
  };
  // Offsets end at 4294967295, the largest 32-bit value; one more makes the line invalid instead
  // of wrapping to 0. In the cut words, 64 zeros before the 9 read as 0, and 63 zeros before 3junk
  // read as 3, since the junk is gone before the number is parsed.
  const std::vector<Case> cases = {
      {"HUMALB 120 2000 D", true, 120, 2000, 'D'},
      {"PROT 7 30", true, 7, 30, 0},         // three words: no state, protein data
      {"X 7 30 dna extra", true, 7, 30, 0},  // more than four words: no state either
      {"X 4294967295 65535 R", true, 4294967295u, 65535, 'R'},
      {"X 4294967296 1 D", false, 0, 0, 0},
      {"X 7", false, 0, 0, 0},
      {"X seven 30 D", false, 0, 0, 0},
      {"X 7 -30 D", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"  X   7  30   D  ", true, 7, 30, 'D'},  // runs of blanks, leading and trailing
      // Words are cut to 64 characters: what follows the 64th counts for nothing.
      {"X " + std::string(64, '0') + "9 30", true, 0, 30, 0},
      {"X 7 " + std::string(63, '0') + "3junk", true, 7, 3, 0},
  };
  for (const Case& c : cases) {
    const auto entry = parseEntry(c.line);
    ASSERT_EQ(entry.has_value(), c.valid) << c.line;
    // An invalid line has no entry to dereference; the zeros in its row are never compared.
    if (!c.valid) continue;
    EXPECT_EQ(entry->offset, c.offset) << c.line;
    EXPECT_EQ(entry->length, c.length) << c.line;
    EXPECT_EQ(entry->state, c.state) << c.line;
  }
  EXPECT_EQ(formatEntryLine("HUMALB", 0, 10, 'D'), "HUMALB 0 10 D");
  // State 0 writes no fourth word, so the line parses back to state 0.
  EXPECT_EQ(formatEntryLine("PROT", 250, 30, 0), "PROT 250 30");
}

TEST(IndexLine, StatesGiveTypeAndStorage) {
  const std::string states = "DRNdrnPpOo";
  const std::string types = "NNNNNNPPAA";
  // The two strings run in parallel: the type at index i belongs to the state at index i.
  for (std::size_t i = 0; i < states.size(); ++i)
    EXPECT_EQ(sequenceTypeForState(static_cast<uint8_t>(states[i])), types[i]) << states[i];
  EXPECT_EQ(sequenceTypeForState(0), 'P');
  EXPECT_EQ(sequenceTypeForState('Z'), 'A');
  // Upper-case D and R hold four residues to a byte, rounded up: 10 and 12 residues both take 3
  // bytes. Lower-case d and a missing state take one byte per residue.
  EXPECT_EQ(storedBytes({"X", 0, 10, 'D'}), 3u);
  EXPECT_EQ(storedBytes({"X", 0, 12, 'R'}), 3u);
  EXPECT_EQ(storedBytes({"X", 0, 10, 'd'}), 10u);
  EXPECT_EQ(storedBytes({"X", 0, 10, 0}), 10u);
}

TEST(IndexLine, ExceptionLines) {
  const auto n = parseException("9 N");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->position, 9u);
  EXPECT_EQ(n->residue, 'N');
  const auto blank = parseException("18003  ");  // a gap is a residue too
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->residue, ' ');
  EXPECT_FALSE(parseException("9"));
  // One blank separates position and residue, so nothing is left to be the residue here, while the
  // second blank of "18003  " is one.
  EXPECT_FALSE(parseException("9 "));
  EXPECT_FALSE(parseException("9x N"));
  EXPECT_EQ(formatExceptionLine({9, 'N'}), "9 N");
}

TEST(DatabaseNames, SetReplaceAndRemove) {
  DatabaseNames names;
  EXPECT_EQ(lookupName(names, "outdb"), "");
  setName(names, "outdb", "first");
  setName(names, "outdb", "second");
  EXPECT_EQ(names.values.size(), 1u);
  EXPECT_EQ(lookupName(names, "outdb"), "second");
  EXPECT_EQ(lookupName(names, "OUTDB"), "");  // names compare exactly
  // A value of two quote characters removes the name instead of being stored.
  setName(names, "outdb", "\"\"");
  EXPECT_TRUE(names.values.empty());
  EXPECT_EQ(lookupName(names, "outdb"), "");
  setName(names, "libdir", "\"\"");  // removing an absent name changes nothing
  EXPECT_TRUE(names.values.empty());
  // A base name is kept whole up to the length of a typed file name.
  const std::string longPath = "/data/" + std::string(73, 'p');
  // longPath has 6 + 73 = 79 characters; the three added ones are cut off again.
  setName(names, "outdb", longPath + "xyz");
  EXPECT_EQ(lookupName(names, "outdb"), longPath);
}

}  // namespace
}  // namespace koru
