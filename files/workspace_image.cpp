/*
 * Builds the save file's bytes in memory with the writeSaveFile that SAVE uses, and finds changes
 * by comparing them with the image in editor.keptWorkspace.
 */
#include "files/workspace_image.h"

#include "savefile/save_file.h"

namespace koru {

std::vector<uint8_t> workspaceImage(const Editor& editor) {
  std::vector<const SequenceRecord*> records;
  for (int slot = 1; slot <= editor.table.count; ++slot) records.push_back(&editor.table[slot]);
  MemorySink sink;
  (void)writeSaveFile(sink, records);  // memory takes every byte
  // Without std::move the member would be copied.
  return std::move(sink.bytes);
}

void markWorkspaceKept(Editor& editor) {
  editor.keptWorkspace = workspaceImage(editor);
}

bool workspaceChanged(const Editor& editor) {
  return !editor.keptWorkspace.empty() && workspaceImage(editor) != editor.keptWorkspace;
}

}  // namespace koru
