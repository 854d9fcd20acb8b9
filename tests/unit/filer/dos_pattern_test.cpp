#include "platform/dos_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace koru {
namespace {

struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class DosPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(DosPatternTest, MatchesAsDosDid) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches)
      << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosPatternTest,
    testing::Values(
        // *.* is every name, with or without an extension, long or with several dots
        PatternCase{"*.*", "README", true}, PatternCase{"*.*", "seq.txt", true},
        PatternCase{"*.*", "archive.tar.gz", true},
        PatternCase{"*.*", "a_rather_long_linux_file_name.sequence", true},
        PatternCase{"*.*", "trailing.", true},
        // * alone has an empty extension: only names without one
        PatternCase{"*", "README", true}, PatternCase{"*", "seq.txt", false},
        // the extension is what follows the last dot
        PatternCase{"*.gz", "archive.tar.gz", true}, PatternCase{"*.tar", "archive.tar.gz", false},
        PatternCase{"archive.tar.*", "archive.tar.gz", true},
        // letters match regardless of case; the name keeps its own
        PatternCase{"*.TXT", "notes.txt", true}, PatternCase{"Notes.*", "NOTES.seq", true},
        PatternCase{"*.txt", "notes.txq", false},
        // ? is one character, or none once the part has ended
        PatternCase{"A?.SEQ", "A.SEQ", true}, PatternCase{"A?.SEQ", "AB.SEQ", true},
        PatternCase{"A?.SEQ", "ABC.SEQ", false}, PatternCase{"?B", "B", false},
        PatternCase{"????????.???", "SEQ1.S", true}, PatternCase{"*.?", "x.ab", false},
        // * matches the rest of its part; what follows it in that part is ignored
        PatternCase{"A*B.TXT", "AXYZ.TXT", true}, PatternCase{"A*.TXT", "BA.TXT", false},
        PatternCase{"*.T*", "x.tab", true}, PatternCase{"*.T*", "x", false},
        // plain names match only themselves
        PatternCase{"seq.txt", "seq.txt", true}, PatternCase{"seq.txt", "seq.txt2", false},
        PatternCase{"seq", "seq.txt", false}, PatternCase{"seq.", "seq", true},
        // every byte of code page 437 is an ordinary character
        PatternCase{"\x81"
                    "ber.*",
                    "\x81"
                    "ber.txt",
                    true},
        PatternCase{"\x81"
                    "ber.*",
                    "\x9a"
                    "ber.txt",
                    false}));

}  // namespace
}  // namespace koru
