#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace koru {
namespace {

TEST(FileNames, ATypedNameIsTheUtf8OfItsGlyphs) {
  EXPECT_EQ(fileNameFromTyped("caf\x82.txt"), "caf\xC3\xA9.txt");
  EXPECT_EQ(fileNameFromTyped("\xE1-\xDB"), "\xC3\x9F-\xE2\x96\x88");  // ß and the full block
  EXPECT_EQ(fileNameFromTyped("plain/ascii.sav"), "plain/ascii.sav");
}

// Every code that can be typed comes back as itself when its file's name is shown.
TEST(FileNames, EveryTypedCodeIsShownAsItWasTyped) {
  for (int code = 0x20; code <= 0xFF; ++code) {
    const std::string typed(1, static_cast<char>(code));
    EXPECT_EQ(shownFileName(fileNameFromTyped(typed)), typed) << code;
  }
}

TEST(FileNames, NamesWithoutAGlyphOrWithoutUtf8AreStillShown) {
  EXPECT_EQ(shownFileName("\xE2\x82\xAC.txt"), "?.txt");   // the euro sign has no glyph
  EXPECT_EQ(shownFileName("\xF0\x9F\x98\x80"), "?");       // nor has an emoji
  EXPECT_EQ(shownFileName("old\xE9.txt"), "old\xE9.txt");  // Latin-1: the byte's own glyph
  EXPECT_EQ(shownFileName("cut\xC3"), "cut\xC3");          // a character cut off
}

}  // namespace
}  // namespace koru
