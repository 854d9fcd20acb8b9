/*
 * Makes records fit to be written in a format and lays out their text. prepareRecords() takes each
 * record in turn: the name is fitted to the format's rule, then made distinct if the rule asks for
 * it, and the residues lose the bytes the format cannot hold. Lengths are evened out only after
 * that, when the longest is known. Changes the user should hear of are collected as sentences
 * along the way. The append functions at the end wrap, group and pad the text.
 */
#include "alignment/written_records.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "alignment/byte_scan.h"
#include "alignment/text.h"

namespace koru::alignment {

namespace {

// A name a change makes stays within the characters the readers keep, so that it reads back as
// written.
constexpr std::size_t ReadNameLength = Limits{}.nameLength;

// Tab and line ends count here too, as either would break up a line that is written.
bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

std::string quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

std::string label(std::size_t index) {
  return "sequence " + std::to_string(index + 1);
}

// The order matters: the word is taken first, bytes are replaced in what is left, and the reserved
// names are tried last, on the name as it would be written.
std::string fittedName(std::string_view original, std::size_t index, const NameRule& rule,
                       std::vector<std::string>& changes) {
  // Blanks at the end go without a message.
  while (!original.empty() && (original.back() == ' ' || original.back() == '\t'))
    original.remove_suffix(1);
  if (!rule.blanksAllowed) {
    // The first word is the identifier other tools take from a FASTA title line.
    const std::string_view first = firstWord(original);
    if (first.size() != original.size())
      changes.push_back(label(index) + " " + quoted(original) + " is written as " + quoted(first) +
                        " (" + std::string(rule.formatName) + " names are one word)");
    original = first;
  }
  std::string name(original);
  bool replaced = false;
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (isControl(byte) || rule.forbidden.find(c) != std::string_view::npos) {
      c = '_';
      replaced = true;
    }
  }
  // Also reached by a name of blanks alone. The third record becomes "seq3"; should an earlier one
  // be called that, distinctName() settles it where the rule asks for distinct names.
  if (name.empty()) {
    name = "seq" + std::to_string(index + 1);
    changes.push_back(label(index) + " has no name; it is written as " + quoted(name));
    return name;
  }
  if (replaced) {
    // Blanks cannot be left here: a one-word format took the first word above.
    const std::string forbidden =
        rule.forbidden.empty() ? std::string() : " or " + std::string(rule.forbidden);
    const std::string where =
        rule.blanksAllowed ? " in names)" : " in " + std::string(rule.formatName) + " names)";
    changes.push_back(label(index) + " " + quoted(original) + " is written as " + quoted(name) +
                      " (no control characters" + forbidden + where);
  }
  if (rule.reserved != nullptr && rule.reserved(name)) {
    std::string renamed = "_" + name;
    // A name already at the reader's limit would lose its last character on reading, so it is cut
    // here, where the message shows it. A name that was too long before is not shortened for the
    // '_'.
    if (characterCount(name) <= ReadNameLength && characterCount(renamed) > ReadNameLength)
      renamed = withoutTrailingBlanks(firstCharacters(renamed, ReadNameLength));
    changes.push_back(label(index) + " " + quoted(name) + " is written as " + quoted(renamed) +
                      " (" + std::string(rule.formatName) + " reads that name as a keyword)");
    name = renamed;
  }
  return name;
}

// A name no earlier record has: the name with "_2", "_3", ... after it, in place of its end when
// a reader would cut it there.
std::string distinctName(const std::string& name, std::size_t index,
                         std::unordered_set<std::string>& taken,
                         std::vector<std::string>& changes) {
  // `taken` knows only the records before this one, so the first holder keeps its name.
  if (taken.insert(name).second) return name;
  for (std::size_t n = 2;; ++n) {
    // Each try starts from the name itself, not from the last candidate: after "a" and "a_2",
    // another "a" becomes "a_3", not "a_2_2".
    const std::string suffix = "_" + std::to_string(n);
    std::string candidate = name;
    // The suffix is ASCII, so its bytes are its characters. Were the limit 10, a second
    // "abcdefghij" would become "abcdefgh_2".
    if (characterCount(name) <= ReadNameLength &&
        characterCount(candidate) + suffix.size() > ReadNameLength)
      candidate = withoutTrailingBlanks(firstCharacters(candidate, ReadNameLength - suffix.size()));
    candidate += suffix;
    if (taken.insert(candidate).second) {
      changes.push_back(label(index) + " " + quoted(name) + " is written as " + quoted(candidate) +
                        " (an earlier sequence has that name)");
      return candidate;
    }
  }
}

// Which bytes a record's residues cannot keep as they are: '.' becomes the gap, the others 'X'.
std::array<bool, 256> bytesToReplace(std::string_view cannotHold) {
  std::array<bool, 256> replace{};
  // The counter is wider than a byte, as a byte could never reach 256 and end the loop.
  for (std::size_t c = 0; c < replace.size(); ++c)
    replace[c] = isControl(static_cast<unsigned char>(c)) || c == ' ' || c == '.';
  for (const char c : cannotHold) replace[static_cast<unsigned char>(c)] = true;
  return replace;
}

// Replaces what the residues cannot keep; how many became 'X'. Most residues need nothing
// replaced, as one pass of comparisons tells.
std::size_t replaceResidues(std::string& residues, const std::array<bool, 256>& replace,
                            std::string_view cannotHold) {
  // Must find every byte that bytesToReplace() marks: one missing here would stay in the residues
  // whenever nothing else needs replacing.
  const bool anyToReplace = anyByte(residues, [cannotHold](ByteBlock b) {
    Mask found = (b <= ' ') | (b == 0x7F) | (b == '.');
    for (const char c : cannotHold) found |= b == static_cast<uint8_t>(c);
    return found;
  });
  if (!anyToReplace) return 0;
  std::size_t replaced = 0;
  for (char& c : residues) {
    if (!replace[static_cast<unsigned char>(c)]) continue;
    // A '.' is a gap already and loses nothing, so it is not counted: "AC.G*" with '*' not allowed
    // becomes "AC-GX" and gives 1.
    replaced += c != '.';
    c = c == '.' ? Gap : 'X';
  }
  return replaced;
}

}  // namespace

