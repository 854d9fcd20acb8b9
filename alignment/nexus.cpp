// NEXUS: the DATA (or CHARACTERS) block's DIMENSIONS, FORMAT and MATRIX; other blocks are passed
// over. The matrix gives each sequence whole after its name, or interleaved, a line of each in
// turn with its name in every block.
#include <algorithm>
#include <optional>

#include "alignment/byte_scan.h"
#include "alignment/formats.h"
#include "alignment/nexus_tokens.h"
#include "alignment/record_collector.h"
#include "alignment/text.h"
#include "alignment/written_records.h"

namespace koru::alignment {

namespace {

struct MatrixFormat {
  char gap = 0;
  char match = 0;
  bool interleaved = false;
};

// -1 stands for a number not given; readDataBlock lets no matrix begin until both are above zero.
struct Dimensions {
  long sequences = -1;
  long sites = -1;
};

// The words of a command up to its ';'; false when the text ends first.
bool readCommand(NexusTokens& tokens, std::vector<NexusToken>& command) {
  // The ';' is taken from the tokens but not put in the command. A quoted ";" is an ordinary word
  // and does not end it.
  command.clear();
  NexusToken token;
  while (tokens.next(token)) {
    if (!token.quoted && token.text == ";") return true;
    command.push_back(token);
  }
  return false;
}

// The value after "KEY =" in a command, when the key is there.
std::optional<std::string> optionValue(const std::vector<NexusToken>& command,
                                       std::string_view key) {
  // The tokenizer gives '=' as a token of its own, so "NTAX=4" and "NTAX = 4" look the same here.
  // Adding to i, not subtracting from the size, keeps the test right for commands of fewer than
  // three words.
  for (std::size_t i = 0; i + 2 < command.size(); ++i)
    if (isKeyword(command[i], key) && command[i + 1].text == "=") return command[i + 2].text;
  return std::nullopt;
}

bool hasOption(const std::vector<NexusToken>& command, std::string_view key) {
  for (const auto& token : command)
    if (isKeyword(token, key)) return true;
  return false;
}

void readDimensions(const std::vector<NexusToken>& command, Dimensions& dimensions) {
  // A key that is missing leaves the earlier value, so the NTAX of a TAXA block lives on when the
  // DATA block gives only NCHAR.
  if (const auto value = optionValue(command, "NTAX")) dimensions.sequences = wholeNumber(*value);
  if (const auto value = optionValue(command, "NCHAR")) dimensions.sites = wholeNumber(*value);
}

MatrixFormat readFormat(const std::vector<NexusToken>& command) {
  MatrixFormat format;
  auto character = [&](std::string_view key) {
    const auto value = optionValue(command, key);
    return value && !value->empty() ? (*value)[0] : '\0';
  };
  format.gap = character("GAP");
  format.match = character("MATCHCHAR");
  const auto interleave = optionValue(command, "INTERLEAVE");
  format.interleaved =
      interleave ? !startsWithCaseBlind(*interleave, "NO") : hasOption(command, "INTERLEAVE");
  return format;
}

// The taxon a name stands for: an unquoted '_' is a blank, so that 't2 the name' and t2_the_name
// name one taxon.
std::string taxonOf(const NexusToken& token) {
  std::string taxon = token.text;
  if (!token.quoted) std::replace(taxon.begin(), taxon.end(), '_', ' ');
  return taxon;
}

class MatrixReader {
 public:
  MatrixReader(NexusTokens& tokens, Dimensions dimensions, MatrixFormat format,
               const Limits& limits)
      : tokens_(tokens),
        dimensions_(dimensions),
        format_(format),
        records_(limits, format.gap != 0 ? format.gap : '.') {}

  ReadResult read() {
    NexusToken token;
    bool expectName = true;
    std::size_t current = 0;
    std::size_t residuesLine = 0;
    std::size_t inBlock = 0;
    bool firstBlock = true;
    bool have = tokens_.next(token);
    while (have) {
      if (!token.quoted && token.text == ";") return finish(inBlock);
      if (expectName) {
        if (format_.interleaved) {
          if (firstBlock) {
            current = records_.add(token.text);
            taxa_.push_back(taxonOf(token));
          } else if (taxa_[inBlock] != taxonOf(token)) {
            return fail(token, "\"" + token.text + "\" where the first block has \"" +
                                   records_.name(inBlock) + "\"");
          } else {
            current = inBlock;
          }
          if (++inBlock == static_cast<std::size_t>(dimensions_.sequences)) {
            inBlock = 0;
            firstBlock = false;
          }
        } else {
          if (records_.count() == static_cast<std::size_t>(dimensions_.sequences))
            return fail(token, "more sequences than NTAX gives");
          current = records_.add(token.text);
        }
        expectName = false;
        residuesLine = 0;
      } else {
        const bool endOfSequence =
            format_.interleaved
                ? (residuesLine != 0 && token.line != residuesLine)
                : records_.length(current) >= static_cast<std::size_t>(dimensions_.sites);
        if (endOfSequence) {
          expectName = true;
          continue;
        }
        if (token.quoted) return fail(token, "a quoted word among residues");
        residuesLine = token.line;
        if (std::string error = appendResidues(current, token.text); !error.empty())
          return fail(token, error);
      }
      have = tokens_.next(token);
    }
    if (!tokens_.error().empty()) return failure(Format::Nexus, tokens_.error());
    return failure(Format::Nexus, "the file ends inside the MATRIX");
  }

