/*
 * Checks the parsing of typed numbers, the building of the user command from typed text, and the
 * switching of printer presets. Both appendUserCommand and togglePreset change a PrintSettings in
 * place, so several tests call them repeatedly on one object and check the state after each step.
 * Expected commands are given as byte values.
 */
#include "print/printer_presets.h"

#include <gtest/gtest.h>

#include "print/printer_numbers.h"

namespace koru {
namespace {

// Building byte by byte allows a zero inside the text, and the cast lets values above 127 be
// listed as plain numbers.
std::string bytes(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text.push_back(static_cast<char>(v));
  return text;
}

// Blanks may lead but not follow, and a text without digits gives no value. The limits are -32768
// and 32767; a number beyond them is refused, not cut.
TEST(WholeNumber, AcceptsLeadingBlanksAndASignWithinSixteenBits) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"12", 12},         {"  7", 7},    {"-4", -4},    {"+3", 3},   {"32767", 32767},
      {"-32768", -32768}, {"32768", {}}, {"99999", {}}, {"", {}},    {"  ", {}},
      {"-", {}},          {"12 ", {}},   {"1a", {}},    {"abc", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(UserCommand, BracketedDecimalCodesBecomeBytes) {
  PrintSettings settings;
  appendUserCommand(settings, "[27]E");
  EXPECT_EQ(settings.userCommand, bytes({27, 69}));
  appendUserCommand(settings, "[12]");
  EXPECT_EQ(settings.userCommand, bytes({27, 69, 12}));
  settings.userCommand.clear();
  // 300 - 256 = 44. The number is reduced to one byte, not refused.
  appendUserCommand(settings, "[300]");
  EXPECT_EQ(settings.userCommand, bytes({44}));  // the low eight bits
}

// In [2[7] the number text is "2[7", which does not parse and so gives 0. In x] the closing
// bracket finds no digits and adds a 0 as well. -1 keeps its low eight bits, 255.
TEST(UserCommand, OddBracketsAndTheBound) {
  struct Case {
    const char* line;
    std::string command;
  } cases[] = {
      {"[ab]x", bytes({0, 'x'})},  // not a number gives 0
      {"[]", bytes({0})},
      {"[-1]", bytes({255})},
      {"a[27", "a"},            // an unclosed bracket appends nothing
      {"[2[7]", bytes({0})},    // the second '[' is part of the number text
      {"x]", bytes({'x', 0})},  // ']' always ends a number
  };
  for (const Case& c : cases) {
    // New settings for each case, since appending would otherwise continue the command of the case
    // before.
    PrintSettings settings;
    appendUserCommand(settings, c.line);
    EXPECT_EQ(settings.userCommand, c.command) << c.line;
  }
  PrintSettings settings;
  appendUserCommand(settings, std::string(45, 'a'));
  // The command holds at most 50 bytes: 45 are taken, so five more letters fit and the rest of the
  // line, its bracketed code included, is dropped.
  appendUserCommand(settings, "bcdefghij[27]");
  EXPECT_EQ(settings.userCommand, std::string(45, 'a') + "bcdef");
}

TEST(Presets, PressingTwiceDeselects) {
  PrintSettings settings;
  togglePreset(settings, Preset::EpsonCompressed);
  EXPECT_EQ(settings.epsonCommand, bytes({15}));
  EXPECT_TRUE(settings.mark(Preset::EpsonCompressed));
  togglePreset(settings, Preset::EpsonCompressed);
  EXPECT_EQ(settings.epsonCommand, "");
  EXPECT_FALSE(settings.mark(Preset::EpsonCompressed));
}

// One object goes through the whole sequence, so each step depends on the marks and commands left
// by the one before. Orientation and font have separate commands and can be chosen together;
// within a group the new choice replaces the old command instead of being added to it.
TEST(Presets, HpljGroupsCombineAndEpsonClearsThem) {
  PrintSettings settings;
  togglePreset(settings, Preset::HpljLandscape);
  togglePreset(settings, Preset::HpljLineprint);
  EXPECT_TRUE(settings.mark(Preset::HpljLandscape));
  EXPECT_TRUE(settings.mark(Preset::HpljLineprint));
  EXPECT_EQ(settings.orientationCommand, bytes({27, 38, 108, 49, 79}));
  EXPECT_EQ(settings.fontCommand, bytes({27, 40, 49,  48, 85, 27, 40,  115, 112, 49, 54, 46,
                                         54, 54, 104, 56, 46, 53, 118, 115, 98,  48, 84}));
  togglePreset(settings, Preset::HpljPortrait);  // the other orientation replaces Landscape
  EXPECT_FALSE(settings.mark(Preset::HpljLandscape));
  EXPECT_EQ(settings.orientationCommand, bytes({69, 27, 38, 108, 48, 79}));

  togglePreset(settings, Preset::EpsonFullSize);
  // The marks stand in preset order, with EpsonFullSize second and HpljCourier last. Comparing the
  // whole array also shows that the marks of both HPLJ groups are gone.
  EXPECT_EQ(settings.presetMarks, (std::array<bool, 6>{false, true, false, false, false, false}));
  EXPECT_EQ(settings.epsonCommand, bytes({18}));
  EXPECT_EQ(settings.orientationCommand, "");
  EXPECT_EQ(settings.fontCommand, "");

  togglePreset(settings, Preset::HpljCourier);  // an HPLJ preset clears the Epson command
  EXPECT_EQ(settings.presetMarks, (std::array<bool, 6>{false, false, false, false, false, true}));
  EXPECT_EQ(settings.epsonCommand, "");
  EXPECT_EQ(settings.fontCommand, bytes({27, 40, 49, 48, 85, 27, 40, 115, 112, 49, 48, 104, 49, 50,
                                         118, 115, 98, 51, 84}));
}

}  // namespace
}  // namespace koru
