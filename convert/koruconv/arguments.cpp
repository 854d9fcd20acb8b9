/*
 * Turns the command words of koruconv into an Arguments value and builds its usage text.
 * parseArguments walks the words once and resolves a --to word through targetForWord; when there
 * was none, main asks targetForFileName about OUT. Both lookups try the save file first, then the
 * alignment formats. The usage text is put together from the format table, so a written format
 * added there is listed without a change here.
 */
#include "convert/koruconv/arguments.h"

#include <algorithm>
#include <string_view>

#include "alignment/format_table.h"
#include "platform/file_names.h"

namespace koru::conv {

namespace {

constexpr std::size_t UsageWidth = 90;

// The usage's sentences in lines of at most UsageWidth characters, broken at blanks.
std::string wrapped(std::string_view text) {
  std::string out;
  std::size_t lineStart = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    // The 1 counts the blank before the word: after 85 characters a word of 4 still fits (90), one
    // of 5 starts a new line. A word longer than the width stands uncut on its own line.
    if (out.size() > lineStart && out.size() - lineStart + 1 + end > UsageWidth) {
      out += '\n';
      lineStart = out.size();
    } else if (out.size() > lineStart) {
      out += ' ';
    }
    out += text.substr(0, end);
    // No blank follows the last word, so end + 1 would pass the end of the text, which
    // remove_prefix does not allow.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out + '\n';
}

// The written formats, as the usage lists them.
std::string usageOfFormats() {
  std::vector<std::string_view> names;
  std::string words = "koru";
  std::string extensions;
  for (const alignment::FormatRow& row : alignment::formatTable()) {
    for (const std::string_view extension : alignment::words(row.extensions))
      extensions += "." + std::string(extension) + " ";
    if (!row.write) continue;
    names.push_back(row.fullName);
    words += ", " + std::string(row.word);
  }
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i)
    listed += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
  return "Converts between a KORU save file and " + listed +
         " alignment files. IN's format is told by its content. OUT's is FORMAT, one of " + words +
         "; without --to, OUT's extension tells it: .sav for a save file, " + extensions +
         "for the formats. More in man koruconv.";
}

}  // namespace

const std::string& usageText() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::string text =
      "Usage: koruconv IN OUT [--to FORMAT]\n" + wrapped(usageOfFormats());
  return text;
}

std::optional<Target> targetForWord(const std::string& word) {
  // The format only fills its place: convert does not look at it when saveFile is true.
  if (word == "koru") return Target{true, alignment::Format::Fasta};
  if (const auto format = alignment::formatForWord(word)) return Target{false, *format};
  return std::nullopt;
}

std::optional<Target> targetForFileName(const std::string& fileName) {
  const std::string_view name = fileName;
  const std::size_t slash = name.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  // Something must stand before the extension: a file named just ".sav" does not match here.
  if (base.size() > 4) {
    std::string extension(base.substr(base.size() - 4));
    for (char& c : extension)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".sav") return Target{true, alignment::Format::Fasta};
  }
  if (const auto format = alignment::formatForFileName(fileName)) return Target{false, *format};
  return std::nullopt;
}

Arguments parseArguments(const std::vector<std::string>& words) {
  Arguments arguments;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::string formatWord;
    if (word == "--to") {
      if (i + 1 == words.size()) {
        arguments.problem = "--to needs a format";
        return arguments;
      }
      // Stepping over the format word keeps it from being read again as a file or an option.
      formatWord = words[++i];
    } else if (word.starts_with("--to=")) {
      formatWord = word.substr(5);
    } else if (word.starts_with("--")) {
      // --help, --version and the unknown ones are answered as every KORU program answers them.
      arguments.action = Arguments::Action::LongOption;
      arguments.longOption = i;
      return arguments;
    } else {
      files.push_back(word);
      continue;
    }
    // A later --to replaces an earlier one.
    arguments.target = targetForWord(formatWord);
    if (!arguments.target) {
      arguments.problem = "unknown format \"" + terminalFileName(formatWord) + "\"";
      return arguments;
    }
  }
  // Until both names are there the action stays Usage, its default, and main prints the problem.
  if (files.size() != 2) {
    arguments.problem = files.size() < 2 ? "IN and OUT are needed" : "more than IN and OUT";
    return arguments;
  }
  arguments.action = Arguments::Action::Convert;
  arguments.input = files[0];
  arguments.output = files[1];
  return arguments;
}

}  // namespace koru::conv
