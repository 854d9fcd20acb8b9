/*
 * Checks the path and pattern text that a file search works from: an answer is completed to a full
 * path against a directory, then split into directory and name, and a long path is cut at its
 * front for display.
 */
#include "filer/search_pattern.h"

#include <gtest/gtest.h>

#include "common/shown_text.h"

namespace koru {
namespace {

TEST(SearchPattern, DefaultIsTheDirectoryAndEveryName) {
  EXPECT_EQ(defaultSearchPattern("/"), "/*.*");
  EXPECT_EQ(defaultSearchPattern("/home/ann/seqs"), "/home/ann/seqs/*.*");
}

TEST(SearchPattern, AnswerIsCompletedAndExpandedToAFullPath) {
  struct Case {
    const char* answer;
    const char* pattern;
  };
  // An answer that ends in a slash or in .. stands for a directory and gets *.* added; any other
  // last part is kept as the name, and .. steps are resolved away.
  const Case cases[] = {
      {"*.seq", "/data/work/*.seq"}, {"sub/", "/data/work/sub/*.*"},
      {"..", "/data/*.*"},           {"../..", "/*.*"},
      {"sub/..", "/data/work/*.*"},  {"/", "/*.*"},
      {"/tmp/x.*", "/tmp/x.*"},      {"../other/*.TXT", "/data/other/*.TXT"},
      {"A:", "/data/work/A:"},  // a drive letter names nothing here
  };
  for (const Case& c : cases)
    EXPECT_EQ(searchPatternFromAnswer(c.answer, "/data/work"), c.pattern) << c.answer;
}

TEST(SearchPattern, SplitsIntoDirectoryAndName) {
  const SearchPattern inSubdirectory = splitSearchPattern("/data/work/*.txt");
  EXPECT_EQ(inSubdirectory.directory, "/data/work");
  EXPECT_EQ(inSubdirectory.name, "*.txt");
  const SearchPattern inRoot = splitSearchPattern("/*.*");
  // The root keeps its slash as the directory instead of becoming empty.
  EXPECT_EQ(inRoot.directory, "/");
  EXPECT_EQ(inRoot.name, "*.*");
}

TEST(SearchPattern, FullPathIsTakenFromTheDirectoryWhenRelative) {
  EXPECT_EQ(fullPathFrom("/data/work", "seq.txt"), "/data/work/seq.txt");
  EXPECT_EQ(fullPathFrom("/data/work", "../seq.txt"), "/data/seq.txt");
  EXPECT_EQ(fullPathFrom("/data/work", "/etc/seq.txt"), "/etc/seq.txt");
  EXPECT_EQ(directoryOf("/data/work/seq.txt"), "/data/work");
  EXPECT_EQ(directoryOf("/seq.txt"), "/");
}

TEST(ShownText, LongTextShowsItsEnd) {
  EXPECT_EQ(shownEnd("/home/ann", 29), "/home/ann");
  // The path has 37 characters: the dots take three of the 29, so its last 26 follow them.
  EXPECT_EQ(shownEnd("/home/ann/projects/alignments/globins", 29), "...rojects/alignments/globins");
  EXPECT_EQ(shownEnd("/home/ann/projects/alignments/globins", 29).size(), 29u);
}

}  // namespace
}  // namespace koru
