// F7 marks a block while no insertion is pending and inserts the block while one is.
#include "ops/block_insertion.h"
#include "ops/block_marking.h"
#include "ops/ops_commands.h"

namespace koru {

void blockCommand(Editor& editor) {
  if (editor.block.copyToMode) {
    insertBlock(editor);
  } else {
    markBlock(editor);
  }
}

}  // namespace koru
