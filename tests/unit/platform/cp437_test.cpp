#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace koru {
namespace {

TEST(Cp437, ShowsTheGlyphsTheScreenUses) {
  EXPECT_EQ(cp437Glyph(0), " ");
  EXPECT_EQ(cp437Glyph(1), "☺");
  EXPECT_EQ(cp437Glyph(16), "►");
  EXPECT_EQ(cp437Glyph(17), "◄");
  EXPECT_EQ(cp437Glyph('A'), "A");
  EXPECT_EQ(cp437Glyph(127), "⌂");
  EXPECT_EQ(cp437Glyph(0xC4), "─");
  EXPECT_EQ(cp437Glyph(0xD9), "┘");
  EXPECT_EQ(cp437Glyph(0xDE), "▐");
  EXPECT_EQ(cp437Glyph(0xDA), "┌");
  EXPECT_EQ(cp437Glyph(0xB3), "│");
}

// Every code is one printable character: no control byte, no escape, no two codes alike
// (except code 0, shown as a space).
TEST(Cp437, GivesEveryCodeOnePrintableGlyph) {
  std::set<std::string_view> seen;
  for (int code = 1; code < 256; ++code) {
    const std::string_view glyph = cp437Glyph(static_cast<uint8_t>(code));
    ASSERT_FALSE(glyph.empty()) << code;
    for (char c : glyph) {
      const auto b = static_cast<uint8_t>(c);
      EXPECT_FALSE(b < 0x20 || b == 0x7F) << "control byte in the glyph of " << code;
      if (glyph.size() == 1) {
        EXPECT_LT(b, 0x80) << code;
      }
    }
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << code << " used twice";
  }
}

TEST(Cp437, MapsTypedCharactersBackToTheUpperHalf) {
  EXPECT_EQ(cp437FromUnicode(U'é'), 0x82);
  EXPECT_EQ(cp437FromUnicode(U'─'), 0xC4);
  EXPECT_EQ(cp437FromUnicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(cp437FromUnicode(U'☺'), std::nullopt);  // would be Ctrl-A
  EXPECT_EQ(cp437FromUnicode(U'€'), std::nullopt);
  for (int code = 128; code < 256; ++code) {
    const std::string_view glyph = cp437Glyph(static_cast<uint8_t>(code));
    // Decode the glyph's UTF-8 and find the code again.
    char32_t cp = static_cast<uint8_t>(glyph[0]) & (glyph.size() == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < glyph.size(); ++i)
      cp = (cp << 6) | (static_cast<uint8_t>(glyph[i]) & 0x3F);
    EXPECT_EQ(cp437FromUnicode(cp), code);
  }
}

// Pasted text: every glyph of the upper half comes back as its code; ASCII, control codes
// included, stays; what has no glyph or is no UTF-8 is dropped, and the text after it stays.
TEST(Cp437, TurnsUtf8TextIntoCodes) {
  std::string everyGlyph, everyCode;
  for (int code = 128; code < 256; ++code) {
    everyGlyph += cp437Glyph(static_cast<uint8_t>(code));
    everyCode += static_cast<char>(code);
  }
  EXPECT_EQ(cp437FromUtf8(everyGlyph), everyCode);
  EXPECT_EQ(cp437FromUtf8("AC\r\n\tgt\x1b"), "AC\r\n\tgt\x1b");
  EXPECT_EQ(cp437FromUtf8("a\xe2\x98\xba"
                          "b"),
            "ab");  // a smiley: no Ctrl-A
  EXPECT_EQ(cp437FromUtf8("a\xe2\x82\xac"
                          "b"),
            "ab");  // the euro sign has no glyph
  EXPECT_EQ(cp437FromUtf8("a\xff\xc3"
                          "b\x80"
                          "c\xe2\x94"),
            "abc");  // no UTF-8, cut off
  EXPECT_EQ(cp437FromUtf8("\xf0\x9f\x98\x80"
                          "d"),
            "d");
}

}  // namespace
}  // namespace koru
