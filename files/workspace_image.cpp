#include "files/workspace_image.h"

#include <sys/stat.h>

#include "savefile/save_file.h"

namespace koru {

std::vector<uint8_t> workspaceImage(const Editor& editor) {
  std::vector<const SequenceRecord*> records;
  for (int slot = 1; slot <= editor.table.count; ++slot) records.push_back(&editor.table[slot]);
  MemorySink sink;
  (void)writeSaveFile(sink, records);  // memory takes every byte
  return std::move(sink.bytes);
}

void markWorkspaceKept(Editor& editor) {
  editor.keptWorkspace = workspaceImage(editor);
}

bool workspaceChanged(const Editor& editor) {
  return !editor.keptWorkspace.empty() && workspaceImage(editor) != editor.keptWorkspace;
}

void takeFileMode(Editor& editor, const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) editor.workspaceFileMode = info.st_mode & 0666;
}

void addFileMode(Editor& editor, const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) editor.workspaceFileMode &= info.st_mode & 0666;
}

}  // namespace koru
