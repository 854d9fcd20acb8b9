/*
 * Drives the editor's two PUT commands with scripted keys and compares what reaches the database
 * files and the prompt rows. A database is a pair: an index (.sin) with a row per sequence of
 * name, offset, length and state letter, and a data file (.sqn) with the residues. Ctrl-F10 stores
 * the current sequence, Ctrl-F1 goes through all of them; the base name is remembered as "outdb",
 * so a later PUT in the same session needs just Enter. A script that runs out while a question is
 * open throws ScriptExhausted, which leaves the question on the screen to be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/database_dialogue.h"
#include "database/database_names.h"
#include "database/pack_marker.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "tests/integration/database/database_session.h"
#include "tests/support/not_regular_file.h"
#include "tests/support/working_directory.h"

namespace koru::test {
namespace {

TEST(Put, FirstPutCreatesTheDatabaseAndRemembersIt) {
  DatabaseSession session;
  session.put(1, "ACGTACGTNA", "ALPHA");
  session.putCurrent();
  EXPECT_EQ(session.db.index(), "ALPHA 0 10 D\r\n9 N\r\n");
  // Four bases share a byte, two bits each with the first base highest: A=0, C=1, G=2, T=3 makes
  // ACGT 00 01 10 11, or 0x1b. The N takes the bits of an A, and the index row "9 N" records it by
  // its position. The length 3 is given because the literal would otherwise end at its zero byte.
  EXPECT_EQ(session.db.data(), std::string("\x1b\x1b\x00", 3));
  EXPECT_EQ(lookupName(databaseNames(session.editor), "outdb"), session.db.base());
  EXPECT_EQ(session.row(1).substr(6, 9), "Sequence ");  // the status line is back
}

// The messages of a new database with a long name stay on the prompt rows; the sequences are as
// they were shown.
TEST(Put, MessagesOfALongDatabaseNameLeaveTheSequenceRowsAlone) {
  DatabaseSession session;
  session.put(1, "ACGTACGT", "ALPHA");
  session.put(2, "GGGG", "BETA");
  redrawAll(session.editor, RedrawMode::Reset);
  std::string rowsBefore;
  for (int row = 3; row <= 24; ++row) rowsBefore += session.row(row) + "\n";
  std::string base = session.db.path("d");
  // Pads the base to exactly 60 characters; the fixture's path must not be longer, since the
  // unsigned subtraction would wrap.
  base += std::string(60 - base.size(), 'd');
  session.press({CtrlF10, base, Enter});
  std::string rowsAfter;
  for (int row = 3; row <= 24; ++row) rowsAfter += session.row(row) + "\n";
  EXPECT_EQ(rowsAfter, rowsBefore);
  EXPECT_TRUE(std::filesystem::exists(base + ".sin"));
}

TEST(Put, TheRememberedDatabaseIsOfferedAgain) {
  DatabaseSession session;
  session.put(1, "MKV", "FIRST", 'P');
  session.putCurrent();
  session.sequence(1).name = "SECOND";
  EXPECT_THROW(session.press({CtrlF10}), ScriptExhausted);
  // The prompt text takes 16 of the row's 80 columns and the base its own length; blanks must fill
  // the rest.
  EXPECT_EQ(
      session.row(1),
      ("PUT: database = " + session.db.base()).append(80 - 16 - session.db.base().size(), ' '));
  EXPECT_TRUE(
      rowBegins(session, 2,
                " ENTER NEW NAME         or   <RET> to keep        or   <SPACE><RET>   to abort"));

  DatabaseSession keep;
  keep.put(1, "MKV", "FIRST", 'P');
  keep.putCurrent();
  keep.sequence(1).name = "SECOND";
  keep.press({CtrlF10, Enter});  // RET keeps it
  keep.sequence(1).name = "THIRD";
  keep.press({CtrlF10, " ", Enter});  // a blank gives up
  // Protein takes a byte per residue, so SECOND starts at 3, right behind FIRST. THIRD is absent
  // because the blank answer aborted its PUT.
  EXPECT_EQ(keep.db.index(), "FIRST 0 3 P\r\nSECOND 3 3 P\r\n");
  // A new name is the database from now on.
  const std::string other = keep.db.path("other");
  keep.press({CtrlF10, other, Enter});
  EXPECT_EQ(lookupName(databaseNames(keep.editor), "outdb"), other);
  EXPECT_EQ(keep.db.readFile(other + ".sin"), "THIRD 0 3 P\r\n");
}

TEST(Put, GivingUpAtTheFirstQuestionStoresNothing) {
  DatabaseSession session;
  session.put(1, "MKV", "FIRST", 'P');
  EXPECT_THROW(session.press({CtrlF10}), ScriptExhausted);
  EXPECT_TRUE(rowBegins(session, 1, "PUT: What is the name of the database?      <RET> to abort"));
  EXPECT_TRUE(rowBegins(session, 2, "> "));
  session.press({Enter});
  EXPECT_EQ(lookupName(databaseNames(session.editor), "outdb"), "");
  EXPECT_EQ(session.db.listing(), "");
}

TEST(Put, TheCurrentSequenceLeavesItsBlanksOutAndEverySequenceKeepsThem) {
  DatabaseSession one;
  one.put(1, "AC GT", "S");
  one.putCurrent();
  EXPECT_EQ(one.db.index(), "S 0 4 D\r\n");
  EXPECT_EQ(one.db.data(), "\x1b");

  DatabaseSession all;
  all.put(1, "AC GT", "S");
  all.press({CtrlF1, all.db.base(), Enter});
  EXPECT_EQ(all.db.index(), "S 0 5 d\r\n");  // one residue in five is no base
  // State d is stored unpacked, a byte per residue, so the blank survives in the data.
  EXPECT_EQ(all.db.data(), "AC GT");
}

TEST(Put, TheStateFollowsTypeAndResidues) {
  struct Case {
    const char* what;
    std::string residues;
    uint8_t type;
    std::string index;
  };
  // The limit for packing is one exception in ten: 10 of 100 is still D with a row for each N, 11
  // of 100 falls to d and lists none.
  const std::string tenN = std::string(90, 'A') + std::string(10, 'N');
  const std::string elevenN = std::string(89, 'A') + std::string(11, 'N');
  std::string tenExceptions;
  for (int p = 91; p <= 100; ++p) tenExceptions += std::to_string(p) + " N\r\n";
  const Case cases[] = {
      {"protein", "MKVLA", 'P', "S 0 5 P\r\n"},
      {"three-letter protein", "MetLys", 'T', "S 0 6 o\r\n"},
      {"match line", "|| |", 'A', "S 0 3 o\r\n"},  // mode 1 leaves the blank out
      {"rna", "ACGUUA", 'N', "S 0 6 R\r\n"},
      {"10 N in 100", tenN, 'N', "S 0 100 D\r\n" + tenExceptions},
      {"11 N in 100", elevenN, 'N', "S 0 100 d\r\n"},
  };
  for (const Case& c : cases) {
    DatabaseSession session;
    session.put(1, c.residues, "S", c.type);
    session.putCurrent();
    EXPECT_EQ(session.db.index(), c.index) << c.what;
  }
}

TEST(Put, UnnamedSequencesAreAskedForANameWithTheirOwnNumber) {
  DatabaseSession session;
  session.put(1, "A", "ONE");
  session.put(2, "C", " ");
  session.put(3, "G", " ");
  // Sequence 2 is unnamed too, so the number in the prompt shows that the current sequence is the
  // one asked about.
  session.select(3);
  EXPECT_THROW(session.putCurrent(), ScriptExhausted);
  EXPECT_TRUE(
      rowBegins(session, 1, "Sequence #3 has no name, please enter a name     <RET> to abort"));
  EXPECT_TRUE(rowBegins(session, 2, "> "));

  DatabaseSession aborted;
  aborted.put(1, "A", " ");
  // The first Enter ends the database name, the second gives an empty sequence name and aborts.
  // The question comes before the files are created, so the directory stays empty.
  aborted.press({CtrlF10, aborted.db.base(), Enter, Enter});
  EXPECT_EQ(aborted.editor.state.messageText, " **** PUT aborted ****");
  EXPECT_EQ(aborted.db.listing(), "");

  DatabaseSession named;
  named.put(1, "A", " ");
  named.press({CtrlF10, named.db.base(), Enter, "GIVEN", Enter});
  EXPECT_EQ(named.sequence(1).name, "GIVEN");
  EXPECT_EQ(named.db.index(), "GIVEN 0 1 D\r\n");
}

TEST(Put, EverySequenceAsksForEachMissingNameAndMaySkipOne) {
  DatabaseSession prompt;
  prompt.put(1, "A", "ONE");
  prompt.put(2, "C", " ");
  EXPECT_THROW(prompt.press({CtrlF1, prompt.db.base(), Enter}), ScriptExhausted);
  EXPECT_TRUE(
      rowBegins(prompt, 1, "Sequence #2 has no name, please enter a name     <RET> to skip"));

  DatabaseSession session;
  session.put(1, "A", "ONE");
  session.put(2, "C", " ");
  session.put(3, "G", " ");
  session.select(2);
  // The bare Enter skips sequence 2 and EndMessage ends the wait on the skip notice; without it
  // that wait would swallow the T of THREE.
  session.press({CtrlF1, session.db.base(), Enter, Enter, EndMessage, "THREE", Enter});
  EXPECT_EQ(session.db.index(), "ONE 0 1 D\r\nTHREE 1 1 D\r\n");
  EXPECT_EQ(session.editor.state.messageText, "Skipping Sequence #2");
  EXPECT_EQ(session.sequence(3).name, "THREE");
  EXPECT_EQ(session.editor.state.currentSequence, 2);
}

TEST(Put, ASequenceOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo) {
  DatabaseSession session;
  // Twenty bytes of other data keep the deleted share low: 3 of 28 bytes is about 11 percent, so
  // no pack rewrites the index and the deleted row stays visible.
  session.db.write({"BIG 0 20 P"}, std::string(20, 'B'));
  session.put(1, "MKV", "S", 'P');
  session.putCurrent();
  session.setResidues(1, "MKVLA");
  session.sequence(1).type = 'P';
  // Lower case against the stored S: names match without regard to case.
  session.sequence(1).name = "s";
  EXPECT_THROW(session.press({CtrlF10, Enter}), ScriptExhausted);
  EXPECT_TRUE(
      rowBegins(session, 1,
                "[1] A sequence of that name is already in the database ... Replace it?  <Y/N> "));

  session.press({CtrlF10, Enter, "n"});
  EXPECT_EQ(session.editor.state.messageText, "**** PUT aborted ****");
  EXPECT_EQ(session.db.index(), "BIG 0 20 P\r\nS 20 3 P\r\n");

  session.press({CtrlF10, Enter, "y"});
  // The old row stays, with the first character of its name overwritten by 0 to mark it deleted,
  // and the new record goes at the end of the data: 20 + 3 = 23.
  EXPECT_EQ(session.db.index(), "BIG 0 20 P\r\n0 20 3 P\r\ns 23 5 P\r\n");
  EXPECT_EQ(session.db.data(), std::string(20, 'B') + "MKVMKVLA");
}

TEST(Put, AReplacementThatLeavesTooMuchDeletedPacksAtOnce) {
  DatabaseSession session;
  session.put(1, "MKV", "S", 'P');
  session.putCurrent();
  session.setResidues(1, "MKVLA");
  session.sequence(1).type = 'P';
  session.sequence(1).name = "S";
  // Without other data the replacement leaves 3 deleted bytes of 8, or 37.5 percent. That is above
  // the 30 that start a pack, so the old MKV is gone and the new record moves to offset 0.
  session.press({CtrlF10, Enter, "Y"});
  EXPECT_EQ(session.db.index(), "S 0 5 P\r\n");
  EXPECT_EQ(session.db.data(), "MKVLA");
}

TEST(Put, RefusingOneReplacementGoesOnWithTheNextSequence) {
  DatabaseSession session;
  session.put(1, "MKVLAMKVLA", "A", 'P');
  session.put(2, "LLL", "B", 'P');
  session.press({CtrlF1, session.db.base(), Enter});
  // N keeps A, EndMessage ends the notice that follows, and Y replaces B. The 3 deleted bytes of
  // 16 are below the pack limit, so B's old row remains at 10 and the new one starts at 13.
  session.press({CtrlF1, Enter, "N", EndMessage, "Y"});
  EXPECT_EQ(session.db.index(), "A 0 10 P\r\n0 10 3 P\r\nB 13 3 P\r\n");
}

TEST(Put, NamesThatCouldNeverBeFoundAreRefused) {
  // A leading digit would read as an exception row such as "9 N" or as the 0 of a deleted row, and
  // a blank would split the name, since blanks separate the fields of a row.
  for (const std::string name : {"1abc", "0abc", "two words", "trailing "}) {
    DatabaseSession session;
    session.put(1, "MKV", name, 'P');
    session.putCurrent();
    EXPECT_EQ(session.editor.state.messageText,
              "[1] A name in the data base must not begin with a digit or hold a blank.")
        << name;
    EXPECT_EQ(session.db.listing(), "") << name;
  }
  // When all sequences are stored, a refused name costs only its own sequence: GOOD is still
  // written, at offset 0 because 9lives left nothing in the data.
  DatabaseSession all;
  all.put(1, "MKV", "9lives", 'P');
  all.put(2, "LLL", "GOOD", 'P');
  all.press({CtrlF1, all.db.base(), Enter});
  EXPECT_EQ(all.db.index(), "GOOD 0 3 P\r\n");
}

TEST(Put, AMissingFileIsNamedBetweenQuotesAndLookedForInTheLibraryDirectory) {
  struct Case {
    const char* what;
    bool dataHere, indexHere, inLibrary;
    bool withLibrary;
    std::string row1;  // with the fixture's directory in place of '@'
  };
  const Case cases[] = {
      {"nothing there", false, false, false, false, "\"db.sqn\" does not exist."},
      {"no index", true, false, false, false, "\"db.sin\" does not exist."},
      {"in no library either", false, false, false, true,
       "\"db.sqn\" does not exist, here or in @/"},
      {"found in the library", false, false, true, true, ""},
  };
  // The base name is relative: looked for in a directory of its own, then in the library.
  for (const Case& c : cases) {
    DatabaseSession session;
    std::filesystem::create_directory(session.db.path("here"));
    // The working directory is a subdirectory and the library its parent, so the relative base
    // "db" means different files in the two places.
    const WorkingDirectory here(session.db.path("here"));
    if (c.dataHere) session.db.writeFile(session.db.path("here/db.sqn"), "");
    if (c.indexHere) session.db.writeFile(session.db.path("here/db.sin"), "");
    if (c.inLibrary) session.db.write({}, "");
    setName(databaseNames(session.editor), "outdb", "db");
    if (c.withLibrary)
      setName(databaseNames(session.editor), "libdir", session.db.directory() + "/");
    openPrompt(session.editor);
    const auto resolved = resolveDatabase(session.editor, "outdb", "sqn", "sin");
    std::string row1 = c.row1;
    if (const auto at = row1.find('@'); at != std::string::npos)
      row1.replace(at, 1, session.db.directory());
    EXPECT_EQ(resolved.has_value(), c.row1.empty()) << c.what;
    if (resolved) {
      EXPECT_EQ(resolved->path1, session.db.paths().data) << c.what;
      EXPECT_EQ(resolved->path2, session.db.paths().index) << c.what;
    } else {
      EXPECT_TRUE(rowBegins(session, 1, row1 + " ")) << c.what;
    }
  }
}

TEST(Put, AnEmptySequenceIsNotStored) {
  DatabaseSession session;
  // This command leaves blanks out, so three of them amount to a length of zero.
  session.put(1, "   ", "GAPS");
  session.putCurrent();
  EXPECT_EQ(session.editor.state.messageText, "No sequence!");
  EXPECT_EQ(session.db.listing(), "db.sin db.sqn ");  // the new database is made first
  EXPECT_EQ(session.db.index(), "");
}

TEST(Put, ADatabaseWithOnlyOneOfItsFilesIsLeftAlone) {
  DatabaseSession session;
  // A new database is created only when neither file is there; one lone file, here the data,
  // blocks it and must keep its bytes.
  session.db.writeFile(session.db.paths().data, "KEEP");
  session.put(1, "MKV", "S", 'P');
  session.putCurrent();
  EXPECT_EQ(session.editor.state.messageText,
            session.db.paths().data + " exists, cannot create new data base");
  EXPECT_EQ(session.db.listing(), "db.sqn ");
  EXPECT_EQ(session.db.data(), "KEEP");
}

TEST(Put, APipeADeviceOrADirectoryIsNoDatabaseFileAndNeverWaitedFor) {
  for (const NotRegular kind : EveryNotRegular) {
    for (const bool indexIsIt : {false, true}) {
      DatabaseSession session;
      session.db.write({"OLD 0 3 P"}, "MKV");
      const DatabasePaths paths = session.db.paths();
      const std::string file = indexIsIt ? paths.index : paths.data;
      std::filesystem::remove(file);
      NotRegularFile place(kind, file);
      session.put(1, "MKV", "S", 'P');
      session.putCurrent();
      // The pipe, device or directory counts as a missing file, so the message names its regular
      // partner as the one in the way.
      EXPECT_EQ(session.editor.state.messageText,
                (indexIsIt ? paths.data : paths.index) + " exists, cannot create new data base")
          << describe(kind);
      EXPECT_EQ(indexIsIt ? session.db.data() : session.db.index(),
                indexIsIt ? "MKV" : "OLD 0 3 P\r\n")
          << describe(kind);
      EXPECT_FALSE(place.waited()) << describe(kind);
    }
  }
}

TEST(Put, APackThatWasStoppedIsFinishedBeforeTheSequenceIsStored) {
  DatabaseSession session;
  session.db.write({"0LD 0 3 P", "KEEP 3 2 P"}, "xxxMK");
  // What a pack killed after writing its marker leaves.
  session.db.writeFile(session.db.path(".db.sin.new-0"), "KEEP 0 2 P\r\n");
  session.db.writeFile(session.db.path(".db.sqn.new-0"), "MK");
  // The marker lists the finished replacement files, index first, one name to a line. The next PUT
  // puts them in place before it appends, so NEW lands at 2, behind the two bytes of KEEP.
  session.db.writeFile(packMarkerPath(session.db.paths()), ".db.sin.new-0\n.db.sqn.new-0\n");
  session.put(1, "MKV", "NEW", 'P');
  session.putCurrent();
  EXPECT_EQ(session.db.index(), "KEEP 0 2 P\r\nNEW 2 3 P\r\n");
  EXPECT_EQ(session.db.data(), "MKMKV");
  EXPECT_EQ(session.db.listing(), "db.sin db.sqn ");
}

TEST(Put, DeletedResiduesAboveThirtyPercentPackTheDatabase) {
  // The two sides of the limit: with the 3 bytes of NEW the data holds 1003, of which 30 percent
  // is 300.9, so 300 deleted bytes stay and 301 are packed away.
  for (const int deleted : {300, 301}) {
    DatabaseSession session;
    const std::string old = "0LD 0 " + std::to_string(deleted) + " P";
    const std::string keep =
        "KEEP " + std::to_string(deleted) + " " + std::to_string(1000 - deleted) + " P";
    session.db.write({old, keep}, std::string(static_cast<std::size_t>(deleted), 'x') +
                                      std::string(static_cast<std::size_t>(1000 - deleted), 'k'));
    session.put(1, "MKV", "NEW", 'P');
    const auto directory = std::filesystem::current_path();
    session.putCurrent();
    // A pack must not leave the process in another working directory, as relative names are
    // resolved against it.
    EXPECT_EQ(std::filesystem::current_path(), directory);
    if (deleted == 300) {
      EXPECT_EQ(session.db.index(), old + "\r\n" + keep + "\r\nNEW 1000 3 P\r\n");
    } else {
      EXPECT_EQ(session.db.index(), "KEEP 0 699 P\r\nNEW 699 3 P\r\n");
      EXPECT_EQ(session.db.data(), std::string(699, 'k') + "MKV");
      EXPECT_EQ(session.db.listing(), "db.sin db.sqn ");
    }
  }
}

TEST(Put, AFailedPackKeepsTheStoredSequenceAndSaysSo) {
  DatabaseSession session;
  // With 500 of 603 bytes deleted a pack is due, but the row of BROKEN lacks its length and state,
  // so the pack stops.
  session.db.write({"0LD 0 500 P", "BROKEN 500"}, std::string(600, 'x'));
  session.put(1, "MKV", "NEW", 'P');
  session.putCurrent();
  EXPECT_EQ(session.editor.state.messageText,
            "Packing stopped, the database is unchanged: its index is damaged.");
  // NEW was stored before the pack was tried, so "unchanged" in the message speaks of the pack
  // alone and the row at 600 stays.
  EXPECT_EQ(session.db.index(), "0LD 0 500 P\r\nBROKEN 500\r\nNEW 600 3 P\r\n");
}

}  // namespace
}  // namespace koru::test
