/*
 * Stores sequences of several types with PUT and reads them back with GET, to show that the stored
 * form, packed or not, gives the same residues again. Each GET runs in a new editor, so what it
 * returns comes from the files and not from the session that wrote them. The checks are repeated
 * after replacements, when entries have been deleted and others may have moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/integration/database/database_session.h"

namespace koru::test {
namespace {

struct Stored {
  std::string name;
  std::string residues;
  uint8_t type;
  // Differs from `type` where the index state cannot tell types apart: a three-letter protein, put
  // as T, comes back as A.
  uint8_t typeFetched;
};

// Sequences of every kind, each stored in another state.
std::vector<Stored> everyKind() {
  return {
      {"DNA", "ACGTACGTACGTNACGTACGTACGTRACGTAcGT", 'N', 'N'},  // packed, with exceptions
      {"AMBIGUOUS", "ACGTNRYWSKMBDHVacgtn", 'N', 'N'},          // unpacked: many ambiguity codes
      {"GAPPED", "ACGT ACGT-ACGT ACGT", 'N', 'N'},              // blanks kept by PUT of all
      {"RNA", "ACGUUAGCUUAGCNUUT", 'N', 'N'},                   // packed with U, and one T
      {"PROTEIN", "MKVLAW*GHIKLMNPQRSTVY", 'P', 'P'},
      {"THREE", "MetLysValAla", 'T', 'A'},
      {"MATCH", "||| || |  |", 'A', 'A'},
  };
}

// Fetches `name` into a fresh editor.
std::pair<std::string, uint8_t> fetch(const std::string& base, const std::string& name) {
  EditorSession reader;
  reader.press({CtrlF9, base, Enter, name, Enter});
  // An empty message means GET had nothing to report, such as a name it did not find.
  EXPECT_EQ(reader.editor.state.messageText, "") << name;
  return {reader.residues(1), reader.sequence(1).type};
}

void expectAllFetched(const std::string& base, const std::vector<Stored>& sequences,
                      const char* when) {
  for (const Stored& s : sequences) {
    const auto [residues, type] = fetch(base, s.name);
    EXPECT_EQ(residues, s.residues) << s.name << " " << when;
    EXPECT_EQ(type, s.typeFetched) << s.name << " " << when;
  }
}

TEST(RoundTrip, EveryKindOfSequenceComesBackAsItWasStored) {
  DatabaseSession session;
  std::vector<Stored> sequences = everyKind();
  for (std::size_t i = 0; i < sequences.size(); ++i)
    session.put(static_cast<int>(i + 1), sequences[i].residues, sequences[i].name,
                sequences[i].type);
  session.press({CtrlF1, session.db.base(), Enter});
  // The lower-case c is listed as an exception too, since two bits cannot hold its case.
  EXPECT_NE(session.db.index().find("DNA 0 34 D\r\n13 N\r\n26 R\r\n32 c\r\n"), std::string::npos);
  // RNA starts at 48: DNA packs 34 residues into 9 bytes, and the two unpacked sequences before it
  // take 20 and 19.
  EXPECT_NE(session.db.index().find("RNA 48 17 R\r\n14 N\r\n17 T\r\n"), std::string::npos);
  expectAllFetched(session.db.base(), sequences, "when stored");

  // Replace every other sequence with a longer one, through PUT of the current sequence, which
  // leaves the blanks out. The deleted residues soon exceed 30% and packing follows.
  for (std::size_t i = 0; i < sequences.size(); i += 2) {
    const int slot = static_cast<int>(i + 1);
    // A reference, so the doubled residues also become the expected value for the fetches after
    // the loop.
    Stored& s = sequences[i];
    s.residues += s.residues;
    session.put(slot, s.residues, s.name, s.type);
    // Done only after the put, so the editor still gets the blanks and PUT has to drop them
    // itself.
    std::erase(s.residues, ' ');
    session.editor.state.currentSequence = slot;
    session.press({CtrlF10, Enter, "Y"});
  }
  expectAllFetched(session.db.base(), sequences, "after the replacements");
  std::size_t deletedEntries = 0;
  for (std::size_t at = 0; (at = session.db.index().find("\r\n0", at)) != std::string::npos; ++at)
    ++deletedEntries;
  EXPECT_LT(deletedEntries, 4u) << "a pack removed some of the replaced entries";
}

TEST(RoundTrip, ASequenceReplacedWithoutPackingComesBackNew) {
  DatabaseSession session;
  // The 100 As keep the deleted share far below 30 percent, so the replaced entry stays in the
  // index, its first letter overwritten with 0.
  session.put(1, std::string(100, 'A'), "BIG");
  session.put(2, "ACGT", "SMALL");
  session.press({CtrlF1, session.db.base(), Enter});
  session.setResidues(2, "TTGCA");
  session.sequence(2).name = "SMALL";
  session.editor.state.currentSequence = 2;
  session.press({CtrlF10, Enter, "Y"});
  EXPECT_NE(session.db.index().find("\r\n0MALL"), std::string::npos);
  // Asked for in lower case: GET must pass over the deleted entry and find the new one whatever
  // the case.
  EXPECT_EQ(fetch(session.db.base(), "small").first, "TTGCA");
  EXPECT_EQ(fetch(session.db.base(), "BIG").first, std::string(100, 'A'));
}

}  // namespace
}  // namespace koru::test
