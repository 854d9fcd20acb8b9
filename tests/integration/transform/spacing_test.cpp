#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace koru::test {
namespace {

struct SpacingCase {
  const char* residues;
  uint8_t type;
  int rightMoves;  // the cursor starts at position 1 + rightMoves
  const char* spaced;
};

TEST(Spacing, F1PutsABlankAfterEveryThirdResidue) {
  const SpacingCase cases[] = {
      {"ACGTACGTAC", 'N', 0, "ACG TAC GTA C"},
      {"ACGTACGTA", 'N', 0, "ACG TAC GTA"},               // none after the last full group
      {"AC GT ACG", 'N', 0, "ACG TAC G"},                 // N: old blanks are squeezed out first
      {"AC GT ACG", 'P', 0, "AC  GT  ACG"},               // P: old blanks count as residues
      {"AAACGTACGT", 'N', 2, "AAACG TAC GT"},             // from the cursor on
      {"ACGTAC\xDEGGGGGG", 'N', 0, "ACG TAC\xDEGGGGGG"},  // stops at the segment marker
      {"AC GTA\xDEGG GG", 'N', 0, "ACG TA \xDEGG GG"},    // blanks kept before the marker
      {"\xDE"
       "ACGTAC",
       'N', 0,
       "\xDE"
       "ACGTAC"},  // a marker at the cursor: nothing
      {"A", 'N', 0, "A"},
  };
  for (const SpacingCase& c : cases) {
    EditorSession session;
    session.setResidues(1, c.residues);
    session.sequence(1).type = c.type;
    for (int i = 0; i < c.rightMoves; ++i) session.press({Right});
    session.press({F1});
    EXPECT_EQ(session.residues(1), c.spaced) << c.residues;
    EXPECT_EQ(session.editor.state.currentPosition, 1 + c.rightMoves) << c.residues;
  }
}

TEST(Spacing, TheScreenShowsTheGroupsAndTheStatusLineComesBack) {
  EditorSession session;
  session.setResidues(1, "ACGTACGTAC");
  session.press({F1});
  EXPECT_EQ(session.row(3).substr(16, 15), "ACG TAC GTA C\x01.");
  EXPECT_EQ(session.row(1).substr(6, 9), "Sequence ");
}

TEST(Spacing, AltF1AsksForTheGroupSize) {
  EditorSession session;
  session.setResidues(1, "ACGTACGTAC");
  session.press({AltF1, "4", Enter});
  EXPECT_EQ(session.residues(1), "ACGT ACGT AC");
  session.press({CtrlU});
  EXPECT_EQ(session.residues(1), "ACGTACGTAC");
  session.press({AltF1, "1", Enter});
  EXPECT_EQ(session.residues(1), "A C G T A C G T A C");
}

TEST(Spacing, StopsAtTheLengthLimit) {
  EditorSession session;
  session.setResidues(1, std::string(MaxLength - 3, 'A'));  // length 17,998
  session.press({F1});
  EXPECT_EQ(session.sequence(1).length, MaxLength);
  EXPECT_EQ(session.residues(1).substr(0, 10), "AAA AAA AA");
  EXPECT_EQ(session.residues(1).substr(10), std::string(MaxLength - 11, 'A'));
  EXPECT_EQ(residueAt(session.sequence(1), MaxLength), EndMarker);
}

TEST(Spacing, CtrlUUndoesF1) {
  EditorSession session;
  session.setResidues(1, "AC GTACGT");
  session.press({F1, CtrlU});
  EXPECT_EQ(session.residues(1), "AC GTACGT");
}

}  // namespace
}  // namespace koru::test
