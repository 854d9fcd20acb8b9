#pragma once
// An alignment of aligned DNA for the benchmarks that open, show, convert and write one: residues
// at random with a gap run every 97 residues, the same for the same size.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace koru::bench {

inline std::vector<std::string> alignedDna(int count, int length) {
  std::vector<std::string> sequences(static_cast<std::size_t>(count));
  uint32_t seed = 12345;
  for (std::string& residues : sequences) {
    residues.reserve(static_cast<std::size_t>(length));
    for (int p = 0; p < length; ++p) {
      seed = seed * 1103515245u + 12345u;
      residues.push_back(p % 97 < 3 ? '-' : "ACGT"[(seed >> 16) & 3]);
    }
  }
  return sequences;
}

inline std::string sequenceName(int slot) {
  return "sequence_" + std::to_string(slot);
}

// The alignment as FASTA, 60 residues to a line.
inline void writeFasta(const std::string& path, const std::vector<std::string>& sequences) {
  std::ofstream out(path, std::ios::binary);
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    out << '>' << sequenceName(static_cast<int>(s) + 1) << '\n';
    for (std::size_t p = 0; p < sequences[s].size(); p += 60)
      out << sequences[s].substr(p, 60) << '\n';
  }
}

}  // namespace koru::bench
