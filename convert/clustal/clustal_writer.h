#pragma once
// KORUCLAL: sequences of one type as Clustal input (Pearson/FASTA), residue letters only.

#include <string>

#include "convert/converter.h"

namespace koru {

extern const ConverterProfile ClustalProfile;

// For each sequence a title line, '>' and the 10-character name, then its residue letters in lines
// of 60, each sequence at its own length; gaps and every other character are left out.
std::string writeClustal(const ConverterTable& table);

}  // namespace koru
