#pragma once
// The print-out settings, kept for the run and saved only in a driver file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ascii.h"

namespace koru {

// Bounds of the texts; a longer value is cut when stored.
constexpr std::size_t MaxDestinationLength = 80;
constexpr std::size_t MaxTitleLength = 80;
constexpr std::size_t MaxMarginLength = 80;
constexpr std::size_t MaxEpsonCommandLength = 5;
constexpr std::size_t MaxOrientationCommandLength = 10;
constexpr std::size_t MaxFontCommandLength = 80;
constexpr std::size_t MaxUserCommandLength = 50;

struct Editor;

constexpr int MinLineLength = 2;
constexpr int MaxLineLength = 255;

// The printer presets, in the order of their keys A to F.
enum class Preset {
  EpsonCompressed,
  EpsonFullSize,
  HpljLandscape,
  HpljPortrait,
  HpljLineprint,
  HpljCourier
};
constexpr int PresetCount = 6;

struct PrintSettings {
  std::string destination = "PRN";
  std::string title = " ";
  // The numbers hold 16-bit values (the name width 0 to 255), as a driver file carries them.
  int leftMargin = 4;
  std::string marginText = "    ";  // always leftMargin blanks, at most 80
  int lineLength = 60;              // residues per printed line
  int pageLength = 60;              // lines per page
  int topMargin = 2;                // empty lines at the top of a page
  int groupSpacing = 1;             // empty lines after each group
  int nameWidth = 10;               // width of the name column
  bool noPageBreaks = false;
  bool skipBlankLines = false;
  // Written to the printer, in this order, at the start of every run.
  std::string epsonCommand;
  std::string orientationCommand;
  std::string fontCommand;
  std::string userCommand;
  std::array<bool, PresetCount> presetMarks{};  // by Preset

  bool& mark(Preset preset) { return presetMarks[static_cast<std::size_t>(preset)]; }
  bool mark(Preset preset) const { return presetMarks[static_cast<std::size_t>(preset)]; }
};

// The longest page the settings take: a 16-bit number, or twice the number of sequences when
// that is more, so that a page can hold a line of every sequence under its header.
inline int longestPageLength(int sequences) {
  return sequences > INT16_MAX / 2 ? 2 * sequences : INT16_MAX;
}

// The editor's settings, the values above at the start.
PrintSettings& printSettings(Editor& editor);

inline std::string boundedText(std::string_view text, std::size_t bound) {
  return std::string(text.substr(0, bound));
}

// "PRN" (the printer) and "CON" (the screen) are known in any case; every other name is a file.
inline bool isPrinterDestination(std::string_view destination) {
  return equalCaseBlind(destination, "PRN");
}
inline bool isScreenDestination(std::string_view destination) {
  return equalCaseBlind(destination, "CON");
}

// Sets the left margin and rebuilds its text: that many blanks, none below 1, at most 80.
inline void setLeftMargin(PrintSettings& settings, int margin) {
  settings.leftMargin = margin;
  const std::size_t blanks = margin < 1 ? 0 : static_cast<std::size_t>(margin);
  settings.marginText.assign(blanks < MaxMarginLength ? blanks : MaxMarginLength, ' ');
}

}  // namespace koru
