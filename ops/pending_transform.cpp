// Keys whose commands are not built yet do nothing.
#include "ops/ops_commands.h"

namespace koru {

void spaceOut(Editor&, int) {}
void translateSequence(Editor&) {}
void complementSequence(Editor&) {}
void moveSequence(Editor&) {}
void joinSequences(Editor&) {}

}  // namespace koru