WrittenRecords prepareRecords(std::vector<Record> records, const NameRule& rule, bool equalLengths,
                              std::string_view cannotHold) {
  WrittenRecords out;
  std::unordered_set<std::string> taken;
  const std::array<bool, 256> replace = bytesToReplace(cannotHold);
  out.names.reserve(records.size());
  out.residues.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string name = fittedName(records[i].name, i, rule, out.changes);
    // Comes after the fitting, which can itself make names equal: in a one-word format "a b" and
    // "a c" both become "a", and the second is then "a_2".
    if (rule.distinct) name = distinctName(name, i, taken, out.changes);
    // In characters, the unit appendPadded() measures in, so that columns line up for names beyond
    // ASCII too.
    out.longestName = std::max(out.longestName, characterCount(name));
    out.names.push_back(std::move(name));

    std::string residues = std::move(records[i].residues);
    const std::size_t replaced = replaceResidues(residues, replace, cannotHold);
    if (replaced > 0)
      out.changes.push_back(label(i) + ": " + std::to_string(replaced) + " residue" +
                            (replaced == 1 ? "" : "s") + " that " + std::string(rule.formatName) +
                            " cannot hold written as X");
    out.length = std::max(out.length, residues.size());
    out.residues.push_back(std::move(residues));
  }
  if (!equalLengths || records.empty()) return out;
  // Sequences without a single residue between them get one gap each, so that every row has
  // something after its name.
  if (out.length == 0) {
    out.length = 1;
    for (auto& residues : out.residues) residues.assign(1, Gap);
    out.changes.push_back("the sequences are empty; each is written as one gap");
    return out;
  }
  std::size_t padded = 0;
  for (auto& residues : out.residues) {
    if (residues.size() == out.length) continue;
    // Gaps go on at the end, so residues keep their positions: beside "ACGT", "AC" becomes "AC--".
    residues.resize(out.length, Gap);
    ++padded;
  }
  if (padded > 0)
    out.changes.push_back(std::to_string(padded) + " shorter sequence" + (padded == 1 ? "" : "s") +
                          " padded with gaps to " + std::to_string(out.length) + " residues");
  return out;
}

bool allNucleotides(const std::vector<std::string>& residues) {
  // Also true for an empty list and for sequences of nothing but gaps.
  return std::all_of(residues.begin(), residues.end(),
                     [](const std::string& sequence) { return onlyNucleotideLetters(sequence); });
}

void appendWrapped(std::string& out, std::string_view residues, std::size_t width) {
  // `width` must be above 0, or the loop would not advance. 130 residues at a width of 60 make
  // lines of 60, 60 and 10; empty residues make no line at all.
  for (std::size_t start = 0; start < residues.size(); start += width) {
    out.append(residues.substr(start, width));
    out.push_back('\n');
  }
}

void appendGrouped(std::string& out, std::string_view residues, std::size_t groupWidth) {
  for (std::size_t start = 0; start < residues.size(); start += groupWidth) {
    // Blanks stand only between groups: "ACGTACG" in threes is "ACG TAC G". No line end is added,
    // and `groupWidth` must be above 0 here too.
    if (start > 0) out.push_back(' ');
    out.append(residues.substr(start, groupWidth));
  }
}

void appendPadded(std::string& out, std::string_view text, std::size_t width) {
  out.append(text);
  const std::size_t characters = characterCount(text);
  // Text as wide as `width` or wider is neither cut nor followed by a blank, so a caller that
  // needs one must ask for a larger width.
  if (characters < width) out.append(width - characters, ' ');
}

}  // namespace koru::alignment
