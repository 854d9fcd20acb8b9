// Keys whose commands are not built yet do nothing.
#include "ops/ops_commands.h"

namespace koru {

void blockCommand(Editor&) {}
void findText(Editor&) {}
void replaceCharacter(Editor&) {}
void matchSequences(Editor&, MatchKind) {}

}  // namespace koru
