/*
 * Drives GET with scripted key presses against small database files written for each case, then
 * checks the residues, the order of the sequences, the message and the remembered database name.
 * An index line holds a name, an offset into the data file, a length and a state letter. A script
 * that runs out while GET still asks something throws ScriptExhausted, which leaves the question
 * on the screen to be checked. A press that does not throw therefore also shows that no further
 * question came.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/integration/database/database_session.h"
#include "tests/support/not_regular_file.h"

namespace koru::test {
namespace {

// Asked when the current sequence is the last one; elsewhere the new sequence goes in front of the
// current one without a question.
const std::string Placement =
    "INPUT...Insert or Append? I inserts, A appends  anything else ignores";

TEST(Get, TheFirstGetAsksForTheDatabaseAndLaterOnesOfferIt) {
  DatabaseSession session;
  session.db.write({"HUMALB 0 3 P", "OTHER 3 2 P"}, "MKVLA");
  EXPECT_THROW(session.press({CtrlF9}), ScriptExhausted);
  EXPECT_TRUE(rowBegins(session, 1, "GET: What is the name of the database?      <RET> to abort"));

  // A name relative to the current directory is kept as a full path.
  DatabaseSession relative;
  relative.db.write({"HUMALB 0 3 P", "OTHER 3 2 P"}, "MKVLA");
  const std::string name = std::filesystem::relative(relative.db.base()).string();
  relative.press({CtrlF9, name, Enter, "HUMALB", Enter});
  // The base name has no extension and so names no file itself; weakly_canonical accepts that,
  // where canonical would throw.
  const std::string full = std::filesystem::weakly_canonical(relative.db.base()).string();
  EXPECT_EQ(relative.editor.getDatabase, full);
  EXPECT_THROW(relative.press({CtrlF9}), ScriptExhausted);
  EXPECT_TRUE(rowBegins(relative, 1, "GET: database = " + full));
  EXPECT_TRUE(
      rowBegins(relative, 2,
                " ENTER NEW NAME         or   <RET> to keep        or   <SPACE><RET>   to abort"));

  // RET keeps it; the current sequence is the last, so the placement question follows.
  relative.press({CtrlF9, Enter, "OTHER", Enter, "A"});
  EXPECT_EQ(relative.workspace(), "MKV,LA");
}

TEST(Get, ABlankGivesUpAndANewNameSwitchesDatabases) {
  DatabaseSession session;
  session.db.write({"FIRST 0 3 P"}, "MKV");
  session.db.writeFile(session.db.path("two.sin"), "SECOND 0 2 P\r\n");
  session.db.writeFile(session.db.path("two.sqn"), "LA");
  session.get("FIRST");
  // A blank gives up this GET only: the workspace and the remembered database both stay.
  session.press({CtrlF9, " ", Enter});
  EXPECT_EQ(session.workspace(), "MKV");
  EXPECT_EQ(session.editor.getDatabase, session.db.base());
  // The A answers the placement question, since the lone MKV is also the last sequence.
  session.press({CtrlF9, session.db.path("two"), Enter, "SECOND", Enter, "A"});
  EXPECT_EQ(session.workspace(), "MKV,LA");
  EXPECT_EQ(session.editor.getDatabase, session.db.path("two"));
}

TEST(Get, AnIndFileWithADataFileWithoutExtensionIsADatabaseToo) {
  DatabaseSession session;
  session.db.writeFile(session.db.base() + ".ind", "OLD 0 4 D\r\n");
  // One byte packs four residues of two bits each: 0x1b is 00 01 10 11, read as A, C, G, T.
  session.db.writeFile(session.db.base(), "\x1b");
  session.get("OLD");
  EXPECT_EQ(session.workspace(), "ACGT");
}

TEST(Get, AMissingDatabaseIsForgotten) {
  DatabaseSession session;
  session.db.writeFile(session.db.base() + ".sin", "");  // the data file is missing
  session.press({CtrlF9, session.db.base(), Enter});
  EXPECT_EQ(session.editor.state.messageText,
            "The Database " + session.db.base() + " Does Not Exist !");
  // The name is dropped, so the next GET has no database to offer.
  EXPECT_EQ(session.editor.getDatabase, "");
  EXPECT_TRUE(session.editor.state.inputCancelled);
}

TEST(Get, APipeADeviceOrADirectoryIsNoDatabaseFileAndNeverWaitedFor) {
  for (const NotRegular kind : EveryNotRegular) {
    for (const char* extension : {".sin", ".sqn"}) {
      DatabaseSession session;
      session.db.write({"HUMALB 0 3 P"}, "MKV");
      const std::string file = session.db.base() + extension;
      // The regular file has to go first, so that the pipe, device or directory can take its name.
      std::filesystem::remove(file);
      NotRegularFile place(kind, file);
      session.press({CtrlF9, session.db.base(), Enter});
      EXPECT_EQ(session.editor.state.messageText,
                "The Database " + session.db.base() + " Does Not Exist !")
          << describe(kind) << extension;
      // Opening a pipe for reading normally blocks until a writer comes, which would hang the
      // editor.
      EXPECT_FALSE(place.waited()) << describe(kind) << extension;
    }
  }
}

TEST(Get, TheLookupIsCaseBlindAndTheSequenceTakesTheNameAsTyped) {
  DatabaseSession session;
  session.db.write({"HUMALB 0 4 D"}, "\x1b");
  session.get("humalb");
  const SequenceRecord& record = session.sequence(1);
  EXPECT_EQ(session.residues(1), "ACGT");
  EXPECT_EQ(record.name, "humalb");
  EXPECT_EQ(record.type, 'N');
  // The length counts the end marker: four residues give 5, and an empty sequence has length 1.
  EXPECT_EQ(record.length, 5);
  EXPECT_EQ(residueAt(record, 5), EndMarker);
  EXPECT_EQ(residueAt(record, 6), FillResidue);
  EXPECT_EQ(record.startNumber, 1.0);
  EXPECT_FALSE(session.editor.state.inputCancelled);
}

TEST(Get, DeletedEntriesAreSkipped) {
  DatabaseSession session;
  // A 0 over the first letter of the name marks an entry as deleted. Its two bytes stay in the
  // data file, so the live entry starts at offset 2.
  session.db.write({"0UMALB 0 2 P", "HUMALB 2 3 P"}, "xxMKV");
  session.get("HUMALB");
  EXPECT_EQ(session.workspace(), "MKV");
  DatabaseSession deleted;
  deleted.db.write({"0UMALB 0 2 P"}, "xx");
  // Even the exact marked name must not bring a deleted entry back.
  deleted.get("0UMALB");
  EXPECT_EQ(deleted.editor.state.messageText, "Sorry, that sequence could not be found.");
}

TEST(Get, TheStateGivesTheType) {
  struct Case {
    std::string entry;
    uint8_t type;
    std::string residues;
  };
  const Case cases[] = {
      {"S 0 4 D", 'N', "ACGT"},
      {"S 0 4 R", 'N', "ACGU"},
      {"S 0 4 d", 'N', "\x1b\x1b\x1b\x1b"},
      {"S 0 4 P", 'P', "\x1b\x1b\x1b\x1b"},
      {"S 0 4", 'P', "\x1b\x1b\x1b\x1b"},
      {"S 0 4 o", 'A', "\x1b\x1b\x1b\x1b"},
  };
  for (const Case& c : cases) {
    DatabaseSession session;
    // The same four bytes tell the two ways of reading apart: a packed entry (D or R) takes its
    // four residues from the first byte, while the others take one byte for each residue.
    session.db.write({c.entry}, "\x1b\x1b\x1b\x1b");
    session.get("S");
    EXPECT_EQ(session.sequence(1).type, c.type) << c.entry;
    EXPECT_EQ(session.residues(1), c.residues) << c.entry;
  }
}

TEST(Get, ALongStoredSequenceIsFetchedFromAStartingPosition) {
  struct Case {
    const char* what;
    int stored;
    std::string answer;
    int first, count;  // count -1: nothing fetched
  };
  // Up to 18,000 residues come whole and without a question. With a starting position at most
  // 17,999 are fetched: from 2, 18,000 of the 18,001 remain and 17,999 come. From 10,000, all the
  // remaining 25,000 - 10,000 + 1 = 15,001 fit. A position equal to the stored length is refused.
  const Case cases[] = {
      {"18,000 whole", 18000, "", 1, 18000},
      {"18,001 from 2", 18001, "2", 2, 17999},
      {"below 1 counts as 1", 18001, "-5", 1, 17999},
      {"25,000 from 10,000", 25000, "10000", 10000, 15001},
      {"at the stored length", 18001, "18001", 0, -1},
  };
  for (const Case& c : cases) {
    DatabaseSession session;
    std::string data;
    // The letters A to W repeat every 23 places, so a fetch that starts one place off does not
    // match.
    for (int p = 0; p < c.stored; ++p) data += static_cast<char>('A' + p % 23);
    session.db.write({"LONG 0 " + std::to_string(c.stored) + " P"}, data);
    if (c.answer.empty())
      session.get("LONG");
    else
      session.press({CtrlF9, session.db.base(), Enter, "LONG", Enter, c.answer, Enter});
    if (c.count < 0) {
      EXPECT_EQ(session.editor.state.messageText, "The sequence is not  that long !!!!") << c.what;
      EXPECT_EQ(session.workspace(), "") << c.what;
      continue;
    }
    EXPECT_EQ(session.residues(1),
              data.substr(static_cast<std::size_t>(c.first - 1), static_cast<std::size_t>(c.count)))
        << c.what;
    // Numbering starts at 1 even when the fetch began further on, as at 10,000.
    EXPECT_EQ(session.sequence(1).startNumber, 1.0) << c.what;
  }
}

TEST(Get, TheStartingPositionQuestionAsksAgainUntilANumberOrNothing) {
  DatabaseSession session;
  session.db.write({"LONG 0 18001 P"}, std::string(18001, 'W'));
  EXPECT_THROW(session.press({CtrlF9, session.db.base(), Enter, "LONG", Enter, "x", Enter}),
               ScriptExhausted);
  EXPECT_TRUE(
      rowBegins(session, 1,
                "Sequence is longer than maximum, specify starting position?     <RET> to abort"));
  EXPECT_TRUE(rowBegins(session, 2, "> "));

  DatabaseSession abandoned;
  abandoned.put(1, "AC", "KEEP");
  abandoned.db.write({"LONG 0 18001 P"}, std::string(18001, 'W'));
  // A leading digit is not enough: 1x is refused and the question comes again, and the bare Enter
  // then gives up.
  abandoned.press({CtrlF9, abandoned.db.base(), Enter, "LONG", Enter, "1x", Enter, Enter});
  EXPECT_EQ(abandoned.workspace(), "AC");
  EXPECT_TRUE(abandoned.editor.state.inputCancelled);
}

TEST(Get, TheNewSequenceGoesInFrontOfTheCurrentOneOrWhereTheUserSays) {
  struct Case {
    const char* what;
    int current;
    std::string answer;
    std::string workspace;
    int newCurrent;
  };
  // An empty answer means that no question is expected. The answers are taken in either case, and
  // the new sequence becomes the current one wherever it lands.
  const Case cases[] = {
      {"second current", 2, "", "A,NEW,C,G", 2},
      {"last current, append", 3, "a", "A,C,G,NEW", 4},
      {"last current, insert", 3, "I", "A,C,NEW,G", 3},
  };
  for (const Case& c : cases) {
    DatabaseSession session;
    session.db.write({"S 0 3 P"}, "NEW");
    session.put(1, "A", "1");
    session.put(2, "C", "2");
    session.put(3, "G", "3");
    session.select(c.current);
    if (c.answer.empty())
      session.get("S");
    else
      session.press({CtrlF9, session.db.base(), Enter, "S", Enter, c.answer});
    EXPECT_EQ(session.workspace(), c.workspace) << c.what;
    EXPECT_EQ(session.editor.state.currentSequence, c.newCurrent) << c.what;
  }

  DatabaseSession asked;
  asked.db.write({"S 0 3 P"}, "NEW");
  asked.put(1, "A", "1");
  EXPECT_THROW(asked.get("S"), ScriptExhausted);
  EXPECT_TRUE(rowBegins(asked, 1, Placement));

  DatabaseSession declined;
  declined.db.write({"S 0 3 P"}, "NEW");
  declined.put(1, "A", "1");
  declined.put(2, "C", "2");
  declined.select(2);
  declined.press({CtrlF9, declined.db.base(), Enter, "S", Enter, Esc});
  EXPECT_EQ(declined.workspace(), "A,C");
  EXPECT_TRUE(declined.editor.state.inputCancelled);
}

TEST(Get, NothingFoundLeavesTheWorkspaceAsItWas) {
  DatabaseSession session;
  session.db.write({"S 0 3 P"}, "NEW");
  session.put(1, "A", "1");
  session.put(2, "C", "2");
  session.select(2);
  // The current sequence is the last, yet the script holds no placement answer: the lookup must
  // fail before that question is asked.
  session.get("MISSING");
  EXPECT_EQ(session.editor.state.messageText, "Sorry, that sequence could not be found.");
  EXPECT_EQ(session.workspace(), "A,C");
  EXPECT_EQ(session.editor.state.currentSequence, 2);

  // A lone empty sequence made way for the new one and comes back empty and unnamed.
  DatabaseSession lone;
  lone.db.write({"S 0 3 P"}, "NEW");
  // Named so that the check below can tell a fresh empty sequence from the old one left in place.
  lone.sequence(1).name = "EMPTY";
  lone.get("MISSING");
  EXPECT_EQ(lone.editor.table.count, 1);
  EXPECT_EQ(lone.sequence(1).name, " ");
  EXPECT_EQ(lone.sequence(1).length, 1);
}

TEST(Get, NoRoomAndNoMemoryFetchNothing) {
  DatabaseSession starved;
  starved.db.write({"S 0 3 P"}, "NEW");
  starved.system.memory = 0;
  // No database name is scripted, so the refusal has to come before the first question.
  starved.press({CtrlF9});
  EXPECT_EQ(starved.editor.state.messageText,
            "Sorry, there's not enough memory to hold another sequence.");

  DatabaseSession full;
  for (int slot = 1; slot <= MaxSequences; ++slot) full.put(slot, "A", "S" + std::to_string(slot));
  full.press({CtrlF9});
  EXPECT_EQ(full.editor.table.count, MaxSequences);
  // Only that something is said is checked here, not the wording.
  EXPECT_FALSE(full.editor.state.messageText.empty());
}

TEST(Get, ADamagedDatabaseFetchesNothingAndSaysWhy) {
  struct Case {
    const char* what;
    std::string entry;
    std::string data;
    std::string message;
  };
  const std::string damaged = "Sorry, the index entry of that sequence is damaged.";
  const std::string short_ = "Sorry, the data file ends before that sequence does.";
  // An entry that cannot be parsed is damaged; one that parses but points past the data is short.
  // Thirteen packed residues need four bytes, so three are too few. Offset 4294967295 still fits
  // in 32 bits, but adding the one byte that three packed residues take would wrap to 0 in 32-bit
  // arithmetic and seem to lie inside the file.
  const Case cases[] = {
      {"no length", "S 0", "MKV", damaged},
      {"offset not a number", "S zero 3 P", "MKV", damaged},
      {"length too large for 32 bits", "S 0 99999999999 P", "MKV", damaged},
      {"offset beyond the data file", "S 10 3 P", "MKV", short_},
      {"length beyond the data file", "S 0 9 P", "MKV", short_},
      {"truncated packed data", "S 0 13 D", "\x1b\x1b\x1b", short_},
      {"huge offset", "S 4294967295 3 D", "MKV", short_},
  };
  for (const Case& c : cases) {
    DatabaseSession session;
    session.db.write({c.entry}, c.data);
    session.put(1, "AC", "KEEP");
    // KEEP is current and last, so a placement question would throw here: the damage must be found
    // before GET asks where to put the sequence.
    session.get("S");
    EXPECT_EQ(session.editor.state.messageText, c.message) << c.what;
    EXPECT_EQ(session.workspace(), "AC") << c.what;
    EXPECT_TRUE(session.editor.state.inputCancelled) << c.what;
  }
}

TEST(Get, ExceptionLinesOutOfRangeArePassedOverAndTheNextEntryEndsThem) {
  DatabaseSession session;
  // Lines after an entry replace single residues: 3 N turns ACGT into ACNT. Position 5 lies past
  // the four residues and 99999999999 is out of range, so both are passed over. The final 2 X is
  // in range but comes after the list has ended; if it were applied, the result would be AXNT.
  session.db.write({"S 0 4 D", "3 N", "5 Y", "99999999999 Z", "2x W", "4", "0 X", "2 X"}, "\x1b");
  session.get("S");
  EXPECT_EQ(session.residues(1), "ACNT");
}

}  // namespace
}  // namespace koru::test
