// A workspace whose limits are far above the save file's: every command on the last of 300
// sequences, far beyond position 18,000; the messages that quote a limit, under both limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "alignment/alignment.h"
#include "database/database_commands.h"
#include "editor/cursor.h"
#include "editor/editing.h"
#include "editor/screen.h"
#include "files/files_commands.h"
#include "ops/ops_commands.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace koru::test {
namespace {

constexpr WorkspaceLimits Big{.sequences = 10000, .length = 2000000};
constexpr int Count = 300;
constexpr int LongLength = 1000000;
constexpr int Far = 600001;  // far beyond 18,000, the first of an ACGT

// ACGT over and over, `n` residues.
std::string cycled(std::size_t n) {
  std::string text(n, 'A');
  for (std::size_t i = 0; i < n; ++i) text[i] = "ACGT"[i % 4];
  return text;
}

// The text file OUTPUT writes of `residues`: lines of 60, each ended by CR LF.
std::string inLines(const std::string& residues) {
  std::string text;
  for (std::size_t at = 0; at < residues.size(); at += 60) text += residues.substr(at, 60) + "\r\n";
  return text;
}

// Whether two long texts are the same, telling where they part.
testing::AssertionResult same(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return testing::AssertionFailure() << "lengths " << actual.size() << " and " << expected.size()
                                     << ", first difference at position " << at + 1;
}

// `count` sequences named S1, S2, ... of ACGT over and over: ten residues each, but 1,000,000 in
// the last two. The cursor stands on position 600,001 of the last.
struct BigWorkspace : EditorSession {
  explicit BigWorkspace(int count = Count) : EditorSession({"e"}, true, Big), last(count) {
    setResidues(last, cycled(LongLength));
    for (int slot = 1; slot < last; ++slot) {
      SequenceRecord& record = sequence(slot);
      record = sequence(last);
      setLength(record, slot == last - 1 ? LongLength + 1 : 11);
    }
    for (int slot = 1; slot <= last; ++slot) sequence(slot).name = "S" + std::to_string(slot);
    at(last, Far);
  }
  const int last;
  // Puts the cursor on `position` of sequence `slot`, the window onto the sequences moved to it,
  // drawing nothing.
  void at(int slot, int position) {
    editor.state.currentSequence = slot;
    editor.state.currentPosition = position;
    computeLayout(editor);
    locatePosition(editor, position);
  }
  // Runs a command with the answers it reads queued.
  void run(const std::function<void(Editor&)>& command, std::initializer_list<Keys> answers = {}) {
    queue(answers);
    command(editor);
  }
  // `n` residues of sequence `slot` from `position` on.
  std::string stretch(int slot, int position, int n) const {
    return residues(slot).substr(static_cast<std::size_t>(position - 1),
                                 static_cast<std::size_t>(n));
  }
};

struct CommandCase {
  const char* command;
  std::function<void(BigWorkspace&)> run;  // from the cursor on 600,001 of sequence 300
  std::function<void(BigWorkspace&)> check;
};

TEST(BigWorkspace, EveryCommandWorksOnTheLastSequenceFarBeyondEighteenThousand) {
  TempDir dir;
  const std::string longText = cycled(LongLength);
  const CommandCase cases[] = {
      {"INSERT", [](BigWorkspace& s) { s.run([](Editor& e) { typeCharacter(e, 'W'); }); },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 1, 4), "TWAC");
         EXPECT_EQ(s.sequence(Count).length, LongLength + 2);
       }},
      {"TYPEOVER",
       [](BigWorkspace& s) {
         s.run(toggleInsertMode);
         s.run([](Editor& e) { typeCharacter(e, 'W'); });
       },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 1, 4), "TWCG");
         EXPECT_EQ(s.sequence(Count).length, LongLength + 1);
       }},
      {"PROTECT",
       [](BigWorkspace& s) {
         s.run(toggleProtectMode);
         s.run([](Editor& e) { typeCharacter(e, '-'); });
       },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 1, 4), "T-AC");  // W and Del of the A refused
         EXPECT_EQ(s.sequence(Count).length, LongLength + 2);
       }},
      {"ten gaps", [](BigWorkspace& s) { s.run(tenGaps); },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 1, 12), "T" + std::string(10, ' ') + "A");
         EXPECT_EQ(s.sequence(Count).length, LongLength + 11);
       }},
      {"sixty gaps", [](BigWorkspace& s) { s.run(sixtyGaps); },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 1, 62), "T" + std::string(60, ' ') + "A");
         EXPECT_EQ(s.sequence(Count).length, LongLength + 61);
       }},
      {"delete", [](BigWorkspace& s) { s.run(deleteAtCursor); },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 1, 3), "TCG");
         EXPECT_EQ(s.sequence(Count).length, LongLength);
       }},
      {"FIND",
       [](BigWorkspace& s) {
         s.sequence(Count).residues[700000] = 'W';
         s.run(findText, {"GWA", Enter});
       },
       [](BigWorkspace& s) {
         // The page and the column of 699,999: the cursor's row tells the position only on the
         // sequences the screen shows.
         const EditorState& state = s.editor.state;
         EXPECT_LT(state.windowStart, 699999);
         EXPECT_GE(state.windowEnd, 699999);
         EXPECT_EQ(state.cursorColumn, (699999 - 1) % state.layout.residuesPerLine + 1);
       }},
      {"REPLACE",
       [](BigWorkspace& s) {
         s.run(replaceCharacter, {"A", "U"});
       },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 4, 8), "ACGTUCGT");
         EXPECT_EQ(s.stretch(Count, LongLength - 3, 4), "UCGT");
       }},
      {"REPLACE with null",
       [](BigWorkspace& s) {
         s.run(replaceCharacter, {"A", F9});
       },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 4, 8), "ACGTCGTC");
         EXPECT_EQ(s.sequence(Count).length, LongLength + 1 - (LongLength - Far + 1) / 4);
       }},
      {"complement", [](BigWorkspace& s) { s.run(complementSequence); },
       [&](BigWorkspace& s) {
         ASSERT_EQ(s.editor.count(), Count + 1);
         EXPECT_TRUE(same(s.residues(Count + 1), longText));  // ACGT is its own reverse complement
       }},
      {"match line",
       [](BigWorkspace& s) {
         s.run([](Editor& e) { matchSequences(e, MatchKind::MatchLine); }, {Home});
       },
       [](BigWorkspace& s) {
         ASSERT_EQ(s.editor.count(), Count + 1);
         EXPECT_TRUE(same(s.residues(Count), std::string(LongLength, '|')));
         EXPECT_EQ(s.sequence(Count).name, "#299 vs #301");
         EXPECT_EQ(s.row(s.editor.state.layout.summaryRow() - 1).substr(0, 15),
                   std::string(15, ' '));  // the score of seven digits is gone
       }},
      {"translation", [](BigWorkspace& s) { s.run(translateSequence); },
       [](BigWorkspace& s) {
         ASSERT_EQ(s.editor.count(), Count + 1);
         EXPECT_EQ(s.stretch(Count + 1, Far - 1, 13), "  T  Y  V  R ");
         EXPECT_EQ(s.sequence(Count + 1).type, 'P');
       }},
      {"join onto the last",
       [](BigWorkspace& s) {
         s.at(5, 3);
         s.run(joinSequences, {"300", Enter});
       },
       [&](BigWorkspace& s) {
         EXPECT_TRUE(same(s.residues(Count), longText + "GTACGTAC"));
         EXPECT_EQ(s.residues(30), "ACGTACGTAC");
       }},
      {"join of the last",
       [](BigWorkspace& s) {
         s.run(joinSequences, {"299", Enter});
       },
       [&](BigWorkspace& s) {
         EXPECT_TRUE(same(s.residues(Count - 1), longText + longText.substr(Far - 1)));
       }},
      {"move",
       [](BigWorkspace& s) {
         s.run(moveSequence, {"150", Enter});
       },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.sequence(150).name, "S300");
         EXPECT_EQ(s.sequence(Count).name, "S299");
         EXPECT_EQ(s.sequence(15).name, "S15");
       }},
      {"move to the last",
       [](BigWorkspace& s) {
         s.at(1, 1);
         s.run(moveSequence, {"300", Enter});
       },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.sequence(Count).name, "S1");
         EXPECT_EQ(s.sequence(1).name, "S2");
       }},
      {"spacing", [](BigWorkspace& s) { s.run([](Editor& e) { spaceOut(e, 3); }); },
       [](BigWorkspace& s) {
         EXPECT_EQ(s.stretch(Count, Far - 2, 10), "GTACG TAC ");
         EXPECT_EQ(s.sequence(Count).length, LongLength + 1 + (LongLength - Far) / 3);
       }},
      {"INPUT",
       [&](BigWorkspace& s) {
         s.run([](Editor& e) { addSequence(e, SequenceSource::TextFile); },
               {dir.write("long.txt", cycled(1500000)), Enter, "A"});
       },
       [](BigWorkspace& s) {
         ASSERT_EQ(s.editor.count(), Count + 1);
         EXPECT_TRUE(same(s.residues(Count + 1), cycled(1500000)));
       }},
      {"OUTPUT",
       [&](BigWorkspace& s) {
         s.run(outputSequence, {dir.path("out.txt"), Enter});
       },
       [&](BigWorkspace&) { EXPECT_TRUE(same(dir.read("out.txt"), inLines(longText))); }},
      {"PUT and GET",
       [&](BigWorkspace& s) {
         s.run([](Editor& e) { putSequences(e, 1); }, {dir.path("db"), Enter});
         s.run([](Editor& e) { addSequence(e, SequenceSource::Database); },
               {dir.path("db"), Enter, "S300", Enter, "A"});
       },
       [&](BigWorkspace& s) {
         EXPECT_EQ(dir.read("db.sin"), "S300 0 1000000 D\r\n");
         ASSERT_EQ(s.editor.count(), Count + 1);
         EXPECT_TRUE(same(s.residues(Count + 1), longText));
         EXPECT_EQ(s.sequence(Count + 1).name, "S300");
       }},
      {"WRITE ALIGNMENT",
       [&](BigWorkspace& s) {
         s.run(writeAlignmentFile, {dir.path("all.fasta"), Enter});
       },
       [&](BigWorkspace&) {
         const alignment::ReadResult read = alignment::readAlignment(
             dir.read("all.fasta"), alignment::Limits{.records = 10000, .residues = 2000000});
         ASSERT_TRUE(read.ok) << read.error;
         ASSERT_EQ(read.records.size(), static_cast<std::size_t>(Count));
         EXPECT_EQ(read.records.back().name, "S300");
         EXPECT_TRUE(same(read.records.back().residues, longText));
       }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.command);
    BigWorkspace session;
    c.run(session);
    c.check(session);
  }
}

