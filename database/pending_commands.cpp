// Keys whose commands are not built yet do nothing.
#include "database/database_commands.h"

namespace koru {

void putSequences(Editor&, int) {}

}  // namespace koru
