// READ and SAVE of a driver file from the PRINT-OUT WINDOW.
#include <gtest/gtest.h>

#include "print/driver_file.h"
#include "tests/integration/print/print_test_support.h"
#include "tests/support/not_regular_file.h"

namespace koru::test {
namespace {

TEST(DriverFileWindow, SaveAndReadBackAllButTheMarkOfPresetB) {
  ScratchDirectory dir;
  const std::string path = dir.path("epson.drv");
  EditorSession session;
  PrintSettings& s = printSettings(session.editor);
  session.press(
      {AltP, "L", "72", Enter, "T", "Kept", Enter, "F", "C", "A", Enter, "S", path, Enter, Esc});
  // The expected bytes are made from the settings still in memory after the window was closed.
  EXPECT_EQ(fileBytes(path), driverFileBytes(s));

  // Gives the line length, the title and the preset other values, so that reading the file has
  // something to put back.
  session.press({AltP, "L", "30", Enter, "T", "Other", Enter, "F", "C", "B", Enter, Esc});
  // Without this mark beforehand, finding it after the read would prove nothing.
  ASSERT_TRUE(s.mark(Preset::EpsonFullSize));
  session.press({AltP, "R", path, Enter, Esc});
  EXPECT_EQ(s.lineLength, 72);
  EXPECT_EQ(s.title, "Kept");
  EXPECT_TRUE(s.noPageBreaks);
  // Preset A's command is back although both marks now stand: the marks alone do not tell which
  // command is in force.
  EXPECT_EQ(s.epsonCommand, "\x0F");
  EXPECT_TRUE(s.mark(Preset::EpsonCompressed));
  EXPECT_TRUE(s.mark(Preset::EpsonFullSize));  // not in the file: as it was
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(DriverFileWindow, TheQuestions) {
  EditorSession session;
  runWindowUntilItWaits(session, {"R"});
  EXPECT_EQ(session.row(14).substr(3, 51), "            READ print-out settings from what file?");
  // The first run was cut off at its question, so the script is emptied before the window is
  // opened anew.
  session.keyboard.clear();
  runWindowUntilItWaits(session, {"S"});
  EXPECT_EQ(session.row(14).substr(3, 51), "            SAVE print-out settings from what file?");
}

TEST(DriverFileWindow, NamesThatDoNotOpenAreAskedAgain) {
  ScratchDirectory dir;
  EditorSession session;
  // Both names are refused without a notice to dismiss, the empty answer gives up, and Esc closes
  // the window. A name taken by mistake would shift the remaining keys onto other commands.
  session.press({AltP, "S", dir.path("no/such/dir"), Enter, dir.directory(), Enter, Enter, Esc});
  session.press({AltP, "R", dir.path("missing"), Enter, dir.directory(), Enter, Enter, Esc});
  EXPECT_TRUE(session.keyboard.empty());
  // Counts the directory's entries: a refused name must not leave a file behind, neither on saving
  // nor on reading.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.directory()), {}), 0);
}

TEST(DriverFileWindow, SavingOverAFileReplacesIt) {
  ScratchDirectory dir;
  const std::string path = dir.path("old.drv");
  writeFileBytes(path, std::string(3000, 'x'));
  EditorSession session;
  session.press({AltP, "S", path, Enter, Esc});
  // The whole content is compared, so old bytes left behind the new ones would show.
  EXPECT_EQ(fileBytes(path), driverFileBytes(PrintSettings{}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.directory()), {}), 1);
}

TEST(DriverFileWindow, AFileWithoutTheMarkChangesNothing) {
  ScratchDirectory dir;
  std::string bytes = driverFileBytes(PrintSettings{});
  bytes[0] = 'x';
  // Were the file read in spite of its spoilt first byte, the line length would become 33. The new
  // number is as long as the old, so nothing else moves.
  bytes.replace(bytes.find("60"), 2, "33");
  writeFileBytes(dir.path("text.drv"), bytes);
  NoticeSession session;
  session.queue({"R", dir.path("text.drv"), Enter, Esc});
  openPrintWindow(session.editor);
  EXPECT_EQ(printSettings(session.editor).lineLength, 60);
  EXPECT_TRUE(session.clock.screens.empty());  // no notice
}

TEST(DriverFileWindow, ABrokenFileIsReportedAndChangesNothing) {
  ScratchDirectory dir;
  std::string bytes = driverFileBytes(PrintSettings{});
  // The line ends are part of the search, so only a line that is exactly 60 is changed.
  bytes.replace(bytes.find("\r\n60\r\n"), 6, "\r\n33\r\n");
  // The cut is at the very end, behind the changed length. That 60 still holds below shows that
  // values read before the error are not taken over.
  bytes.resize(bytes.size() - 6);
  writeFileBytes(dir.path("short.drv"), bytes);
  NoticeSession session;
  session.queue({"R", dir.path("short.drv"), Enter, Esc});
  openPrintWindow(session.editor);
  EXPECT_EQ(printSettings(session.editor).lineLength, 60);
  ASSERT_EQ(session.clock.screens.size(), 1u);
  // A kept screen has 81 characters a row, 80 and a line end, so 13 * 81 + 3 is row 14, column 3.
  EXPECT_EQ(session.clock.screens[0].substr(13 * 81 + 3, 24), "I/O ERROR   READ ABORTED");
}

TEST(DriverFileWindow, AFileThatOpensButCannotBeReadIsReported) {
  NoticeSession session;
  session.queue({"R", "/proc/self/mem", Enter, Esc});  // opens, but its first read fails
  openPrintWindow(session.editor);
  ASSERT_EQ(session.clock.screens.size(), 1u);
  EXPECT_EQ(session.clock.screens[0].substr(13 * 81 + 3, 24), "I/O ERROR   READ ABORTED");
  // Esc was still read as the key that closes the window, so the notice takes no key of its own.
  EXPECT_TRUE(session.keyboard.empty());
}

TEST(DriverFileWindow, APipeADeviceOrADirectoryIsAskedAgainAndNeverWaitedFor) {
  for (const NotRegular kind : EveryNotRegular) {
    ScratchDirectory dir;
    NotRegularFile place(kind, dir.path("place"));
    PrintSettings wanted;
    // Differs from the default of 60, so finding 72 afterwards proves that good.drv was read.
    wanted.lineLength = 72;
    writeFileBytes(dir.path("good.drv"), driverFileBytes(wanted));
    NoticeSession session;
    // The second name is read only when the first was refused.
    session.queue({"R", place.path(), Enter, dir.path("good.drv"), Enter, Esc});
    openPrintWindow(session.editor);
    EXPECT_FALSE(place.waited()) << describe(kind);
    EXPECT_EQ(printSettings(session.editor).lineLength, 72) << describe(kind);
    EXPECT_TRUE(session.clock.screens.empty()) << describe(kind);  // no notice
    EXPECT_TRUE(session.keyboard.empty()) << describe(kind);
  }
}

}  // namespace
}  // namespace koru::test
