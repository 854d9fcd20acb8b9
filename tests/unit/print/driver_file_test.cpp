#include "print/driver_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace koru {
namespace {

// The second preset mark is false while the other five are true, so a writer that put that mark
// into the file would show up as a 0 among the ones.
PrintSettings changedSettings() {
  PrintSettings s;
  s.destination = "out/List.prn";
  s.title = "Globins aligned";
  setLeftMargin(s, 7);
  s.lineLength = 50;
  s.noPageBreaks = true;
  s.pageLength = 66;
  s.topMargin = -3;
  s.groupSpacing = 0;
  s.nameWidth = 12;
  s.skipBlankLines = true;
  s.epsonCommand = "\x0F";
  s.orientationCommand = "E\x1B&l0O";
  s.fontCommand = "\x1B(10U";
  // The length 4 is needed because the command holds a zero byte, at which a plain literal would
  // end. The octal \033 keeps the E apart; after \x1B it would be read as one more hex digit.
  s.userCommand = std::string("\033E\x00\xFE", 4);
  s.presetMarks = {true, false, true, true, true, true};
  return s;
}

// Compares field by field, so that a failure names the setting. A field added to PrintSettings
// goes unchecked by the tests below until it is added here.
void expectSameSettings(const PrintSettings& a, const PrintSettings& b) {
  EXPECT_EQ(a.destination, b.destination);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.leftMargin, b.leftMargin);
  EXPECT_EQ(a.marginText, b.marginText);
  EXPECT_EQ(a.lineLength, b.lineLength);
  EXPECT_EQ(a.pageLength, b.pageLength);
  EXPECT_EQ(a.topMargin, b.topMargin);
  EXPECT_EQ(a.groupSpacing, b.groupSpacing);
  EXPECT_EQ(a.nameWidth, b.nameWidth);
  EXPECT_EQ(a.noPageBreaks, b.noPageBreaks);
  EXPECT_EQ(a.skipBlankLines, b.skipBlankLines);
  EXPECT_EQ(a.epsonCommand, b.epsonCommand);
  EXPECT_EQ(a.orientationCommand, b.orientationCommand);
  EXPECT_EQ(a.fontCommand, b.fontCommand);
  EXPECT_EQ(a.userCommand, b.userCommand);
  EXPECT_EQ(a.presetMarks, b.presetMarks);
}

// Yes/no settings are written as 1 or 0. Six presets give five mark lines at the end, and the left
// margin appears as its number 7 alone, without a line for marginText.
TEST(DriverFile, LinesInTheirOrder) {
  PrintSettings s = changedSettings();
  const std::string expected =
      std::string("\xFD\r\n") +
      "out/List.prn\r\nGlobins aligned\r\n7\r\n50\r\n1\r\n66\r\n-3\r\n0\r\n"
      "12\r\n1\r\n\x0F\r\nE\x1B&l0O\r\n\x1B(10U\r\n" +
      std::string("\033E\x00\xFE", 4) + "\r\n1\r\n1\r\n1\r\n1\r\n1\r\n";
  EXPECT_EQ(driverFileBytes(s), expected);
}

TEST(DriverFile, ReadingBackRestoresAllButTheMarkOfPresetB) {
  const PrintSettings saved = changedSettings();
  std::istringstream file(driverFileBytes(saved));
  PrintSettings read;
  // Set to the opposite of the saved mark, so that a reader touching it would be noticed.
  read.mark(Preset::EpsonFullSize) = true;
  ASSERT_EQ(readDriverFile(file, read), DriverFileRead::Read);
  PrintSettings expected = saved;
  expected.mark(Preset::EpsonFullSize) = true;  // B is not in the file and stays as it was
  expectSameSettings(read, expected);

  PrintSettings withB = saved;
  withB.mark(Preset::EpsonFullSize) = true;
  EXPECT_EQ(driverFileBytes(withB), driverFileBytes(saved));
}

TEST(DriverFile, LineEndsOfAnyKindAndLongLinesCut) {
  // The lines end in LF, CR and CR LF in turn. Text after the mark byte on the first line is
  // ignored, the 100 letters are cut to 80, margin 3 becomes three blanks, and the command 1234567
  // is cut to 5 characters.
  std::istringstream file("\xFD rest of the first line\n" + std::string(100, 'd') +
                          "\rT\n3\r\n60\r\n0\r\n60\r\n2\r\n1\r\n10\r\n0\r\n1234567\r\n\r\n\r\n\r\n"
                          "0\r\n0\r\n0\r\n0\r\n0");  // the last line without its line end
  PrintSettings s;
  ASSERT_EQ(readDriverFile(file, s), DriverFileRead::Read);
  EXPECT_EQ(s.destination, std::string(80, 'd'));
  EXPECT_EQ(s.title, "T");
  EXPECT_EQ(s.marginText, "   ");
  EXPECT_EQ(s.epsonCommand, "12345");
}

