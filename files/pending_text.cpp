// Keys whose commands are not built yet do nothing.
#include "files/files_commands.h"

namespace koru {

void addSequence(Editor&, SequenceSource) {}
void outputSequence(Editor&) {}

}  // namespace koru
