// Residue colours (start-up letter r) on the editing screen: the cells' colours of a nucleotide
// and a protein line, and the options and screens that turn them off.

#include <gtest/gtest.h>

#include "app/startup.h"
#include "editor/screen.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

constexpr int Text = 15, Background = 1;  // the text colours of the colour scheme

// The foregrounds of the first cells of residue line 1 of a sequence.
std::vector<int> foregrounds(const EditorSession& session, int slot, std::size_t count) {
  std::vector<int> colours;
  for (std::size_t c = 1; c <= count; ++c) {
    const Cell& cell = session.editor.console.cell(ResidueColumn + static_cast<int>(c), 2 + slot);
    EXPECT_EQ((cell.attribute >> 4) & 0x07, Background) << "column " << c;
    colours.push_back(cell.attribute & 0x0F);
  }
  return colours;
}

// A nucleotide sequence above a protein one; the end marker and the fill follow each.
const std::string Bases = "ACGTUacgtuNR- ";
const std::string AminoAcids = "AILMFWVKRDENQSTGPHYCailmXB*-";

void setUp(EditorSession& session) {
  session.setResidues(1, Bases);
  session.setResidues(2, AminoAcids);
  session.sequence(2).type = 'P';
  redrawAll(session.editor, RedrawMode::Keep);
}

TEST(ResidueColours, ColourTheBasesAndTheAminoAcidGroups) {
  EditorSession session({"er"});
  setUp(session);
  // A green, C cyan, G yellow, T and U red, in both cases; the ambiguity codes, the gaps, the
  // end marker and the fill in the text colour.
  EXPECT_EQ(foregrounds(session, 1, Bases.size() + 2),
            (std::vector<int>{10, 11, 14, 12, 12, 10, 11, 14, 12, 12, Text, Text, Text, Text, Text,
                              Text}));
  // Hydrophobic light blue, positive light red, negative magenta, polar light green, glycine
  // brown, proline yellow, aromatic light cyan, cysteine light magenta.
  EXPECT_EQ(foregrounds(session, 2, AminoAcids.size() + 2),
            (std::vector<int>{9,  9,  9,  9,  9, 9, 9, 12, 12,   5,    5,    10,   10,   10,  10, 6,
                              14, 11, 11, 13, 9, 9, 9, 9,  Text, Text, Text, Text, Text, Text}));
}

TEST(ResidueColours, ColourWhatIsTypedAndLeaveTheEndMarkerInTextColours) {
  EditorSession session({"er"});
  session.press({"ga"});
  EXPECT_EQ(foregrounds(session, 1, 3), (std::vector<int>{14, 10, Text}));
  session.press({Backspace});
  EXPECT_EQ(foregrounds(session, 1, 3), (std::vector<int>{14, Text, Text}));
}

TEST(ResidueColours, GiveWayToTheMonochromeOptionAndAScreenWithoutColour) {
  for (bool colourScreen : {true, false}) {
    EditorSession session({colourScreen ? "erc" : "er"}, false);
    session.editor.colourScreen = colourScreen;
    startEditor(session.editor, "/nonexistent/koru");
    setUp(session);
    for (int slot : {1, 2})
      for (std::size_t c = 1; c <= 12; ++c) {
        const Cell& cell =
            session.editor.console.cell(ResidueColumn + static_cast<int>(c), 2 + slot);
        EXPECT_EQ(cell.attribute, makeAttribute(7, 0)) << "sequence " << slot << ", column " << c;
      }
  }
}

TEST(ResidueColours, AreOffWithoutTheLetter) {
  EditorSession session;
  setUp(session);
  EXPECT_EQ(foregrounds(session, 2, 3), (std::vector<int>{Text, Text, Text}));
}

}  // namespace
}  // namespace koru::test
