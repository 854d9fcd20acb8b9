// RENAME, ERASE and CHANGE DIRECTORY.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/integration/filer/filer_rig.h"

namespace koru::test {
namespace {

namespace fs = std::filesystem;

// The command windows stand at screen columns 3 to 78, rows 3 to 6.
std::string windowRow(const Screen& screen, int r, std::size_t length) {
  // Window row 1 is screen row 3, which is index 2 of the screen, hence r + 1; column 3 is
  // likewise index 2.
  return screen[static_cast<std::size_t>(r + 1)].substr(2, length);
}

// Adds the check shared by the failure tests: an error message is on the screen only while the
// FILER delays, so it is read from the picture taken at that delay and not from the final screen.
class FileCommandsTest : public FilerTest {
 protected:
  // The one message held for a second while the keys ran.
  std::string heldMessage(std::size_t length) {
    // The whole list is compared, so a second message or none at all fails too. Loops must call
    // startAgain before each run, or the delays of earlier rounds would add up here.
    EXPECT_EQ(clock.delays, std::vector<int>{1000});
    // Without a picture, an empty string makes the caller's comparison fail instead of indexing an
    // empty vector.
    if (clock.screensAtDelays.empty()) return {};
    return windowRow(clock.screensAtDelays[0], 1, length);
  }
};

TEST_F(FileCommandsTest, RenameAsksForTheNewNameWithTheFullOldName) {
  writeFile("old.seq");
  // The script ends at the second question, so run returns false with that question still on the
  // screen.
  EXPECT_FALSE(run({"R", "old.seq", Enter}));
  EXPECT_EQ(text(2, 2, 10), "\xDA\xC4RENAME\xC4\xC4");
  EXPECT_EQ(text(3, 3, 17), "RENAME what file?");
  EXPECT_EQ(text(4, 3, 7), "old.seq");
  // The question shows the full path although only the bare name was typed.
  const std::string question = "What is the new name for " + (directory / "old.seq").string() + "?";
  EXPECT_EQ(text(5, 3, static_cast<int>(question.size())), question);
}

TEST_F(FileCommandsTest, RenameKeepsTheContentUnderTheNewName) {
  writeFile("old.seq", "ACGT\r\n");
  // The rename is complete when run returns false; the keys ran out back at the menu, waiting for
  // the next command.
  EXPECT_FALSE(run({"R", "old.seq", Enter, "New.Seq", Enter}));
  EXPECT_FALSE(fs::exists(directory / "old.seq"));
  EXPECT_EQ(readFile("New.Seq"), "ACGT\r\n");
  // No delay means that no error message was held.
  EXPECT_TRUE(clock.delays.empty());
}

TEST_F(FileCommandsTest, RenameTakesANewNameWithoutDirectoryInTheFilesOwnDirectory) {
  fs::create_directory(directory / "sub");
  writeFile("sub/a.txt", "a");
  // The new name is taken relative to sub, where the file lies, and not to the current directory.
  // The checks below also make sure that the FILER did not change into sub to do it.
  EXPECT_FALSE(run({"R", "sub/a.txt", Enter, "b.txt", Enter}));
  EXPECT_EQ(readFile("sub/b.txt"), "a");
  EXPECT_FALSE(fs::exists(directory / "b.txt"));
  EXPECT_EQ(fs::current_path(), directory);
}

TEST_F(FileCommandsTest, RenameWithAnEmptyNameDoesNothing) {
  writeFile("old.seq");
  // Covers both questions in one script: the first R gets an empty old name and returns to the
  // menu, the second gets an old name but an empty new one.
  EXPECT_FALSE(run({"R", Enter, "R", "old.seq", Enter, Enter}));
  EXPECT_TRUE(fs::exists(directory / "old.seq"));
  EXPECT_TRUE(clock.delays.empty());
}

TEST_F(FileCommandsTest, RenameFailuresShowTheirMessageAndChangeNothing) {
  writeFile("old.seq", "old");
  writeFile("taken.seq", "taken");
  fs::create_directory(directory / "folder");
  struct Case {
    const char* name;
    const char* newName;  // nullptr: the new name is never asked for
  };
  const Case cases[] = {
      {"missing.seq", nullptr},
      {"folder", nullptr},             // a directory is not a file that can be opened
      {"old.seq", "taken.seq"},        // an existing file is never replaced
      {"old.seq", "folder"},           // nor a directory
      {"old.seq", "nowhere/new.seq"},  // a directory that does not exist
  };
  for (const Case& c : cases) {
    startAgain();
    // If a nullptr case did ask for a new name, the keys would run out there before any delay, and
    // heldMessage would fail.
    if (c.newName) {
      EXPECT_FALSE(run({"R", c.name, Enter, c.newName, Enter}));
    } else {
      EXPECT_FALSE(run({"R", c.name, Enter}));
    }
    EXPECT_EQ(heldMessage(40), "Sorry, I/O error, rename aborted        ") << c.name;
    // Both files and the folder are checked after every case, so damage shows in the round that
    // caused it.
    EXPECT_EQ(readFile("old.seq"), "old");
    EXPECT_EQ(readFile("taken.seq"), "taken");
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
  }
}

TEST_F(FileCommandsTest, EraseDeletesAtOnceWithoutAskingAgain) {
  writeFile("gone.txt");
  writeFile("kept.txt");
  // The Q right after the name is a command: no question came between.
  EXPECT_TRUE(run({"E", "gone.txt", Enter, "Q"}));
  EXPECT_FALSE(fs::exists(directory / "gone.txt"));
  EXPECT_TRUE(fs::exists(directory / "kept.txt"));
  EXPECT_TRUE(clock.delays.empty());
}

// A name outside ASCII: typed as the codes of its glyphs (é is 0x82), it names the file the file
// system holds in UTF-8.
TEST_F(FileCommandsTest, EraseAndRenameTakeNamesOutsideAscii) {
  writeFile("caf\xC3\xA9.txt");
  // The Q returns true only if both answers were taken and no further question swallowed it.
  EXPECT_TRUE(run({"R", "caf\x82.txt", Enter, "r\x82sum\x82.txt", Enter, "Q"}));
  EXPECT_TRUE(fs::exists(directory / "r\xC3\xA9sum\xC3\xA9.txt"));
  startAgain();
  // Erases the file that the rename above produced, so the two halves must stay in this order.
  EXPECT_TRUE(run({"E", "r\x82sum\x82.txt", Enter, "Q"}));
  EXPECT_FALSE(fs::exists(directory / "r\xC3\xA9sum\xC3\xA9.txt"));
}

TEST_F(FileCommandsTest, EraseAsksInItsWindow) {
  EXPECT_FALSE(run({"E"}));
  EXPECT_EQ(text(2, 2, 9),
            "\xDA\xC4"
            "ERASE\xC4\xC4");
  EXPECT_EQ(text(3, 3, 19), "Erase which file?  ");
  EXPECT_EQ(editor.console.screenCursorRow(), 4);
}

TEST_F(FileCommandsTest, EraseFailuresShowTheirMessageAndDeleteNothing) {
  fs::create_directory(directory / "folder");
  // Opening a FIFO for reading normally blocks until a writer appears, so an erase that did so
  // would hang the test.
  ASSERT_EQ(::mkfifo((directory / "pipe").c_str(), 0600), 0);  // opening it must not wait
  // An empty name is an error here and shows the message, whereas RENAME drops it silently.
  for (const char* name : {"", "missing.txt", "folder", "pipe"}) {
    startAgain();
    EXPECT_FALSE(run({"E", name, Enter}));
    EXPECT_EQ(heldMessage(30), "I/O ERROR .. command aborted  ") << name;
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
    EXPECT_TRUE(fs::is_fifo(directory / "pipe"));
  }
}

TEST_F(FileCommandsTest, ChangeDirectoryAsksWithTheRecordedDirectory) {
  EXPECT_FALSE(run({"C"}));
  EXPECT_EQ(text(2, 2, 20),
            "\xDA\xC4"
            "CHANGE DIRECTORY\xC4\xC4");
  // The question shows the recorded directory in full, which the fixture set to the temporary
  // directory.
  const std::string current = "The current directory is " + directory.string();
  EXPECT_EQ(text(3, 3, static_cast<int>(current.size())), current);
  EXPECT_EQ(text(4, 3, 48), "Please enter new the new drive and/or directrory");
  EXPECT_EQ(text(5, 3, 32), "  otherwise type <RET> to cancel");
  EXPECT_EQ(editor.console.screenCursorRow(), 6);
}

TEST_F(FileCommandsTest, ChangeDirectoryMakesItCurrentAndRecordsTheFullPath) {
  fs::create_directory(directory / "sub");
  EXPECT_FALSE(run({"C", "sub", Enter}));
  EXPECT_EQ(fs::current_path(), directory / "sub");
  // The full path is recorded although a relative one was typed.
  EXPECT_EQ(editor.recordedDirectory, (directory / "sub").string());
  // The text before the path is 45 characters long and starts at column 2, so the path begins at
  // column 47.
  EXPECT_EQ(text(23, 2, 45 + static_cast<int>(editor.recordedDirectory.size())),
            "The current drive and directory settings are " + editor.recordedDirectory);

  startAgain();
  // The record is the resolved parent directory, without the dots.
  EXPECT_FALSE(run({"C", "..", Enter}));
  EXPECT_EQ(fs::current_path(), directory);
  EXPECT_EQ(editor.recordedDirectory, directory.string());
}

TEST_F(FileCommandsTest, ChangeDirectoryWithRetAloneLeavesEverythingAsItWas) {
  EXPECT_FALSE(run({"C", Enter}));
  EXPECT_EQ(fs::current_path(), directory);
  EXPECT_EQ(editor.recordedDirectory, directory.string());
  EXPECT_TRUE(clock.delays.empty());
}

TEST_F(FileCommandsTest, ChangeDirectoryFailuresKeepTheOldDirectory) {
  writeFile("plain.txt");
  // One answer names nothing at all, the other a file that exists but is no directory.
  for (const char* answer : {"does-not-exist", "plain.txt"}) {
    startAgain();
    EXPECT_FALSE(run({"C", answer, Enter}));
    EXPECT_EQ(heldMessage(28), "I/O ERROR .. command aborted") << answer;
    EXPECT_EQ(fs::current_path(), directory);
    EXPECT_EQ(editor.recordedDirectory, directory.string());
    // The blank after the path shows that no remains of a longer text are left on the row.
    EXPECT_EQ(text(23, 47, static_cast<int>(directory.string().size()) + 1),
              directory.string() + " ");
  }
}

// A directory path longer than the 29 columns shown is recorded whole: the row shows its end,
// and RENAME, which works from the recorded directory, still finds its files.
TEST_F(FileCommandsTest, LongDirectoryIsRecordedWholeAndShownByItsEnd) {
  const fs::path deep = directory / "alignments-2024" / "globins-and-myoglobins";
  fs::create_directories(deep);
  // The path is absolute, so writeFile uses it as it stands instead of placing it below the test's
  // directory.
  writeFile(deep / "hb.seq", "hb");
  EXPECT_FALSE(run({"C", "alignments-2024/globins-and-myoglobins", Enter}));
  EXPECT_EQ(editor.recordedDirectory, deep.string());
  // The last 26 characters and the three dots fill the 29 columns. With the 45 characters of text
  // before them that makes 74, and four blanks complete the 78 compared below.
  const std::string end = deep.string().substr(deep.string().size() - 26);
  EXPECT_EQ(text(23, 2, 78), "The current drive and directory settings are ..." + end + "    ");

  // Only the keys and the recordings are reset; the editor stays in the deep directory, which the
  // rename below relies on.
  startAgain();
  EXPECT_FALSE(run({"R", "hb.seq", Enter, "hba.seq", Enter}));
  EXPECT_EQ(readFile(deep / "hba.seq"), "hb");
  EXPECT_TRUE(clock.delays.empty());
}

}  // namespace
}  // namespace koru::test
