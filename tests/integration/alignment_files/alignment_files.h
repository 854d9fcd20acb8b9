#pragma once
// What the alignment-file tests share: alignment texts, and the workspace as names and residues.

#include <string>
#include <utility>
#include <vector>

#include "tests/support/session.h"

namespace koru::test {

using NamedResidues = std::vector<std::pair<std::string, std::string>>;

// A FASTA file of these records, residues in lines of 60.
inline std::string fastaText(const NamedResidues& records) {
  std::string text;
  for (const auto& [name, residues] : records) {
    text += ">" + name + "\n";
    for (std::size_t i = 0; i < residues.size(); i += 60) text += residues.substr(i, 60) + "\n";
  }
  return text;
}

// `count` records named s1, s2, ... of `length` residues each.
inline NamedResidues manyRecords(int count, std::size_t length = 8) {
  NamedResidues records;
  for (int i = 1; i <= count; ++i)
    records.push_back({"s" + std::to_string(i), std::string(length, "ACGT"[i % 4])});
  return records;
}

// The names and residues of every sequence, in slot order.
inline NamedResidues workspaceOf(const EditorSession& session) {
  NamedResidues records;
  for (int slot = 1; slot <= session.editor.table.count; ++slot)
    records.push_back({session.editor.table[slot].name, session.residues(slot)});
  return records;
}

inline bool isLoneEmptySequence(const EditorSession& session) {
  return session.editor.table.count == 1 && session.editor.table[1].length == 1;
}

}  // namespace koru::test
