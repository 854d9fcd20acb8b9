// Keys whose commands are not built yet do nothing.
#include "filer/filer.h"

namespace koru {

void runFiler(Editor&) {}

}  // namespace koru