// Marking steps the cursor over page turns of the last sequence, far down the window onto the
// sequences.
TEST(BigWorkspace, ABlockIsMarkedOverPageTurnsFarBeyondEighteenThousand) {
  constexpr int Shown = Count;
  const std::string longText = cycled(LongLength);
  {
    BigWorkspace session(Shown);
    session.press({F7, PgDn, PgDn, "C"});
    session.at(Shown, 5);
    session.press({F7});
    // To the end of the page, and over the next.
    const int page = session.editor.state.layout.positionsPerScreen;
    const int block = (Far + page - 1) / page * page - Far + page;
    EXPECT_EQ(session.editor.block.blockLength, block);
    EXPECT_TRUE(same(session.residues(Shown),
                     longText.substr(0, 4) +
                         longText.substr(Far - 1, static_cast<std::size_t>(block)) +
                         longText.substr(4)));
  }
  {
    BigWorkspace session(Shown);
    session.press({F7, Down, Down, "M"});
    session.at(Shown, LongLength - 119);
    session.press({Enter});
    std::string moved = longText;
    const std::string block = moved.substr(Far - 1, 120);
    moved.erase(Far - 1, 120);
    moved.insert(LongLength - 120, block);
    EXPECT_TRUE(same(session.residues(Shown), moved));
  }
}

