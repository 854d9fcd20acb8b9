#pragma once
// The FASTA file the converter and start-up benchmarks read: aligned DNA with a gap run every 97
// residues, 60 residues to a line, the same file for the same counts.

#include <cstdint>
#include <fstream>
#include <string>

namespace koru::bench {

inline void writeAlignedFasta(const std::string& path, int count, int length) {
  std::ofstream out(path, std::ios::binary);
  uint32_t seed = 12345;
  std::string line;
  for (int s = 1; s <= count; ++s) {
    out << ">sequence_" << s << "\n";
    for (int p = 0; p < length; ++p) {
      seed = seed * 1103515245u + 12345u;
      line.push_back(p % 97 < 3 ? '-' : "ACGT"[(seed >> 16) & 3]);
      if (line.size() == 60 || p + 1 == length) {
        out << line << "\n";
        line.clear();
      }
    }
  }
}

}  // namespace koru::bench