  // Whether the matrix was read whole; the caller goes on to the end of the block.
  bool done() const { return done_; }

 private:
  // Missing data is no gap: the MISSING symbol stays among the residues.
  std::string appendResidues(std::size_t index, std::string_view residues) {
    if (residues.find_first_of("({") != std::string_view::npos)
      return "sets of residues in ( ) or { } are not read";
    if (format_.match == 0 || index == 0 ||
        residues.find(format_.match) == std::string_view::npos) {
      records_.append(index, residues);
      return {};
    }
    for (char c : residues) {
      if (c == format_.match) {
        const char first = records_.residueAt(0, records_.length(index));
        if (first != 0) c = first;
      }
      records_.appendOne(index, c);
    }
    return {};
  }

  ReadResult fail(const NexusToken& token, const std::string& error) {
    return failure(Format::Nexus, atLine(token) + error);
  }

  ReadResult finish(std::size_t inBlock) {
    const auto expected = static_cast<std::size_t>(dimensions_.sequences);
    // In an interleaved matrix the count may be right while a later block lacks lines; inBlock
    // tells that. It stays 0 in the other layout.
    if (records_.count() != expected || inBlock != 0)
      return failure(Format::Nexus, "the MATRIX holds " + std::to_string(records_.count()) +
                                        " sequences, NTAX gives " + std::to_string(expected));
    for (std::size_t i = 0; i < records_.count(); ++i)
      if (records_.length(i) != static_cast<std::size_t>(dimensions_.sites))
        return failure(Format::Nexus, sequenceLabel(i, records_.name(i)) + " holds " +
                                          std::to_string(records_.length(i)) +
                                          " sites, NCHAR gives " +
                                          std::to_string(dimensions_.sites));
    // Set only after the counts and lengths agree, so that readDataBlock can tell a whole matrix
    // from a failure.
    done_ = true;
    return records_.finish(Format::Nexus);
  }