// An index line names data up to 4 GiB into the data file: a PUT beyond is refused and leaves the
// database as it was; one at the last offset it names is stored and read back.
TEST(BigWorkspace, APutBeyondTheOffsetsAnIndexLineHoldsIsRefused) {
  constexpr uint64_t LastOffset = 4294967295;  // 2^32 - 1
  const std::string residues = cycled(100000);
  for (const uint64_t dataSize : {LastOffset + 1, LastOffset}) {
    SCOPED_TRACE(dataSize);
    TempDir dir;
    const std::string base = dir.path("db");
    dir.write("db.sin", "");
    ASSERT_EQ(::truncate(dir.write("db.sqn", "").c_str(), static_cast<off_t>(dataSize)), 0);
    EditorSession session({"e"}, true, Big);
    session.setResidues(1, residues);
    session.sequence(1).name = "LONG";
    session.press({CtrlF10, base, Enter});
    if (dataSize > LastOffset) {
      EXPECT_EQ(session.editor.state.messageText,
                "**** PUT aborted: the data base is full; it is unchanged");
      EXPECT_EQ(dir.read("db.sin"), "");
      EXPECT_EQ(std::filesystem::file_size(base + ".sqn"), dataSize);
    } else {
      EXPECT_EQ(dir.read("db.sin"), "LONG 4294967295 100000 D\r\n");
      session.press({CtrlF9, base, Enter, "LONG", Enter, "A"});
      ASSERT_EQ(session.editor.count(), 2);
      EXPECT_TRUE(same(session.residues(2), residues));
    }
  }
}

