#pragma once
// Packing the database named in DatabaseNames, as PUT does when deleted entries hold too much.

#include <string_view>

#include "editor/editor.h"

namespace koru {

// Packs the database held under `key`. A pack that cannot be done leaves the database as it was
// and says why on the message line; false then.
bool packDatabase(Editor& editor, std::string_view key);

}  // namespace koru
