// A FASTA file of many megabytes is read in pieces at once, one a processor: its records are
// independent, and a piece that begins with a title line reads as the same records as it does in
// the whole file. The pieces' records follow one another as the pieces do; what a cut of names
// makes distinct is a matter of the whole file, so a file whose names were cut is read again in
// one pass.
#include <algorithm>
#include <vector>

#include "alignment/formats.h"
#include "common/in_pieces.h"

namespace koru::alignment {

namespace {

constexpr std::size_t LeastPieceBytes = std::size_t{8} << 20;

// Where the first line that begins with '>' at or after `from` begins; npos when none does.
std::size_t titleAtOrAfter(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find('>', from); at != std::string_view::npos;
       at = text.find('>', at + 1))
    if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') return at;
  return std::string_view::npos;
}

// The pieces: the first from the file's start, each other one from a title line after the
// first title; a single piece for a small file.
std::vector<std::string_view> piecesOf(std::string_view text) {
  const std::size_t count = pieceCount(text.size(), LeastPieceBytes);
  std::vector<std::string_view> pieces;
  const std::size_t firstTitle = titleAtOrAfter(text, 0);
  std::size_t start = 0;
  for (std::size_t k = 1; k < count && firstTitle != std::string_view::npos; ++k) {
    const std::size_t next =
        titleAtOrAfter(text, std::max(k * text.size() / count, firstTitle + 1));
    if (next == std::string_view::npos) break;
    if (next <= start) continue;
    pieces.push_back(text.substr(start, next - start));
    start = next;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

ReadResult readFasta(std::string_view text, const Limits& limits) {
  const std::vector<std::string_view> pieces = piecesOf(text);
  if (pieces.size() < 2) return readFastaInOnePass(text, limits);
  Limits pieceLimits = limits;
  pieceLimits.progress = nullptr;  // the pieces are read in no order: all of them are told at once
  std::vector<ReadResult> results(pieces.size());
  runInPieces(pieces.size(),
              [&](std::size_t i) { results[i] = readFastaInOnePass(pieces[i], pieceLimits); });
  // Only the first piece can fail (residues before its first title); the others begin with one.
  if (!results[0].ok) return std::move(results[0]);
  if (std::any_of(results.begin(), results.end(), [](const ReadResult& r) { return r.namesCut; }))
    return readFastaInOnePass(text, limits);
  ReadResult whole = std::move(results[0]);
  for (std::size_t i = 1; i < results.size(); ++i) {
    whole.recordsInFile += results[i].recordsInFile;
    for (Record& record : results[i].records)
      if (whole.records.size() < limits.records) whole.records.push_back(std::move(record));
  }
  if (limits.progress != nullptr) limits.progress->readUpTo(text.data() + text.size());
  return whole;
}

}  // namespace koru::alignment
