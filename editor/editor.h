#pragma once
// The editor's whole state in one object: the workspace, the editing state, the single-instance
// records of the commands, and the platform services it talks through. A test makes a fresh
// editor in one line; the program makes one in main.

#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editor/layout.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system_resources.h"
#include "savefile/sequence_record.h"

namespace koru {

// The most sequences, and residues in one sequence, that a session's workspace holds.
struct WorkspaceLimits {
  int sequences = MaxSequences;
  int length = MaxLength;
};

// The limits of option w: as much as memory holds, within what a screen can number.
constexpr WorkspaceLimits WholeTerminalLimits{1'000'000, 100'000'000};

// The sequences, by slot. Slots 1 .. count are filled, the others empty.
struct SequenceTable {
  explicit SequenceTable(int capacity = MaxSequences)
      : limit(capacity), slots(static_cast<std::size_t>(std::min(capacity, MaxSequences)) + 1) {}
  int count = 0;
  int limit;                                           // the most sequences it takes
  std::vector<std::unique_ptr<SequenceRecord>> slots;  // slots[0] unused
  int capacity() const { return limit; }
  // Makes slots up to `last` exist (empty) ahead of a count that takes them in.
  void makeRoom(int last) {
    if (static_cast<std::size_t>(last) >= slots.size())
      slots.resize(static_cast<std::size_t>(last) + 1);
  }
  SequenceRecord& operator[](int slot) { return *slots[slot]; }
  const SequenceRecord& operator[](int slot) const { return *slots[slot]; }
};

enum class ScrollMode { Page, LineForward, LineBack, Preset };
enum class RedrawMode { Reset, Keep, Relayout };

struct EditorState {
  ScreenLayout layout = screenLayout(ScreenColumns, ScreenRows, 1, MaxLength);  // computeLayout
  // The first sequence the window shows when not all of them fit (option w): the layout keeps it,
  // moved as little as keeps the current sequence in view.
  int firstShown = 1;
  // With option w, the positions the pages reach (see computeLayout); 0 until there is a layout.
  int lengthBound = 0;
  // window
  int windowStart = 0;
  int windowEnd = layout.positionsPerScreen;
  ScrollMode scrollMode = ScrollMode::Page;
  // cursor
  int cursorColumn = 1;
  int cursorRow = FirstGroupRow;
  int currentSequence = 0;
  int currentPosition = 1;
  int currentPage = 1;
  // modes
  bool insertMode = true;
  bool protectMode = false;
  std::string modeName = " INSERT ";
  // undo
  SequenceRecord undoRecord;
  int undoColumn = 1;
  int undoRow = FirstGroupRow;
  bool undoable = false;
  int undoTarget = 0;
  std::array<int, 4> statusPlaces{};  // where the status line's texts were written last
  // A command that changes several sequences keeps them here as they were, by slot, and Ctrl-U
  // puts them all back instead of undoRecord; cleared with undoable before each key.
  std::vector<std::pair<int, SequenceRecord>> undoRecords;
  // keys and messages
  uint8_t lastKey = 0;
  bool quitRequested = false;
  std::string messageText;
  bool messageUntilKey = false;  // messageText stands on the message line until the next key
  bool inputCancelled = false;
  // options
  bool colourDisplay = true;
  bool fullRedrawOption = false;
  bool nameMatchLines = true;
  bool residueColours = false;  // option r, on a colour display only
};

enum class BlockCommand : uint8_t { None = 0, Copy = 'C', Move = 'M', Delete = 'D', Reuse = 'R' };

struct BlockState {
  std::vector<uint8_t> blockBuffer = std::vector<uint8_t>(1);  // blockBuffer[1 .. blockLength]
  int blockLength = 0;
  int markStart = 0;
  int markEnd = 0;
  uint8_t lastBlockCommand = 0;  // 'C', 'M', 'D', 'R', or 0 when no block was made yet
  bool copyToMode = false;
  bool blockMarking = false;
  // While a MOVE waits for its destination: the sequence the block was cut from, as the cut left
  // it, and where the block stood in it, so that a rescue can put the block back.
  std::optional<SequenceRecord> movedFrom;
  int moveStart = 0;
};

// A file whose alignment was read only in part: what the workspace lacks of it.
struct PartialImport {
  std::string path;  // full path
  std::string lost;  // "sequences 22 to 57", as WRITE ALIGNMENT's question names it
};

// A rescue file read in this run (RESTORE, the start file), as it was then: once its workspace is
// saved in another file it has done its work, and goes if it is still that file.
struct RestoredRescue {
  std::string path;  // full path
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modified = 0;  // modified: ns since the epoch
};

// The five colour values of the display, chosen at start-up.
struct ColourScheme {
  int statusForeground = 14;
  int background = 9;
  int promptForeground = 4;
  int promptBackground = 10;
  int textForeground = 15;
};

struct Editor {
  Editor(Keyboard& keyboard, Clock& clock, SystemResources& system,
         WorkspaceLimits limits = WorkspaceLimits())
      : keyboard(keyboard), clock(clock), system(system), limits(limits), table(limits.sequences) {}

  Console console;
  Keyboard& keyboard;
  Clock& clock;
  SystemResources& system;

  WorkspaceLimits limits;
  SequenceTable table;
  EditorState state;
  BlockState block;
  ColourScheme colours;
  // The records the command folders keep for the run (the genetic code, the print-out settings),
  // by type; the core holds them without knowing them. See commandState.
  std::unordered_map<std::type_index, std::any> commandStates;

  std::string searchText;   // remembered FIND text
  std::string getDatabase;  // remembered GET database
  std::string helpFilePath;
  std::string startDirectory;
  std::string recordedDirectory;
  std::string previousLine;  // the last line typed at a line input (for Ctrl-D and Ctrl-F)
  std::vector<std::string> arguments;  // command-line arguments, program name excluded
  std::string alignmentFile;  // WRITE ALIGNMENT's offer: the file started with, or last written
  std::vector<PartialImport> partialImports;
  // The save-file bytes of the workspace as it was last saved, restored or started; empty before.
  std::vector<uint8_t> keptWorkspace;
  // The workspace is as it was started, and keptWorkspace is to be taken of it before the first
  // key changes anything (see markWorkspaceKeptBeforeTheFirstKey).
  bool keptWorkspacePending = false;
  // The permission bits of the files the workspace came from (the start file, restored files, the
  // last save file): a rescue of it is no more open than they are.
  unsigned workspaceFileMode = 0666;
  // Where a rescue goes when the start directory cannot take it, and where rescues are looked for
  // at the start; none in tests.
  std::vector<std::string> homeDirectories;
  std::vector<RestoredRescue> restoredRescues;
  bool colourScreen = true;  // whether the terminal can show colours
  // Option w: the screen is the terminal's size, the limits WholeTerminalLimits, and the window
  // onto the sequences has its keys.
  bool wholeTerminal = false;
  // The terminal's size while the screen has not taken it yet (option w), and how the key waits
  // where it may be taken at once restore what they show (see ResizableWait).
  std::optional<std::pair<int, int>> requestedScreenSize;
  std::vector<std::function<void()>> resizableWaits;
  bool recordsHeldStill = false;  // see RecordsHeldStill; keys that only move hold them too

  SequenceRecord& current() { return table[state.currentSequence]; }
  int count() const { return table.count; }
};

// The editor's one record of type T, made with its default values on first use.
template <class T>
T& commandState(Editor& editor) {
  std::any& state = editor.commandStates[std::type_index(typeid(T))];
  if (!state.has_value()) state.emplace<T>();
  return *std::any_cast<T>(&state);
}

}  // namespace koru
