#include "database/put_one.h"

#include <optional>

#include "database/database_dialogue.h"
#include "database/database_files.h"
#include "database/database_names.h"
#include "database/pack_command.h"
#include "database/pack_marker.h"
#include "database/residue_packing.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "platform/file_names.h"

namespace koru {

namespace {

// A name that begins with a digit would be read back as an exception line or a deleted entry,
// and one with a blank (or a line end) as several fields: it could never be found again.
bool isStorableName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return name.find_first_of(" \r\n") == std::string::npos;
}

std::string sequenceNumber(const Editor& editor) {
  return std::to_string(editor.state.currentSequence);
}

// The files of the output database; a new, empty database when neither exists.
std::optional<DatabasePaths> openOutputDatabase(Editor& editor) {
  bool unreadable = false;
  if (const auto resolved = resolveDatabase(editor, "outdb", "sqn", "sin", &unreadable))
    return DatabasePaths{resolved->path1, resolved->path2};
  if (unreadable) {
    showMessage(editor, "**** PUT aborted: the data base could not be read");
    return std::nullopt;
  }
  const std::string base = lookupName(databaseNames(editor), "outdb");
  const DatabasePaths paths{base + ".sqn", base + ".sin"};
  for (const std::string& path : {paths.data, paths.index}) {
    if (fileExists(path)) {
      showMessage(editor, shownFileName(path) + " exists, cannot create new data base");
      return std::nullopt;
    }
  }
  writePromptMessage(editor, "Creating new data base");
  if (createDatabaseFiles(paths) != WriteFault::None) {
    showMessage(editor, "**** PUT aborted: cannot create " + shownFileName(paths.data));
    return std::nullopt;
  }
  return paths;
}

void showWriteFault(Editor& editor, bool unchanged) {
  showMessage(editor,
              unchanged
                  ? "**** PUT aborted: the data base could not be written; it is unchanged"
                  : "**** PUT aborted: the data base could not be written nor put back as it was");
}

bool askToReplace(Editor& editor) {
  showStatus(editor);
  openPrompt(editor);
  editor.console.write(
      "[" + sequenceNumber(editor) +
      "] A sequence of that name is already in the database ... Replace it?  <Y/N> ");
  const uint8_t answer = upperCase(readAnswerKey(editor));
  showStatus(editor);
  if (answer == 'Y') return true;
  showMessage(editor, "**** PUT aborted ****");
  return false;
}

}  // namespace

uint8_t putKindForType(uint8_t type) {
  switch (type) {
    case 'P':
      return 'P';
    case 'N':
      return 'D';
    default:
      return 'o';
  }
}

bool putOne(Editor& editor, const PutRequest& request, bool replacing) {
  if (request.name.empty()) {
    showMessage(editor, "You need to name the sequence");
    return false;
  }
  if (!isStorableName(request.name)) {
    showMessage(editor,
                "[" + sequenceNumber(editor) +
                    "] A name in the data base must not begin with a digit or hold a blank.");
    return false;
  }
  const auto paths = openOutputDatabase(editor);
  if (!paths) return false;
  if (request.residues.empty()) {
    showMessage(editor, "No sequence!");
    return false;
  }

  const bool settled = settleDatabase(*paths);
  const IndexTotals totals =
      settled ? scanIndex(paths->index, request.name, replacing) : IndexTotals{};
  if (!settled || !totals.readable) {
    showMessage(editor, "**** PUT aborted: cannot read " + shownFileName(paths->index));
    return false;
  }
  if (totals.found && !replacing) return askToReplace(editor);

  openPrompt(editor);
  editor.console.write("PUTTING ... Sequence [" + sequenceNumber(editor) + "]");
  const uint8_t state = chooseState(request.kind, request.residues);
  const AppendResult appended = appendSequence(*paths, request.name, request.residues, state);
  if (appended.fault == WriteFault::Full) {
    showMessage(editor, "**** PUT aborted: the data base is full; it is unchanged");
    return false;
  }
  if (appended.fault != WriteFault::None) {
    showWriteFault(editor, appended.fault != WriteFault::CannotTakeBack);
    return false;
  }
  // The old entry is marked deleted only once the new one is stored, so that a failure never
  // leaves the database without either.
  const MarkOutcome marked = replacing && totals.found
                                 ? markEntryDeleted(paths->index, request.name)
                                 : MarkOutcome::Marked;
  if (marked == MarkOutcome::MaybeMarked) {
    // The old entry may read as deleted: the new one stays, so that the sequence is not lost.
    showMessage(editor,
                "**** PUT aborted: the new entry is stored; the old one may not be marked deleted");
    return false;
  }
  if (marked != MarkOutcome::Marked) {
    showWriteFault(editor, cutBack(*paths, appended.before));
    return false;
  }
  if (needsPacking(totals)) packDatabase(editor, "outdb");
  showStatus(editor);
  return false;
}

}  // namespace koru
