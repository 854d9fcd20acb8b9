// Keys whose commands are not built yet do nothing.
#include "database/database_commands.h"

namespace koru {

void putSequences(Editor&, int) {}
void getSequence(Editor&) {}

}  // namespace koru
