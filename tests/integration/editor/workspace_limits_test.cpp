// A session whose limits are not the save file's 21 sequences of 18,000 residues refuses at its
// own limits and quotes them.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "tests/support/session.h"

namespace koru::test {
namespace {

// The length counts the end marker, so 1200 leaves room for 1199 residues.
constexpr WorkspaceLimits Small{.sequences = 3, .length = 1200};

TEST(WorkspaceLimits, TheSequenceLimitRefusesANewSequenceAndIsQuoted) {
  EditorSession session({"e"}, true, Small);
  // Filling slot 3 brings the table to its limit, so AltC has no place for another sequence.
  session.setResidues(3, "ACGT");
  session.press({AltC});
  EXPECT_EQ(session.editor.state.messageText, "Only 3 sequences allowed.");
  EXPECT_EQ(session.editor.table.count, 3);
}

TEST(WorkspaceLimits, TheLengthLimitStopsTypingSlidingAndGaps) {
  struct Case {
    int length;
    Keys key;
    std::string message;
  };
  // 1199 residues and the end marker fill the 1200 places; SHIFT-TAB would make 1141 + 60 = 1201
  // residues.
  const Case cases[] = {
      {1199, "C", "**** WARNING the sequence is at maximum length already; you must break-it-up!"},
      {1141, ShiftTab, "The sequence is too large to use SHIFT-TAB."},
      {1199, "]", "That sequence is too long to slide any further."},
  };
  for (const Case& c : cases) {
    EditorSession session({"e"}, true, Small);
    session.setResidues(1, std::string(static_cast<std::size_t>(c.length), 'A'));
    session.press({c.key});
    EXPECT_EQ(session.editor.state.messageText, c.message) << c.length;
    EXPECT_EQ(session.sequence(1).length, c.length + 1) << c.length;
  }
  // One residue below the limit the letter is accepted: 1198 + 1 and the end marker make 1200.
  EditorSession below({"e"}, true, Small);
  below.setResidues(1, std::string(1198, 'A'));
  below.press({"C"});
  EXPECT_EQ(below.sequence(1).length, 1200);
}

TEST(WorkspaceLimits, TheBannerQuotesTheLengthLimit) {
  EditorSession session({}, false, WorkspaceLimits{.sequences = 10000, .length = 1000000});
  // Room for 50 records, far fewer than the 10,000 sequences allowed, so the banner must quote the
  // memory and not the limit.
  session.system.memory = RecordSize * 50;
  // No keys are scripted, so start-up ends with ScriptExhausted when it wants one, and the banner
  // is still on the screen.
  EXPECT_THROW(startEditor(session.editor, "koru"), ScriptExhausted);
  EXPECT_EQ(
      session.row(9),
      "      \xB3    At the present time there is enough memory for 50 sequences. \xB3       ");
  EXPECT_EQ(
      session.row(10),
      "      \xB3                Length Limit: 1,000,000 characters               \xB3       ");
}

}  // namespace
}  // namespace koru::test
