#pragma once
// With option w the screen is the terminal's size, and follows it. The terminal's new size is
// taken at once where the program waits for a key and may re-lay the screen out (the key loop,
// block marking), else when it is next back at the key loop: a command's own window or question
// stays as it is meanwhile.

#include <functional>

#include "editor/editor.h"

namespace koru {

// The terminal is now `columns` x `rows` (at least 80 x 25).
void requestScreenSize(Editor& editor, int columns, int rows);
// Re-lays the screen out for a size requested meanwhile, keeping the cursor on its sequence and
// position.
void takeRequestedScreenSize(Editor& editor);

// While one lives, a size requested is taken at once; then `restore` puts back what the waiting
// command shows beyond the editing screen.
class ResizableWait {
 public:
  explicit ResizableWait(
      Editor& editor, std::function<void()> restore = [] {});
  ~ResizableWait();
  ResizableWait(const ResizableWait&) = delete;
  ResizableWait& operator=(const ResizableWait&) = delete;

 private:
  Editor& editor_;
};

}  // namespace koru
