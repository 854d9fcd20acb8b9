/*
 * Reads the named file whole, then picks its reader by content, not by extension: the first byte
 * marks a save file, and detectFormat recognises an alignment. Each outcome comes back as message
 * text, empty when there is nothing to tell. A missing, empty or imported file becomes
 * alignmentFile; a restored save file does not.
 */
#include "files/start_file.h"

#include <cerrno>
#include <span>

#include "alignment/alignment.h"
#include "files/alignment_import.h"
#include "files/rescue_file.h"
#include "files/restore_workspace.h"
#include "files/workspace_image.h"
#include "savefile/byte_stream.h"

namespace koru {

namespace {

std::string restoreSavedWorkspace(Editor& editor, const std::string& path,
                                  const std::string& bytes) {
  MemorySource file(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  SavedWorkspace saved;
  // Failures of room or memory leave error at None and carry their text in message; an unreadable
  // count sets error but no message.
  if (!readSavedWorkspace(editor, file, saved))
    return aboutFile(path,
                     ": " + std::string(saved.error != SaveFileError::None ? describe(saved.error)
                                                                           : saved.message));
  addRestoredSequences(editor, std::move(saved.records));
  // Comes after the records are placed, so a failed read remembers no rescue.
  rememberRestoredRescue(editor, path);
  return {};
}

StartFileMessage importAlignmentFile(Editor& editor, const std::string& path, std::string& bytes) {
  ImportedAlignment imported;
  std::string message;
  if (!importAlignment(editor, path, bytes, imported, message)) return {message};
  // The workspace is the lone empty sequence startup made: the records always take its place.
  std::string leftOut = placeImportedAlignment(editor, path, imported, {});
  editor.alignmentFile = fullPath(path);
  return {leftOut, !leftOut.empty()};
}

}  // namespace

StartFileMessage openStartFile(Editor& editor, const std::string& path) {
  int descriptor = -1;
  // The test for ELOOP needs errno from this call, so nothing may come between.
  RegularFileStatus status = openRegularFile(path, descriptor);
  // A loop of symbolic links names no file, yet Alt-X could not make one there either.
  if (status == RegularFileStatus::NotFound && errno == ELOOP)
    return {aboutFile(path, " could not be read: a loop of symbolic links; nothing was read")};
  if (status == RegularFileStatus::NotFound) {
    editor.alignmentFile = fullPath(path);
    return {aboutFile(path, " is a new file; Alt-X writes the alignment to it")};
  }
  std::string bytes;
  // The read's result replaces the open's, so one test below covers both failures.
  if (status == RegularFileStatus::Opened) status = readImportFile(descriptor, bytes);
  if (status != RegularFileStatus::Opened)
    return {aboutFile(path, whyNotRead(path, status) + "; nothing was read")};
  takeFileMode(editor, path);
  if (bytes.empty()) {
    editor.alignmentFile = fullPath(path);
    return {aboutFile(path, " is empty; Alt-X writes the alignment to it")};
  }
  // The empty case has returned, so front() is valid. Where char is signed, a byte of 128 or more
  // would compare as negative without the cast.
  if (static_cast<uint8_t>(bytes.front()) == SaveFileMagic)
    return {restoreSavedWorkspace(editor, path, bytes)};
  if (alignment::detectFormat(bytes)) return importAlignmentFile(editor, path, bytes);
  return {aboutFile(path, " is neither a saved file nor an alignment KORU can read")};
}

}  // namespace koru