  NexusTokens& tokens_;
  Dimensions dimensions_;
  MatrixFormat format_;
  RecordCollector records_;
  std::vector<std::string> taxa_;  // of the first block of an interleaved matrix
  bool done_ = false;
};

bool isBlockEnd(const std::vector<NexusToken>& command) {
  // An empty command, from a stray ';', ends no block.
  return !command.empty() && (isKeyword(command[0], "END") || isKeyword(command[0], "ENDBLOCK"));
}

// Reads a DATA or CHARACTERS block, its BEGIN read; NTAX may come from a TAXA block before it.
ReadResult readDataBlock(NexusTokens& tokens, Dimensions dimensions, const Limits& limits) {
  std::vector<NexusToken> command;
  MatrixFormat format;
  std::optional<ReadResult> matrix;
  NexusToken token;
  while (tokens.next(token)) {
    // MATRIX is caught before readCommand could gather it, because its words are told apart by
    // lines and lengths. MatrixReader takes the closing ';' itself, so the loop goes on with the
    // next command.
    if (isKeyword(token, "MATRIX")) {
      if (matrix) return failure(Format::Nexus, atLine(token) + "a second MATRIX");
      if (dimensions.sites <= 0)
        return failure(Format::Nexus, "the MATRIX comes without NCHAR in DIMENSIONS");
      if (dimensions.sequences <= 0)
        return failure(Format::Nexus, "the MATRIX comes without NTAX in DIMENSIONS");
      // The dimensions and format are copied as they stand now; a DIMENSIONS or FORMAT after the
      // matrix does not change how it was read.
      MatrixReader reader(tokens, dimensions, format, limits);
      matrix = reader.read();
      if (!reader.done()) return std::move(*matrix);
      continue;
    }
    if (!token.quoted && token.text == ";") continue;
    const NexusToken first = token;
    if (!readCommand(tokens, command)) break;
    // The first word was taken to look for MATRIX; it goes back in front because isBlockEnd looks
    // for its word there.
    command.insert(command.begin(), first);
    if (isBlockEnd(command)) {
      if (!matrix) return failure(Format::Nexus, "the DATA block holds no MATRIX");
      // The matrix is handed over only at END, so a file that breaks off after it is refused.
      return std::move(*matrix);
    }
    if (isKeyword(first, "DIMENSIONS")) readDimensions(command, dimensions);
    if (isKeyword(first, "FORMAT")) format = readFormat(command);
  }
  if (!tokens.error().empty()) return failure(Format::Nexus, tokens.error());
  return failure(Format::Nexus, "the file ends inside the DATA block");
}

}  // namespace

bool isNexusHeader(std::string_view line) {
  return startsWithCaseBlind(trimmed(line), "#NEXUS");
}

ReadResult readNexus(std::string_view text, const Limits& limits) {
  NexusTokens tokens(text);
  NexusToken token;
  if (!tokens.next(token) || !isKeyword(token, "#NEXUS"))
    return failure(Format::Nexus, "the file does not begin with #NEXUS");
  // Filled by TAXA blocks and passed on by value, so what a DATA block declares does not come back
  // here.
  Dimensions taxa;
  std::optional<ReadResult> result;
  std::vector<NexusToken> command;
  while (readCommand(tokens, command)) {
    if (command.size() < 2 || !isKeyword(command[0], "BEGIN")) continue;
    // A copy, because the readCommand calls below clear the command while the block's name is
    // still needed.
    const NexusToken block = command[1];
    if (isKeyword(block, "DATA") || isKeyword(block, "CHARACTERS")) {
      // The result is held while the rest of the file is read, so that a second matrix further on
      // is found and refused.
      if (result)
        return failure(Format::Nexus,
                       atLine(block) + "a second character matrix; only files of one are read");
      result = readDataBlock(tokens, taxa, limits);
      if (!result->ok) return std::move(*result);
      continue;
    }
    // Another block: passed over, but a TAXA block may give NTAX for a CHARACTERS block.
    while (readCommand(tokens, command) && !isBlockEnd(command))
      if (isKeyword(block, "TAXA") && !command.empty() && isKeyword(command[0], "DIMENSIONS"))
        readDimensions(command, taxa);
  }
  // The loop above also ends on a broken token, even after a good matrix; the file is then
  // refused.
  if (!tokens.error().empty()) return failure(Format::Nexus, tokens.error());
  if (!result) return failure(Format::Nexus, "the file holds no DATA or CHARACTERS block");
  return std::move(*result);
}

namespace {

constexpr std::string_view NeedsQuotes = "()[]{}/\\,;:=*'\"`+-<> \t";

std::string quotedName(std::string_view name) {
  if (name.find_first_of(NeedsQuotes) == std::string_view::npos) return std::string(name);
  // A quote inside is doubled, which NexusTokens::next undoes: 5' end is written '5'' end'.
  std::string quoted = "'";
  for (const char c : name) {
    quoted.push_back(c);
    if (c == '\'') quoted.push_back('\'');
  }
  quoted.push_back('\'');
  return quoted;
}

// DNA or RNA when every letter is a nucleotide letter (U only without T, and then RNA).
std::string_view dataType(const std::vector<std::string>& residues) {
  const auto anyHolds = [&residues](auto test) {
    return std::any_of(residues.begin(), residues.end(),
                       [&test](const std::string& sequence) { return anyByte(sequence, test); });
  };
  const bool t = anyHolds([](ByteBlock b) { return upperCaseBytes(b) == 'T'; });
  const bool u = anyHolds([](ByteBlock b) { return upperCaseBytes(b) == 'U'; });
  if (!allNucleotides(residues) || (t && u)) return "PROTEIN";
  return u ? "RNA" : "DNA";
}

}  // namespace

WriteResult writeNexus(std::vector<Record> records, WrittenBytes* to) {
  NameRule rule;
  rule.formatName = "NEXUS";
  rule.blanksAllowed = true;
  WrittenRecords prepared = prepareRecords(std::move(records), rule, true, ";[]'\"(){},=");
  std::vector<std::string> names;
  std::size_t width = 0;
  for (const auto& name : prepared.names) {
    names.push_back(quotedName(name));
    width = std::max(width, characterCount(names.back()) + 1);
  }

  WrittenText written(to);
  std::string& out = written.text;
  out = "#NEXUS\n\nBEGIN DATA;\n  DIMENSIONS NTAX=" + std::to_string(names.size()) +
        " NCHAR=" + std::to_string(prepared.length) +
        ";\n  FORMAT DATATYPE=" + std::string(dataType(prepared.residues)) + " GAP=-;\n  MATRIX\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    appendPadded(out, names[i], width);
    out.append(prepared.residues[i]);
    out.push_back('\n');
    written.handOver();
  }
  out.append("  ;\nEND;\n");
  return {written.finish(), std::move(prepared.changes)};
}

}  // namespace koru::alignment
