// Keys whose commands are not built yet do nothing.
#include "ops/ops_commands.h"

namespace koru {

void blockCommand(Editor&) {}
void findText(Editor&) {}
void replaceCharacter(Editor&) {}
void spaceOut(Editor&, int) {}
void translateSequence(Editor&) {}
void complementSequence(Editor&) {}
void matchSequences(Editor&, MatchKind) {}
void moveSequence(Editor&) {}
void joinSequences(Editor&) {}

}  // namespace koru
