// Keys whose commands are not built yet do nothing.
#include "files/files_commands.h"

namespace koru {

void saveWorkspace(Editor&) {}
void restoreWorkspace(Editor&) {}

}  // namespace koru
