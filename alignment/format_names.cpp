#include <array>
#include <utility>

#include "alignment/alignment.h"
#include "alignment/text.h"

namespace koru::alignment {

namespace {

constexpr std::array<std::pair<std::string_view, Format>, 15> Extensions = {{
    {"fasta", Format::Fasta},
    {"fa", Format::Fasta},
    {"fas", Format::Fasta},
    {"afa", Format::Fasta},
    {"fna", Format::Fasta},
    {"faa", Format::Fasta},
    {"aln", Format::Clustal},
    {"clustal", Format::Clustal},
    {"phy", Format::Phylip},
    {"phylip", Format::Phylip},
    {"sto", Format::Stockholm},
    {"stk", Format::Stockholm},
    {"nex", Format::Nexus},
    {"nexus", Format::Nexus},
    {"msf", Format::Msf},
}};

constexpr std::array<std::pair<std::string_view, Format>, 6> Words = {{
    {"fasta", Format::Fasta},
    {"clustal", Format::Clustal},
    {"phylip", Format::Phylip},
    {"stockholm", Format::Stockholm},
    {"nexus", Format::Nexus},
    {"msf", Format::Msf},
}};

}  // namespace

std::optional<Format> formatForFileName(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view extension = fileName.substr(dot + 1);
  for (const auto& [word, format] : Extensions)
    if (equalCaseBlind(extension, word)) return format;
  return std::nullopt;
}

std::optional<Format> formatForWord(std::string_view word) {
  for (const auto& [name, format] : Words)
    if (equalCaseBlind(word, name)) return format;
  return std::nullopt;
}

std::string_view formatWord(Format format) {
  if (format == Format::Pir) return "pir";
  for (const auto& [name, value] : Words)
    if (value == format) return name;
  return {};
}

}  // namespace koru::alignment
