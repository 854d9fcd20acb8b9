#pragma once
// Storing one sequence in the output database (the one named "outdb").

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor.h"

namespace koru {

struct PutRequest {
  std::vector<uint8_t> residues;
  uint8_t kind = 'o';  // P a protein, D a nucleic acid, o anything else
  std::string name;
};

// The kind a sequence of `type` is stored as: P gives P, N gives D, T and A give o.
uint8_t putKindForType(uint8_t type);

// Stores `request`, creating the database when neither of its files exists, and packs the
// database when deleted entries hold more than 30% of its residues. Messages name the current
// sequence's number.
//
// When the database holds a sequence of that name already, the user is asked whether to replace
// it: the answer Y returns true and nothing is stored yet; the caller then calls again with
// `replacing`, which stores the new entry and only then marks the old one deleted.
bool putOne(Editor& editor, const PutRequest& request, bool replacing = false);

}  // namespace koru
