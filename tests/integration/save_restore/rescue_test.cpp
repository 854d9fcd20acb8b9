// What a rescue keeps: the workspace when it changed since it was last saved, restored or started,
// in a file of a name no other file has.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "files/rescue_file.h"
#include "files/workspace_image.h"
#include "tests/integration/alignment_files/alignment_files.h"
#include "tests/integration/save_restore/workspace_files.h"

namespace koru::test {
namespace {

// Limits past the save file's, as a session of larger limits has them.
constexpr WorkspaceLimits Large{.sequences = 100, .length = 30000};
const Keys AltX = Keys::extended(45);

// Biopython's reading of a FASTA file: name, a tab, residues, a line for each record.
std::string biopythonFasta(const std::string& path) {
  const std::string command =
      "/usr/bin/python3 -c 'import sys\nfrom Bio import SeqIO\n"
      "for r in SeqIO.parse(sys.argv[1], \"fasta\"): print(r.description + \"\\t\" + "
      "str(r.seq))' " +
      path + " 2>&1";
  std::string output;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "python3 could not be run";
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  pclose(pipe);
  return output;
}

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
  EXPECT_EQ(rescueFilesIn(dir.directory()).size(), 3u);
}

// A rescue cut short must not look like one: the bytes go into a file beside it, and the rescue's
// own name comes only to the whole file. No write is ever made under that name.
TEST(Rescue, TheFileTakesItsNameOnlyWhenItIsWhole) {
  TempDir dir;
  EditorSession session;
  session.setResidues(1, "ACGTTGCA");
  const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(events, 0);
  ASSERT_GE(inotify_add_watch(events, dir.directory().c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO),
            0);
  const auto rescued = writeRescueFile(workspaceImage(session.editor), dir.directory(), 1798123812);
  ASSERT_TRUE(rescued);
  const std::string name = std::filesystem::path(*rescued).filename();
  std::vector<std::string> writtenUnderItsName;
  alignas(inotify_event) char buffer[8192];
  for (ssize_t n; (n = read(events, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0 && event->name == name && (event->mask & IN_MODIFY))
        writtenUnderItsName.push_back(name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(events);
  EXPECT_TRUE(writtenUnderItsName.empty());
  EXPECT_EQ(dir.listing(), name + " ");  // nothing left beside it
  EXPECT_EQ(dir.read(name), saveFileText({session.sequence(1)}));
}

// A rescue is no more open than the file the workspace came from: the start file, a restored file,
// the last save file; otherwise it is a new file's.
TEST(Rescue, TheFileHasNoMoreOfTheModeThanTheFileTheWorkspaceCameFrom) {
  const mode_t umaskBefore = umask(022);
  struct Case {
    std::string cameFrom;  // "start", "restore", "save" or "" (typed)
    mode_t mode;           // of that file
    mode_t rescued;
  };
  const std::vector<Case> cases = {
      {"", 0, 0644},           {"start", 0600, 0600}, {"start", 0640, 0640}, {"start", 0666, 0644},
      {"restore", 0600, 0600}, {"save", 0600, 0600},  {"save", 0660, 0640},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string file = dir.write("work.sav", saveFileText({sequenceOf("GGG", "kept")}));
    chmod(file.c_str(), c.mode);
    EditorSession session(c.cameFrom == "start" ? std::vector<std::string>{"e", file}
                                                : std::vector<std::string>{"e"});
    session.editor.startDirectory = dir.directory();
    if (c.cameFrom == "restore") session.press({AltR, file, Enter});
    if (c.cameFrom == "save") session.press({"AC", AltS, file, Enter, Esc, "Y"});
    session.press({"T"});
    const Rescue rescue = rescueWorkspace(session.editor);
    ASSERT_FALSE(rescue.path.empty()) << c.cameFrom;
    struct stat info {};
    ASSERT_EQ(stat(rescue.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.rescued) << c.cameFrom << " " << std::oct << c.mode;
  }
  umask(umaskBefore);
}

// A block that M has cut waits in no sequence for its destination: the rescue has it back where
// it was cut. A move given up (Esc), finished (F7) or undone (Ctrl-U) is rescued as it stands.
TEST(Rescue, APendingMoveIsRescuedAsTheWorkspaceWasBeforeIt) {
  struct Case {
    std::vector<Keys> after;  // the keys after M
    std::string rescued;
  };
  const std::vector<Case> cases = {
      {{}, "GGACGTT"},      {{Left}, "GGACGTT"},
      {{Esc}, "GGTT"},      {{Left, F7}, "GGTTACG"},  // the cursor stood after the end
      {{CtrlU}, "GGACGTT"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EditorSession session;
    session.editor.startDirectory = dir.directory();
    session.press({"GGACGTT", Home, Right, Right, F7, Right, Right, Right, "M"});
    ASSERT_EQ(session.residues(1), "GGTT");
    for (const Keys& k : c.after) session.keyboard.pushText(k.bytes);
    session.press({});
    const Rescue rescue = rescueWorkspace(session.editor);
    ASSERT_FALSE(rescue.path.empty()) << c.rescued;
    EditorSession next;
    next.press({AltR, rescue.path, Enter});
    EXPECT_EQ(next.editor.table.count, 1) << c.rescued;
    EXPECT_EQ(next.residues(1), c.rescued);
  }
}

// A rescue restored in this run has done its work once its workspace is saved in a file of its
// own: it goes then, and the next start names it no more. One that was not restored, was changed
// since, or took the save itself stays; so does one whose workspace went to a device.
TEST(Rescue, ARestoredRescueIsRemovedOnceItsWorkspaceIsSaved) {
  struct Case {
    bool restored;
    bool changedSince;
    std::string saveTo;  // in the directory, or a path as it is
    bool removed;
  };
  const std::string name = "koru-rescue-20261224-153012.sav";
  const std::vector<Case> cases = {
      {true, false, "work.sav", true},   {false, false, "work.sav", false},
      {true, true, "work.sav", false},   {true, false, name, false},
      {true, false, "/dev/null", false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string rescue = dir.write(name, saveFileText({sequenceOf("GGG", "kept")}));
    EditorSession session;
    if (c.restored) session.press({AltR, rescue, Enter});
    if (c.changedSince) dir.write(name, saveFileText({sequenceOf("GGGA", "kept")}));
    const std::string target = c.saveTo.starts_with("/") ? c.saveTo : dir.path(c.saveTo);
    for (const std::string& keys : {AltS.bytes, target, Enter.bytes})
      session.keyboard.pushText(keys);
    if (std::filesystem::exists(target)) session.keyboard.pushText("\x1bY");
    session.press({});
    EXPECT_EQ(!std::filesystem::exists(rescue), c.removed) << c.saveTo << c.restored;
    EXPECT_EQ(session.editor.state.messageText == "Saved; the rescue " + name + " is removed",
              c.removed)
        << session.editor.state.messageText;
    EXPECT_EQ(rescueFilesToName(dir.directory(), {}).empty(), c.removed);
  }
}

// HOME may name a directory that is gone: the account's own home is looked at and written to too.
TEST(Rescue, TheAccountsHomeIsTriedAfterHome) {
  const std::string before = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/nonexistent-home", 1);
  const std::vector<std::string> homes = homeDirectories();
  setenv("HOME", before.c_str(), 1);
  ASSERT_EQ(homes.size(), 2u);
  EXPECT_EQ(homes[0], "/nonexistent-home");
  EXPECT_EQ(homes[1], getpwuid(getuid())->pw_dir);

  TempDir dir;
  EditorSession session;
  session.editor.startDirectory = dir.path("gone");
  session.editor.homeDirectories = {"/nonexistent-home", dir.directory()};
  session.press({"ACGT"});
  const Rescue rescue = rescueWorkspace(session.editor);
  EXPECT_EQ(std::filesystem::path(rescue.path).parent_path(), dir.directory());
}

// A workspace that fits a save file is rescued in one, byte for byte, whatever the session's
// limits; one that does not is rescued as FASTA, every sequence whole with its name, which
// Biopython reads, the next start names, and a start file under those limits opens whole.
TEST(Rescue, AWorkspaceNoSaveFileHoldsIsRescuedAsFasta) {
  struct Case {
    int sequences;
    std::size_t length;
    bool fasta;
  };
  const std::vector<Case> cases = {{30, 70, true}, {1, 20000, true}, {21, 18000, false}};
  for (const Case& c : cases) {
    TempDir dir;
    EditorSession session({"e"}, true, Large);
    session.editor.startDirectory = dir.directory();
    session.editor.workspaceFileMode = 0640;
    // Both gaps are '-' in the file, and blanks when it is read back.
    NamedResidues inFile, readBack;
    for (int slot = 1; slot <= c.sequences; ++slot) {
      std::string residues(c.length, "ACGT"[slot % 4]);
      residues[1] = ' ';
      residues[2] = '-';
      session.setResidues(slot, residues);
      session.sequence(slot).name = slot == 2 ? "caf\x82 au lait" : "s" + std::to_string(slot);
      residues[2] = ' ';
      readBack.push_back({session.sequence(slot).name, residues});
      residues[1] = residues[2] = '-';
      inFile.push_back({slot == 2 ? "caf\xC3\xA9 au lait" : "s" + std::to_string(slot), residues});
    }
    const Rescue rescue = rescueWorkspace(session.editor);
    ASSERT_TRUE(rescue.needed);
    const std::string name = std::filesystem::path(rescue.path).filename();
    EXPECT_EQ(dir.listing(), name + " ") << c.sequences;  // nothing beside it
    struct stat info {};
    ASSERT_EQ(stat(rescue.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777 & ~0640u, 0u);  // no wider than the workspace's files
    EXPECT_EQ(rescueFilesToName(dir.directory(), {}), std::vector<std::string>{name});
    if (!c.fasta) {
      EXPECT_TRUE(std::regex_match(name, std::regex(R"(koru-rescue-\d{8}-\d{6}\.sav)"))) << name;
      std::vector<SequenceRecord> kept;
      for (int slot = 1; slot <= c.sequences; ++slot) kept.push_back(session.sequence(slot));
      EXPECT_EQ(dir.read(name), saveFileText(kept));
      continue;
    }
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(koru-rescue-\d{8}-\d{6}\.fasta)"))) << name;
    EXPECT_EQ(rescueReport(rescue), "koru: your workspace is rescued in " + rescue.path +
                                        "; koru w with its name opens it\n");
    std::string expected;
    for (const auto& [named, residues] : inFile) expected += named + "\t" + residues + "\n";
    EXPECT_TRUE(biopythonFasta(rescue.path) == expected) << c.sequences;

    EditorSession next({"e", rescue.path}, true, Large);
    EXPECT_TRUE(workspaceOf(next) == readBack) << c.sequences;
    EXPECT_EQ(next.editor.state.messageText, "") << c.sequences;
  }
}
// Past what a save file holds, a change is still one: a residue beyond the 18,500th, a sequence
// beyond the 21st.
TEST(Rescue, AChangeBeyondWhatASaveFileHoldsIsAChange) {
  for (const int slot : {1, 25}) {
    EditorSession session({"e"}, true, Large);
    for (int s = 1; s <= slot; ++s) session.setResidues(s, std::string(20000, 'A'));
    markWorkspaceKept(session.editor);
    session.sequence(slot).residues[19000] = 'C';
    EXPECT_TRUE(workspaceChanged(session.editor)) << slot;
    session.sequence(slot).residues[19000] = 'A';
    EXPECT_FALSE(workspaceChanged(session.editor)) << slot;
  }
}

// A FASTA rescue read whole (as the start file, or by INPUT) has done its work once its names
// and residues are in a file of their own: SAVE, or WRITE ALIGNMENT that changed nothing. One read
// in part, or written where the format changed something, stays; so does a save-file rescue that
// WRITE ALIGNMENT wrote, which keeps less than it holds.
TEST(Rescue, AFastaRescueReadWholeIsRemovedOnceItsWorkspaceIsWritten) {
  const std::string fasta = "koru-rescue-20261224-153012.fasta";
  const std::string sav = "koru-rescue-20261224-153012.sav";
  struct Case {
    std::string rescue;
    int sequences;
    bool large;
    bool byInput;
    std::string writeTo;
    std::string message;  // empty: the rescue stays
  };
  const std::vector<Case> cases = {
      {fasta, 30, true, false, "work.fasta", "Written; the rescue " + fasta + " is removed"},
      {fasta, 30, true, true, "work.fasta", "Written; the rescue " + fasta + " is removed"},
      {fasta, 2, false, false, "work.sav", "Saved; the rescue " + fasta + " is removed"},
      {fasta, 30, true, false, "work.phy", ""},   // PHYLIP names are one word
      {fasta, 30, false, false, "work.sav", ""},  // 21 of the 30 read
      {sav, 2, false, false, "work.fasta", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    NamedResidues records = manyRecords(c.sequences);
    for (auto& [name, residues] : records) name += " long name";
    const std::string rescue = c.rescue == sav
                                   ? dir.write(sav, saveFileText({sequenceOf("GGG", "kept")}))
                                   : dir.write(fasta, fastaText(records));
    const std::vector<std::string> start =
        c.byInput ? std::vector<std::string>{"e"} : std::vector<std::string>{"e", rescue};
    EditorSession session(start, true, c.large ? Large : WorkspaceLimits());
    if (c.byInput) session.press({AltI, rescue, Enter});
    if (c.rescue == sav) session.press({AltR, rescue, Enter});
    session.press({c.writeTo.ends_with(".sav") ? AltS : AltX, dir.path(c.writeTo), Enter});
    EXPECT_EQ(std::filesystem::exists(rescue), c.message.empty()) << c.writeTo << c.sequences;
    if (!c.message.empty()) {
      EXPECT_EQ(session.editor.state.messageText, c.message) << c.writeTo;
    }
  }
}
}  // namespace
}  // namespace koru::test