TEST(DriverFile, AWrongMarkOrABrokenFileChangesNothing) {
  const std::string good = driverFileBytes(changedSettings());
  std::string notANumber = good;
  // Both searches include the line ends, so they hit the whole line for the line length or the
  // name width and not digits inside another value.
  notANumber.replace(notANumber.find("\r\n50\r\n"), 6, "\r\n5x\r\n");
  std::string widthTooLarge = good;
  widthTooLarge.replace(widthTooLarge.find("\r\n12\r\n"), 6, "\r\n300\r\n");
  struct Case {
    std::string bytes;
    DriverFileRead outcome;
  } cases[] = {
      {"", DriverFileRead::NotDriverFile},
      {"A" + good.substr(1), DriverFileRead::NotDriverFile},
      {"\r\n" + good, DriverFileRead::NotDriverFile},
      {good.substr(0, good.size() - 3), DriverFileRead::Failed},  // ends before the last line
      {notANumber, DriverFileRead::Failed},
      {widthTooLarge, DriverFileRead::Failed},
  };
  for (const Case& c : cases) {
    std::istringstream file(c.bytes);
    PrintSettings s;
    EXPECT_EQ(readDriverFile(file, s), c.outcome);
    // In the number cases the destination, title and margin come before the bad line, yet none of
    // them may reach the settings: a read takes over everything or nothing.
    expectSameSettings(s, PrintSettings{});
  }
}

// A workspace of more sequences than a 16-bit page can hold takes a longer page, and reads it
// back; any other reader refuses a page length beyond 16 bits as before.
TEST(DriverFile, APageLengthBeyondSixteenBitsIsReadOnlyWhereTheSequencesNeedIt) {
  PrintSettings saved;
  saved.pageLength = 150000;
  struct Case {
    int longestPage;
    DriverFileRead outcome;
  } cases[] = {{longestPageLength(100000), DriverFileRead::Read},
               {longestPageLength(21), DriverFileRead::Failed},
               {INT16_MAX, DriverFileRead::Failed}};
  for (const Case& c : cases) {
    std::istringstream file(driverFileBytes(saved));
    PrintSettings read;
    EXPECT_EQ(readDriverFile(file, read, c.longestPage), c.outcome) << c.longestPage;
    EXPECT_EQ(read.pageLength, c.outcome == DriverFileRead::Read ? 150000 : 60);
  }
}

// A CR or LF in a command is written as it stands; reading the file back then takes the lines
// that follow for the wrong settings, and here the first of them is not a number.
TEST(DriverFile, ALineEndInsideACommandMisplacesTheLinesAfterIt) {
  PrintSettings saved;
  saved.userCommand = "\x1B\r\n";
  const std::string bytes = driverFileBytes(saved);
  // The reader takes the lone escape byte as the whole command, so the empty line after it lands
  // where the first preset mark, 0, should be.
  EXPECT_NE(bytes.find("\x1B\r\n\r\n0\r\n"), std::string::npos);
  std::istringstream file(bytes);
  PrintSettings read;
  read.title = "kept";
  EXPECT_EQ(readDriverFile(file, read), DriverFileRead::Failed);
  EXPECT_EQ(read.title, "kept");
}

// Below 1 a print-out would never end; the window keeps the length within 2 to 255.
TEST(DriverFile, LineLengthIsKeptWithinTheWindowsBounds) {
  // Out of range line lengths are brought to the nearest bound, unlike a name width of 300, which
  // fails the read. The first element names the pair type that the bare braces after it take.
  for (auto [stored, read] : {std::pair{0, 2}, {-5, 2}, {1000, 255}, {77, 77}}) {
    PrintSettings saved;
    saved.lineLength = stored;
    std::istringstream file(driverFileBytes(saved));
    PrintSettings s;
    ASSERT_EQ(readDriverFile(file, s), DriverFileRead::Read);
    EXPECT_EQ(s.lineLength, read) << stored;
  }
}

}  // namespace
}  // namespace koru
