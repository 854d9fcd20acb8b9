// What a rescue keeps: the workspace when it changed since it was last saved, restored or started,
// in a file of a name no other file has.
#include <gtest/gtest.h>

#include <string>

#include "files/rescue_file.h"
#include "files/workspace_image.h"
#include "tests/integration/save_restore/workspace_files.h"

namespace koru::test {
namespace {

TEST(Rescue, AChangeIsWhatDiffersFromTheLastSaveRestoreOrStart) {
  TempDir dir;
  const std::string saved = dir.write("saved.sav", saveFileText({sequenceOf("GGG", "kept")}));
  EditorSession session;
  EXPECT_FALSE(workspaceChanged(session.editor));  // as it started
  session.press({"ACGT"});
  EXPECT_TRUE(workspaceChanged(session.editor));
  session.press({Backspace, Backspace, Backspace, Backspace});
  EXPECT_FALSE(workspaceChanged(session.editor));  // back to what it started with
  session.press({"AC", AltS, dir.path("work.sav"), Enter});
  EXPECT_FALSE(workspaceChanged(session.editor));
  session.press({AltR, saved, Enter});  // added to a kept workspace: all of it is in files
  EXPECT_FALSE(workspaceChanged(session.editor));
  session.press({"T"});
  session.press({AltR, saved, Enter});  // added to a changed one: the change is still unsaved
  EXPECT_TRUE(workspaceChanged(session.editor));
  session.press({AltS, "/dev/null", Enter, Esc, "Y"});  // a device keeps nothing
  EXPECT_TRUE(workspaceChanged(session.editor));
}

TEST(Rescue, TheFileIsANewSaveFileEvenInTheSameSecond) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "ACGTTGCA");
  const std::vector<uint8_t> image = workspaceImage(session.editor);
  const std::time_t when = 1798123812;  // the same second for all three
  const auto first = writeRescueFile(image, dir.directory(), when);
  const auto second = writeRescueFile(image, dir.directory(), when);
  const auto third = writeRescueFile(image, dir.directory(), when);
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first->ends_with(".sav"));
  EXPECT_EQ(second->substr(0, second->size() - 6), first->substr(0, first->size() - 4));
  EXPECT_TRUE(second->ends_with("-2.sav"));
  EXPECT_TRUE(third->ends_with("-3.sav"));
  EXPECT_EQ(dir.read(std::filesystem::path(*first).filename()),
            saveFileText({session.sequence(1)}));
  EXPECT_FALSE(writeRescueFile(image, dir.path("missing"), when));
  EXPECT_EQ(newestRescueFile(dir.directory()).value_or("").substr(0, 12), "koru-rescue-");
}

}  // namespace
}  // namespace koru::test
