/*
 * Holds the presets' byte strings and keeps marks and commands in PrintSettings in step. Presets
 * fall into three groups with one command string each, so selecting a preset replaces the command
 * of its group. The user command stands apart: togglePreset leaves it alone, and appendUserCommand
 * extends it.
 */
#include "print/printer_presets.h"

#include <array>

#include "print/printer_numbers.h"

namespace koru {

namespace {

using namespace std::string_view_literals;

// Indexed by the Preset value, so the order here must follow the enumeration and the letters A to
// F that the section accepts.
const std::array<PresetCommand, PresetCount> presets{{
    {"    A. Epson Compressed", "\x0F"sv},
    {"     B.Epson Full size", "\x12"sv},
    {"      C. HPLJ Landscape", "\x1B&l1O"sv},
    {"    D. HPLJ Portrait        ", "E\x1B&l0O"sv},
    {"E. HPLJ Lineprint      ", "\x1B(10U\x1B(sp16.66h8.5vsb0T"sv},
    {"F. HPLJ Courier", "\x1B(10U\x1B(sp10h12vsb3T"sv},
}};

enum class PresetGroup { Epson, Orientation, Font };

PresetGroup groupOf(Preset preset) {
  switch (preset) {
    case Preset::EpsonCompressed:
    case Preset::EpsonFullSize:
      return PresetGroup::Epson;
    case Preset::HpljLandscape:
    case Preset::HpljPortrait:
      return PresetGroup::Orientation;
    default:
      return PresetGroup::Font;
  }
}

// Returns a reference into `settings`, through which togglePreset clears or assigns the command.
std::string& groupText(PrintSettings& settings, PresetGroup group) {
  switch (group) {
    case PresetGroup::Epson:
      return settings.epsonCommand;
    case PresetGroup::Orientation:
      return settings.orientationCommand;
    default:
      return settings.fontCommand;
  }
}

std::size_t groupBound(PresetGroup group) {
  switch (group) {
    case PresetGroup::Epson:
      return MaxEpsonCommandLength;
    case PresetGroup::Orientation:
      return MaxOrientationCommandLength;
    default:
      return MaxFontCommandLength;
  }
}

// Clears the marks alone; the caller has to clear or replace the group's command as well, or the
// two would disagree.
void clearGroupMarks(PrintSettings& settings, PresetGroup group) {
  for (int p = 0; p < PresetCount; ++p)
    if (groupOf(static_cast<Preset>(p)) == group) settings.presetMarks[p] = false;
}

}  // namespace

const PresetCommand& presetCommand(Preset preset) {
  return presets[static_cast<std::size_t>(preset)];
}

void togglePreset(PrintSettings& settings, Preset preset) {
  const PresetGroup group = groupOf(preset);
  // Deselecting empties this group's command and returns before the other groups are touched.
  if (settings.mark(preset)) {
    settings.mark(preset) = false;
    groupText(settings, group).clear();
    return;
  }
  clearGroupMarks(settings, group);
  // Orientation and font can be in force together, Epson with neither. With C and F marked, A
  // leaves A alone; E after that clears A and stands by itself.
  if (group == PresetGroup::Epson) {
    clearGroupMarks(settings, PresetGroup::Orientation);
    clearGroupMarks(settings, PresetGroup::Font);
    settings.orientationCommand.clear();
    settings.fontCommand.clear();
  } else {
    clearGroupMarks(settings, PresetGroup::Epson);
    settings.epsonCommand.clear();
  }
  settings.mark(preset) = true;
  groupText(settings, group) = boundedText(presetCommand(preset).bytes, groupBound(group));
}

void appendUserCommand(PrintSettings& settings, std::string_view line) {
  std::string& command = settings.userCommand;
  bool inNumber = false;
  std::string number;
  auto append = [&command](char byte) {
    // Bytes beyond the limit are dropped one by one while the rest of the line is still read.
    if (command.size() < MaxUserCommandLength) command.push_back(byte);
  };
  for (char c : line) {
    if (c == ']') {
      const int value = parseWholeNumber(number).value_or(0);
      // "[27]" appends byte 27; "[300]" appends 300 & 0xFF = 44, and "[-1]" appends 255.
      append(static_cast<char>(static_cast<uint8_t>(value & 0xFF)));
      inNumber = false;
      number.clear();
    } else if (inNumber) {
      number.push_back(c);
    } else if (c == '[') {
      // The bracket itself is not stored; the characters after it gather in `number` until the
      // ']'.
      inNumber = true;
    } else {
      append(c);
    }
  }
}

}  // namespace koru
