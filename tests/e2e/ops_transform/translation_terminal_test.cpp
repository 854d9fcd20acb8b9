// Translation in a real terminal: typed bases, F4, and the protein line under them.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/support/tmux_session.h"

namespace koru::e2e {
namespace {

// One column on the screen but three bytes in UTF-8, which is why the tests add size() when they
// cut a row.
const std::string ForwardArrow = "\u25BA";
const std::string EndMarker = "\u263A";

TEST(TranslationInTerminal, F4PutsAProteinLineUnderTheBases) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}));
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.typeText("ATGGCCTAA");
  tmux.sendKeys({"Home", "F4"});
  // Each amino acid stands under the middle base of its codon: ATG GCC TAA gives " M  A  * ", nine
  // columns for nine bases.
  ASSERT_TRUE(tmux.waitForRow(4, "           P  2" + ForwardArrow + " M  A  * " + EndMarker))
      << tmux.screenText();
  // 15 bytes of label, 3 of arrow and 9 of bases: the cut leaves out whatever follows them.
  EXPECT_EQ(tmux.row(3).substr(0, 15 + ForwardArrow.size() + 9),
            "           N  1" + ForwardArrow + "ATGGCCTAA");
  EXPECT_TRUE(tmux.waitForRow(1, "      Sequence  2")) << tmux.screenText();
}

TEST(TranslationInTerminal, UsesACodonChangedInTheGeneticCodeWindow) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(TmuxSession::command({koruPath(), "e"}));
  ASSERT_TRUE(tmux.waitForText(" INSERT ")) << tmux.screenText();
  tmux.typeText("ATGGCC");
  tmux.sendKeys({"Home", "M-g"});
  ASSERT_TRUE(tmux.waitForText("GENETIC CODE")) << tmux.screenText();
  tmux.typeText("gcc");
  tmux.sendKeys({"Enter"});
  // Waiting for each prompt keeps the next answer from being typed too early. The codon was typed
  // in small letters and is shown in capitals.
  ASSERT_TRUE(tmux.waitForText("Codon GCC now translates to  Ala and  A")) << tmux.screenText();
  tmux.typeText("Xaa");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("as a single letter.")) << tmux.screenText();
  tmux.typeText("X");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("GCC = Xaa ,  X")) << tmux.screenText();
  tmux.sendKeys({"Enter"});
  // The key summary shows that the window has closed, so F4 reaches the editor.
  ASSERT_TRUE(tmux.waitForText("F1=space")) << tmux.screenText();
  tmux.sendKeys({"F4"});
  // ATG still gives M; GCC now gives X instead of A.
  ASSERT_TRUE(tmux.waitForRow(4, "           P  2" + ForwardArrow + " M  X " + EndMarker))
      << tmux.screenText();
}

}  // namespace
}  // namespace koru::e2e
