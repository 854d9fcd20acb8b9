// Keys whose commands are not built yet do nothing.
#include "print/print_commands.h"

namespace koru {

void showHelp(Editor&, HelpMode) {}

}  // namespace koru
