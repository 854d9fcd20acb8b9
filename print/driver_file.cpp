/*
 * Turns the print settings into lines of text and back. The lines carry no names, only their place
 * tells which setting they hold, so driverFileBytes() and readDriverFile() must go through the
 * settings in the same order. Reading fills a copy through DriverLines, which remembers the first
 * failure; the single ok() at the end therefore answers for all the lines before it.
 */
#include "print/driver_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "editor/dialogue.h"

namespace koru {

namespace {

void addLine(std::string& bytes, std::string_view text) {
  bytes.append(text);
  bytes.append("\r\n");
}

void addNumber(std::string& bytes, int value) {
  addLine(bytes, std::to_string(value));
}
void addFlag(std::string& bytes, bool flag) {
  addLine(bytes, flag ? "1" : "0");
}

// One line, its first `bound` bytes kept; false at the end of the file when no line is left.
bool readBoundedLine(std::istream& in, std::string& line, std::size_t bound) {
  line.clear();
  std::istream::int_type c = in.get();
  if (c == std::istream::traits_type::eof()) return false;
  while (c != std::istream::traits_type::eof() && c != '\n' && c != '\r') {
    // Bytes beyond the bound are still read, or the rest of a long line would be taken for the
    // next setting.
    if (line.size() < bound) line.push_back(static_cast<char>(c));
    c = in.get();
  }
  if (c == '\r' && in.peek() == '\n') in.get();
  // Only bad() counts: reaching the end of the file sets the fail bit as well, and a last line
  // without a line end is still good.
  return !in.bad();
}

class DriverLines {
 public:
  explicit DriverLines(std::istream& in) : in_(in) {}

  // Once ok_ is false nothing more is read and `value` stays as it is.
  bool text(std::string& value, std::size_t bound) {
    return ok_ = ok_ && readBoundedLine(in_, value, bound);
  }

  // `value` changes only when the number lies within `low` and `high`; spaces after the number are
  // dropped first.
  bool number(int& value, int low, int high) {
    std::string line;
    if (!text(line, 255)) return false;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    const std::optional<long> parsed = parseInteger(line);
    ok_ = parsed && *parsed >= low && *parsed <= high;
    if (ok_) value = static_cast<int>(*parsed);
    return ok_;
  }

  bool flag(bool& value) {
    int number = 0;
    if (!this->number(number, INT16_MIN, INT16_MAX)) return false;
    // Any number but 0 is true, though only 1 and 0 are written.
    value = number != 0;
    return true;
  }

  bool ok() const { return ok_; }

 private:
  std::istream& in_;
  bool ok_ = true;
};

}  // namespace

std::string driverFileBytes(const PrintSettings& settings) {
  std::string bytes;
  addLine(bytes, std::string(1, static_cast<char>(DriverFileMark)));
  addLine(bytes, settings.destination);
  addLine(bytes, settings.title);
  addNumber(bytes, settings.leftMargin);
  addNumber(bytes, settings.lineLength);
  addFlag(bytes, settings.noPageBreaks);
  addNumber(bytes, settings.pageLength);
  addNumber(bytes, settings.topMargin);
  addNumber(bytes, settings.groupSpacing);
  addNumber(bytes, settings.nameWidth);
  addFlag(bytes, settings.skipBlankLines);
  addLine(bytes, settings.epsonCommand);
  addLine(bytes, settings.orientationCommand);
  addLine(bytes, settings.fontCommand);
  addLine(bytes, settings.userCommand);
  addFlag(bytes, settings.mark(Preset::HpljPortrait));
  addFlag(bytes, settings.mark(Preset::EpsonCompressed));
  addFlag(bytes, settings.mark(Preset::HpljLandscape));
  addFlag(bytes, settings.mark(Preset::HpljCourier));
  addFlag(bytes, settings.mark(Preset::HpljLineprint));
  return bytes;
}

DriverFileRead readDriverFile(std::istream& in, PrintSettings& settings, int longestPage) {
  std::string markLine;
  // With a bound of 1 only the first byte is compared; whatever follows it on the mark line is
  // skipped.
  if (!readBoundedLine(in, markLine, 1) || markLine.empty() ||
      static_cast<uint8_t>(markLine[0]) != DriverFileMark)
    return DriverFileRead::NotDriverFile;

  // Starting from the current settings, not from defaults, is what carries over the mark that has
  // no line in the file.
  PrintSettings read = settings;
  DriverLines lines(in);
  lines.text(read.destination, MaxDestinationLength);
  lines.text(read.title, MaxTitleLength);
  lines.number(read.leftMargin, INT16_MIN, INT16_MAX);
  lines.number(read.lineLength, INT16_MIN, INT16_MAX);
  lines.flag(read.noPageBreaks);
  lines.number(read.pageLength, INT16_MIN, longestPage);
  lines.number(read.topMargin, INT16_MIN, INT16_MAX);
  lines.number(read.groupSpacing, INT16_MIN, INT16_MAX);
  // Out of range here, as with 256, the whole read fails; a line length out of range is brought
  // into range further down instead.
  lines.number(read.nameWidth, 0, 255);
  lines.flag(read.skipBlankLines);
  lines.text(read.epsonCommand, MaxEpsonCommandLength);
  lines.text(read.orientationCommand, MaxOrientationCommandLength);
  lines.text(read.fontCommand, MaxFontCommandLength);
  lines.text(read.userCommand, MaxUserCommandLength);
  lines.flag(read.mark(Preset::HpljPortrait));
  lines.flag(read.mark(Preset::EpsonCompressed));
  lines.flag(read.mark(Preset::HpljLandscape));
  lines.flag(read.mark(Preset::HpljCourier));
  lines.flag(read.mark(Preset::HpljLineprint));
  if (!lines.ok()) return DriverFileRead::Failed;

  // A line length below 1 would make a print-out that never ends; like the window, the file
  // keeps it within 2 to 255.
  read.lineLength = std::clamp(read.lineLength, MinLineLength, MaxLineLength);
  setLeftMargin(read, read.leftMargin);
  settings = read;
  return DriverFileRead::Read;
}

}  // namespace koru
