#pragma once
// The settings prompt box, in which every question of the PRINT-OUT WINDOW is asked: a framed
// window over the lower half of the screen, the question from its first row, the answer at row 9.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace koru {

// Draws the box with "Type   <RET>   to  return to menu" and the '>' of the answer row; the box's
// inside is the output window and the cursor stands on its first row.
void openSettingsBox(Editor& editor);
// Puts the cursor where the answer is typed.
void moveToAnswer(Editor& editor);
// Opens the box, writes the question's rows and reads a line of at most `maxLength` characters.
std::string askInSettingsBox(Editor& editor, std::initializer_list<std::string_view> question,
                             std::size_t maxLength);
// Clears the box and shows `text` on row `row` of it for a second.
void showBoxNotice(Editor& editor, int row, std::string_view text, bool bright);

}  // namespace koru
