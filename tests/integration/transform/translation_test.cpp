#include <gtest/gtest.h>

#include "editor/cursor.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

// A template in sequence 1 and, when `target` is given, a protein line of type `type` below it.
void templateAndTarget(EditorSession& session, const std::string& templ, uint8_t type = 0,
                       const std::string& target = "") {
  if (type != 0) {
    session.setResidues(2, target);
    session.sequence(2).type = type;
  }
  session.setResidues(1, templ);
}

void cursorTo(EditorSession& session, int slot, int position) {
  session.editor.state.currentSequence = slot;
  goToPosition(session.editor, position);
}

TEST(Translation, ANewProteinLineUnderTheTemplate) {
  EditorSession session;
  session.setResidues(1, "ATGGCCTAA");
  session.press({F4});
  ASSERT_EQ(session.editor.count(), 2);
  EXPECT_EQ(session.residues(2), " M  A  * ");
  EXPECT_EQ(session.sequence(2).type, 'P');
  EXPECT_EQ(session.residues(1), "ATGGCCTAA");
  EXPECT_EQ(session.editor.state.currentSequence, 2);
  EXPECT_EQ(session.editor.state.currentPosition, 1);
  EXPECT_EQ(session.row(3).substr(11, 15),
            "N  1\x10"
            "ATGGCCTAA\x01");
  EXPECT_EQ(session.row(4).substr(11, 15), "P  2\x10 M  A  * \x01");
  EXPECT_EQ(session.row(1).substr(6, 12), "Sequence  2 ");
  // Not undoable: the new line stays.
  session.press({CtrlU});
  EXPECT_EQ(session.residues(2), " M  A  * ");
}

struct FrameCase {
  const char* templ;
  uint8_t type;
  const char* target;
  int position;  // the cursor on the target
  const char* translated;
};

TEST(Translation, IntoAnExistingProteinLine) {
  const FrameCase cases[] = {
      {"ATGGCCTAA", 'T', "", 1, "METAla***"},
      {"ATGGCCTAA", 'P', "", 1, " M  A  * "},
      {"AATGGCCTAAG", 'P', "", 2, "  M  A  *  "},                // the cursor chooses the frame
      {"AATGGCCTAAG", 'P', " N  G  L   ", 3, "   W  P  K "},     // leftover N before the start
      {"AATGGCCTAAG", 'T', "AsnGlyLeu  ", 3, "  TrpProLys"},     // two leftovers for T
      {"AATGGCCTAAG", 'T', "AsnGlyLeu  ", 2, " METAla*** "},     // k = 0 is not looked at
      {"AATGGCCTAAG", 'P', " n  g  l   ", 3, " n W  P  K "},     // lower case is no leftover
      {"ATGGCCTAA", 'P', "QQQQQQQQQQQQQQQ", 1, " M  A  * "},     // cut to the template
      {"ATGGCCTAATTT", 'P', " M  Q  Q  Q ", 4, " M  A  *  F "},  // before the cursor stays
      {"ATGGCCTAATTT", 'P', "XYZXYZ", 4, "XY  A  *  F "},        // Z just before it is a leftover
      {"atggccTaa", 'P', "", 1, " M  A  * "},
      {"ATGG-CXAA", 'P', "", 1, " M       "},  // '-' and X make a codon invalid
      {"GGNTTNYTRTRA", 'T', "", 1, "Gly   Leu***"},
      {"ATGGC", 'P', "", 1, " M   "},               // a last partial codon gives nothing
      {"AT G GCC  TAA", 'P', "", 1, " M  A  * "},   // gaps are squeezed out first
      {"ATG\xDEGCCTAA", 'P', "", 1, " M   A  * "},  // a marker between codons
      {"ATGGC\xDE"
       "CTAA",
       'P', "", 1, " M  A   * "},  // a marker inside a codon
      {"\xDE"
       "ATGGCC",
       'P', "", 1, "  M  A "},                                // a marker at the start
      {"ATGGCCTAA", 'P', "QQQ\xDEZZZZZ", 1, " M \xDEZZZZZ"},  // a marker in the target stops
      {"ATGGCC", 'P', "\xDEQQQQQ", 1, "\xDEQQQQQ"},           // one at the cursor: nothing at all
      {"AAAAAATTTAAA", 'P', "KK", 7, "KK     F  K "},  // a short target is padded to the cursor
  };
  for (const FrameCase& c : cases) {
    EditorSession session;
    templateAndTarget(session, c.templ, c.type, c.target);
    cursorTo(session, 2, c.position);
    session.press({F4});
    EXPECT_EQ(session.residues(2), c.translated) << c.templ << " into " << c.target;
    EXPECT_EQ(session.editor.count(), 2);
    EXPECT_EQ(session.editor.state.messageText, "") << c.templ << " into " << c.target;
  }
}

TEST(Translation, TheTemplateIsLeftSqueezed) {
  EditorSession session;
  templateAndTarget(session, "AT G GCC  TAA", 'P');
  cursorTo(session, 2, 1);
  session.press({F4});
  EXPECT_EQ(session.residues(1), "ATGGCCTAA");
  EXPECT_EQ(session.row(3).substr(16, 10), "ATGGCCTAA\x01");
  EXPECT_EQ(session.row(4).substr(16, 10), " M  A  * \x01");

  EditorSession marked;
  templateAndTarget(marked, "AT G\xDEGCC", 'P');
  cursorTo(marked, 2, 1);
  marked.press({F4});
  EXPECT_EQ(marked.residues(1), "ATG \xDEGCC");
  EXPECT_EQ(marked.residues(2), " M      ");  // " GC" with the marker skipped is no codon
}

