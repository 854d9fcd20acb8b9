#pragma once
// What the FILER's commands share: the frame over the whole screen, the window each command asks
// its questions in, the failure notice and the wait for a key that is left to be read.

#include <string>
#include <string_view>

#include "editor/editor.h"

namespace koru {

// A typed file name, as long as the FILER takes it.
constexpr std::size_t FilerNameLength = 79;

// The " FILER " frame over the whole screen; its interior becomes the output window.
void drawFilerFrame(Editor& editor);
// The command menu's framed window, in which each command draws its own; its interior becomes the
// output window.
void openCommandWindow(Editor& editor, std::string_view title);
// Clears the output window and shows `message` in it for one second.
void showFilerFailure(Editor& editor, std::string_view message);

// The current directory (the recorded one when the system cannot tell it).
std::string workingDirectory(Editor& editor);
// A typed name as a full path, taken from the current directory when it is relative.
std::string filerFullPath(Editor& editor, std::string_view name);

// The commands of the menu.
void listDirectory(Editor& editor);
void renameFile(Editor& editor);
void eraseFile(Editor& editor);
void changeDirectory(Editor& editor);
void lookAtFile(Editor& editor);

}  // namespace koru