// The messages that quote a limit quote the one in force, and read as they always did under the
// save file's.
TEST(BigWorkspace, MessagesQuoteTheLimitsInForce) {
  struct Case {
    WorkspaceLimits limits;
    std::string sequences;  // "Only 21 sequences allowed."
    std::string get;        // GET's own words
  };
  const Case cases[] = {
      {WorkspaceLimits{}, "Only 21 sequences allowed.",
       "Sorry, the maximum number of sequences allowed is 21"},
      {Big, "Only 10000 sequences allowed.",
       "Sorry, the maximum number of sequences allowed is 10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequences);
    EditorSession full({"e"}, true, c.limits);
    full.setResidues(c.limits.sequences, "ACGT");
    full.setResidues(2, "ACGT");
    full.press({AltC});
    EXPECT_EQ(full.editor.state.messageText, c.sequences);
    full.press({CtrlF9});
    EXPECT_EQ(full.editor.state.messageText, c.sequences);
    getSequence(full.editor);
    EXPECT_EQ(full.editor.state.messageText, c.get);
    full.press({F5});
    EXPECT_EQ(full.editor.state.messageText, "There's no room left to create a complement.");
    full.press({Down, F6});
    EXPECT_EQ(full.editor.state.messageText, "There's not enough room to hold the result.");
    EXPECT_EQ(full.editor.count(), c.limits.sequences);

    EditorSession longest({"e"}, true, c.limits);
    longest.setResidues(2, "ACGT");
    longest.setResidues(1, std::string(static_cast<std::size_t>(c.limits.length) - 1, 'A'));
    longest.press({Down, AltF7, "1", Enter});
    EXPECT_EQ(longest.editor.state.messageText,
              "The result of that join would exceed the maximum sequence length allowed");
    longest.press({F7, Right, "C", Up, F7});
    EXPECT_EQ(longest.editor.state.messageText, "The insertion is to big to fit.");
    EXPECT_EQ(longest.sequence(1).length, c.limits.length);
  }
}

}  // namespace
}  // namespace koru::test