// Squeezing the template can end it at the cursor: the clean-up before the start then stays
// inside the target and leaves its end marker where the length says.
TEST(Translation, ATemplateSqueezedToTheCursorKeepsTheTargetWhole) {
  EditorSession session;
  templateAndTarget(session, "AC     ", 'P', "MMMMM");
  cursorTo(session, 2, 3);
  session.press({F4});
  EXPECT_EQ(session.residues(1), "AC");
  const SequenceRecord& target = session.sequence(2);
  EXPECT_EQ(target.length, 3);
  EXPECT_EQ(residueAt(target, 3), EndMarker);
  EXPECT_EQ(session.residues(2), "M ");
}

TEST(Translation, ALongerTemplateGrowsTheTargetWithoutStrayMarkers) {
  EditorSession session;
  templateAndTarget(session, "ATGGCCTAAATGGCCTAA", 'P', "QQQ\xDEZZ");
  cursorTo(session, 2, 1);
  session.press({F4});
  EXPECT_EQ(session.residues(2), " M \xDEZZ" + std::string(12, ' '));
  EXPECT_EQ(session.sequence(2).length, 19);
}

TEST(Translation, PassesOverOtherTypesToTheNearestNAbove) {
  EditorSession session;
  session.setResidues(3, "");
  session.sequence(3).type = 'T';
  session.setResidues(2, "GGGGGG");
  session.sequence(2).type = 'A';
  session.setResidues(1, "TTTAAA");
  cursorTo(session, 3, 1);
  session.press({F4});
  EXPECT_EQ(session.residues(3), "PheLys");
  EXPECT_EQ(session.residues(2), "GGGGGG");
}

TEST(Translation, CtrlURestoresTheTargetNotTheTemplate) {
  EditorSession session;
  templateAndTarget(session, "ATG GCC", 'P', "XXXXXXX");
  cursorTo(session, 2, 1);
  session.press({F4});
  ASSERT_EQ(session.residues(2), " M  A ");
  session.press({CtrlU});
  EXPECT_EQ(session.residues(2), "XXXXXXX");
  EXPECT_EQ(session.residues(1), "ATGGCC");
}

TEST(Translation, RefusalsAndTheirMessages) {
  struct Case {
    const char* name;
    void (*setUp)(EditorSession&);
    const char* message;
  };
  const Case cases[] = {
      {"type A",
       [](EditorSession& s) {
         s.setResidues(1, "ATGATG");
         s.sequence(1).type = 'A';
       },
       "You can only translate sequences  of type  N "},
      {"no memory",
       [](EditorSession& s) {
         s.setResidues(1, "ATGATG");
         s.system.memory = 0;
       },
       "There's not enough memory to hold another sequence."},
      {"reversed N",
       [](EditorSession& s) {
         s.setResidues(1, "ATGATG");
         s.sequence(1).reversed = true;
       },
       "You cannot translate in the reverse orientation"},
      {"reversed template",
       [](EditorSession& s) {
         templateAndTarget(s, "ATGATG", 'P');
         s.sequence(1).reversed = true;
         cursorTo(s, 2, 1);
       },
       "You cannot translate in the reverse orientation"},
      {"beyond the end",
       [](EditorSession& s) {
         s.setResidues(1, "ATGATG");
         cursorTo(s, 1, 6);
       },
       "You can't translate beyond the end of the template."},
      {"beyond the end of the template",
       [](EditorSession& s) {
         templateAndTarget(s, "ATGATG", 'T', "ABCDEFGHIJ");
         cursorTo(s, 2, 6);
       },
       "You can't translate beyond the end of the template."},
      {"no N above",
       [](EditorSession& s) {
         s.setResidues(2, "ATG");
         s.setResidues(1, "ATGATG");
         s.sequence(1).type = 'P';
         cursorTo(s, 2, 1);
         s.sequence(2).type = 'P';
       },
       "**  You have to have an N type sequence above your protein sequence  **"},
      {"21 sequences",
       [](EditorSession& s) {
         s.setResidues(21, "");
         s.setResidues(1, "ATGATG");
       },
       "Only 21 sequences allowed."},
  };
  for (const Case& c : cases) {
    EditorSession session;
    c.setUp(session);
    const int count = session.editor.count();
    std::vector<std::string> before;
    for (int slot = 1; slot <= count; ++slot) before.push_back(session.residues(slot));
    session.press({F4});
    EXPECT_EQ(session.editor.state.messageText, c.message) << c.name;
    ASSERT_EQ(session.editor.count(), count) << c.name;
    for (int slot = 1; slot <= count; ++slot)
      EXPECT_EQ(session.residues(slot), before[static_cast<std::size_t>(slot - 1)]) << c.name;
  }
}

TEST(Translation, TwoBasesFromTheCursorAreEnough) {
  EditorSession session;
  session.setResidues(1, "ATGATG");
  cursorTo(session, 1, 4);
  session.press({F4});
  EXPECT_EQ(session.residues(2), "    M ");
}

}  // namespace
}  // namespace koru::test
