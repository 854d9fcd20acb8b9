/*
 * Carries out a converter's whole dialogue, from the question for the save file to the written
 * output. One Converter object owns the table that the phases work on in turn: the input phase
 * fills it, the length and name phases settle it, and the profile's writer turns it into the
 * output text. A phase that has to stop the program throws ProgramEnd, which unwinds to
 * runConverter and becomes the exit status. The functions after the class shape names, compare
 * them and resolve paths; the phases call them too.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "common/ascii.h"
#include "convert/converter.h"
#include "savefile/byte_stream.h"
#include "savefile/replacement_file.h"
#include "savefile/save_file.h"

namespace koru {

namespace {

constexpr std::string_view Indent5 = "     ";
constexpr std::string_view Indent10 = "          ";
// Passed to the console as the limit for typed file names: bytes beyond it are dropped before the
// name is used.
constexpr std::size_t FileNameLength = 79;
constexpr std::size_t AnswerLength = 255;
// The farewell in askSaveFile spells this number out in words, so the two have to change together.
constexpr int SaveFileTries = 20;

// Thrown to end the program from inside a phase; runConverter returns its status.
struct ProgramEnd {
  // Success also stands for ways out the dialogue offers, such as an empty answer to the save file
  // question.
  int status;
};

constexpr int Success = 0;
constexpr int Failure = 1;

// Pads on the left with blanks and never cuts: 7 in width 3 gives "  7", while 1234 in width 3
// stays "1234".
std::string rightAligned(long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

// Takes views, so temporaries such as std::to_string(...) may be passed directly: they live until
// the call's full expression ends, and the result is a copy of its own.
std::string concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const auto part : parts) text.append(part);
  return text;
}

// A whole decimal number and nothing else (blanks around it allowed); -1 otherwise.
long wholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Nine digits at most keep the value within 999999999, which fits a 32-bit integer, so neither
  // the sum below nor a later cast to int can overflow. An answer of blanks only ends here too.
  if (text.empty() || text.size() > 9) return -1;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    // "42" goes 0, 4, 4 * 10 + 2 = 42. A sign or a decimal point has already been turned down by
    // the digit test.
    value = value * 10 + (c - '0');
  }
  return value;
}

// Serves a single run: table_ starts empty, and nothing resets it between phases.
class Converter {
 public:
  Converter(const ConverterProfile& profile, ConverterConsole& console, SystemResources& system)
      : profile_(profile), console_(console), system_(system) {
    // With the type fixed from the start, accepts() skips its '?' branch: no type is announced,
    // and the pad character keeps its default 'N'.
    if (!profile.acceptsProtein) table_.mainType = 'N';
  }

  int run() {
    showBanner();
    inputPhase();
    // Without a length phase siteCount stays 0 and each sequence keeps its own length, so such a
    // profile's writer has to go by the records themselves.
    if (profile_.lengthPhase != LengthPhase::None) lengthPhase();
    namePhase();
    ReplacementFile output;
    askOutputFile(output);
    const std::string text = profile_.writeOutput(table_);
    // The order matters: commit() is reached only if the whole text was written, and a failure of
    // either takes the same error path.
    const bool written =
        output.write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) &&
        output.commit();
    if (!written) {
      line();
      line(" **  ERROR: The output file could not be written; nothing was kept.");
      line(concat({Indent5, "Terminating program"}));
      return Failure;
    }
    line();
    line();
    line("That's all folks");
    return Success;
  }

 private:
  void line(std::string_view text = {}) { console_.writeLine(text); }

  std::string readLine(std::size_t maxLength) {
    auto answer = console_.readLine(maxLength);
    // The end of input has to end the program here; otherwise the loops that repeat a question
    // until the answer is good would never finish.
    if (!answer) throw ProgramEnd{Failure};
    return *answer;
  }

  uint8_t readKey() {
    const auto key = console_.readKey();
    if (!key) throw ProgramEnd{Failure};
    return *key;
  }

  void showBanner() {
    console_.showBanner(concat({"               ", profile_.title}),
                        concat({Indent5, profile_.note}));
  }

  // --- input phase -------------------------------------------------------------------------

  void askSaveFile(FileSource& file) {
    // Returns only with the file open. An empty answer leaves before it is counted, so tries holds
    // just the names that were typed.
    for (int tries = 0;;) {
      line();
      line("What is the name of the KORU save file?    ....   <RET> to abort");
      console_.write(">");
      console_.clearToLineEnd();
      const std::string answer = readLine(FileNameLength);
      if (answer.empty()) throw ProgramEnd{Success};
      ++tries;
      if (file.open(expandFileName(answer))) return;
      line();
      line("**  FILE NOT FOUND   **");
      if (tries == SaveFileTries) {
        line();
        line("** Look you've had twenty tries now and you haven't hit one yet. I quit !!!");
        throw ProgramEnd{Success};
      }
    }
  }

  void reportDamagedSaveFile(SaveFileError error, int sequence) {
    line();
    // Sequence 0 means the damage was met before any record, in the count, and the message then
    // names no sequence.
    std::string where = sequence > 0 ? " at sequence " + std::to_string(sequence) : std::string();
    line(concat({" **  ERROR: That KORU save file is damaged", where, ": ", describe(error), "."}));
    line(concat({Indent5, "Terminating program"}));
    throw ProgramEnd{Failure};
  }

  // An estimate for one record at its largest: the struct, a full maxSites of residues and the
  // name. Shorter sequences need less.
  uint64_t recordMemory() const {
    return sizeof(ConverterRecord) +
           static_cast<uint64_t>(profile_.maxSites + profile_.outNameWidth);
  }

  void inputPhase() {
    FileSource file;
    for (;;) {
      askSaveFile(file);
      const SaveFileError error = readSaveMagic(file);
      if (error == SaveFileError::None) break;
      // The same FileSource is opened again on a retry, so the rejected file is closed first.
      file.close();
      line();
      line(" **  ERROR: That IS NOT an KORU save file.");
      line();
      if (!profile_.retryAfterNotSaveFile) {
        line("     Terminating program ... ");
        throw ProgramEnd{Failure};
      }
      line("             RETRY");
      line();
    }
    int count = 0;
    if (const SaveFileError error = readSaveCount(file, count); error != SaveFileError::None)
      reportDamagedSaveFile(error, 0);
    // This only warns, judging by the count of all records, whatever their type. What stops the
    // reading is the test before each record in the loop below.
    if (system_.freeMemory() < recordMemory() * static_cast<uint64_t>(count)) {
      line("WARNING: There isn't enough memory to convert all of the sequnces in that file.");
      line("                As many sequences as possible will be input");
    }
    line();
    line(concat({Indent10, "Begining input phase"}));
    line();

    bool fullReported = false;
    SequenceRecord record;
    // Counts every record read, also those left out, so that a damage report gives the position in
    // the file. held() counts only the accepted ones.
    for (int read = 0; read < count;) {
      if (system_.freeMemory() < recordMemory()) {
        line();
        line("NOT enough memory .... terminating INPUT phase after sequence" +
             rightAligned(held(), 3));
        break;
      }
      const SaveFileError error = readSaveRecord(file, record);
      ++read;
      if (error != SaveFileError::None) reportDamagedSaveFile(error, read);
      if (!accepts(record.type)) continue;
      // Tested after the type, so records of another type do not set off the message. Reading goes
      // on when the table is full, which means damage in a later record still ends the program.
      if (held() == profile_.maxHeld) {
        if (!fullReported)
          line(concat({Indent5, "Only ", std::to_string(profile_.maxHeld),
                       " sequences can be held: the later ones are left out."}));
        fullReported = true;
        continue;
      }
      table_.sequences.push_back(convertRecord(record));
      line(concat({Indent10, "Accepting ", table_.sequences.back().outName}));
    }
    file.close();
    if (held() < profile_.minSequences) {
      line();
      line(concat({Indent5, profile_.tooFewMessage}));
      line(concat({Indent5, "Terminating program"}));
      throw ProgramEnd{Success};
    }
  }

  // Whether a record of this type joins the table; the first one accepted fixes the main type.
  bool accepts(uint8_t type) {
    // More than a test: the first accepted record of a profile that takes proteins also sets
    // mainType and padChar. If that record is P, N records after it are refused.
    if (type != 'N' && type != 'P') return false;
    if (table_.mainType == '?') {
      table_.mainType = type;
      table_.padChar = type == 'P' ? '?' : 'N';
      line();
      line(concat(
          {Indent5, "Converting sequences of type ", std::string(1, static_cast<char>(type))}));
      line();
    }
    return type == table_.mainType;
  }

  ConverterRecord convertRecord(const SequenceRecord& record) const {
    ConverterRecord converted;
    // The record's residues start at index 1 and its length counts one more than there are
    // residues, so it must be at least 1. With length 101 and maxSites 2000, kept is 100 and
    // residues[1] to residues[100] are copied; with maxSites 60, only the first 60 are.
    const int kept = std::min(record.length - 1, profile_.maxSites);
    converted.residues.assign(record.residues.begin() + 1, record.residues.begin() + 1 + kept);
    converted.outName = makeOutName(record.name, profile_.outNameWidth);
    converted.type = record.type;
    return converted;
  }

  int held() const { return static_cast<int>(table_.sequences.size()); }

  // --- length phase ------------------------------------------------------------------------

  void lengthPhase() {
    const auto& sequences = table_.sequences;
    // Needs a sequence in the table, so a profile with a length phase must have a minSequences of
    // at least 1.
    const int first = sequences.front().length();
    const auto [shortestAt, longestAt] = std::minmax_element(
        sequences.begin(), sequences.end(),
        [](const ConverterRecord& a, const ConverterRecord& b) { return a.length() < b.length(); });
    const int shortest = shortestAt->length(), longest = longestAt->length();
    const bool alwaysAsk = profile_.lengthPhase == LengthPhase::AlwaysAsk;

    if (!alwaysAsk) {
      line();
      line(
          concat({Indent5, "Adusting lengths to ", std::to_string(profile_.maxSites), " maximum"}));
      // Equal lengths need no question under AskWhenLengthsDiffer; the residues stay as they are.
      // AlwaysAsk does not come through here and asks even then.
      if (shortest == longest) {
        table_.siteCount = longest;
        return;
      }
    }
    line();
    line(concat({Indent5, "All sequences should be the same length..."}));
    if (alwaysAsk)
      line(concat({Indent5, " which should not exceed the maximum of the target PHYLIP program."}));
    line();
    line(concat({Indent10, "The first valid sequence is ", rightAligned(first, 4), " sites long"}));
    line(concat({Indent10, "The shortest is ", rightAligned(shortest, 3)}));
    line(concat({Indent10, "The longest  is ", rightAligned(longest, 3)}));
    line();
    if (longest < 3) {  // no answer could be taken
      line(concat({Indent5, "No sequence has the 3 sites that are needed at least."}));
      line(concat({Indent5, "Terminating program"}));
      throw ProgramEnd{Failure};
    }
    if (alwaysAsk) {
      line(concat({Indent5, "Specify a length for all of the sequences"}));
      line(concat({Indent5, "Don't exceed the maximum allowed by the target program!"}));
    } else {
      line("Specify a length for all of the sequences?");
    }
    long answer;
    for (;;) {
      console_.write(alwaysAsk ? concat({Indent5, ">"}) : std::string(">"));
      // wholeNumber gives -1 for anything but a plain number, which fails the range test below
      // just as 2 or a length beyond the longest does.
      answer = wholeNumber(readLine(AnswerLength));
      line();
      if (answer >= 3 && answer <= longest) break;
      line();
      line(concat({Indent5, "That is not a valid number,     try again."}));
      line();
    }
    // The cast cannot lose anything, since the answer is no greater than longest. The resize then
    // cuts and pads alike: at 100 sites, a sequence of 120 loses its last 20 and one of 80 gains
    // 20 pad characters.
    table_.siteCount = static_cast<int>(answer);
    for (auto& sequence : table_.sequences)
      sequence.residues.resize(static_cast<std::size_t>(table_.siteCount), table_.padChar);
  }

  // --- name phase --------------------------------------------------------------------------

  void namePhase() {
    line();
    line();
    line(concat({Indent10, "  Checking for NAME Conflicts"}));
    line();
    // One pass is enough, because askNewName checks a new name against all the other sequences,
    // later ones included. With A, A, A, sequence 2 is renamed, say to B; sequence 3 then clashes
    // with 1 and can become neither A nor B.
    for (int j = 2; j <= held(); ++j)
      for (int i = 1; i < j; ++i)
        if (namesClash(profile_, name(i), name(j))) {
          reportClash(i, j);
          askNewName(j);
        }
  }

  // Takes the number shown to the user, counted from 1, and returns a reference, through which
  // askNewName stores the new name.
  std::string& name(int sequence) {
    return table_.sequences[static_cast<std::size_t>(sequence - 1)].outName;
  }

  void reportClash(int i, int j) {
    const std::string quote = "\"";
    line();
    if (profile_.clashReport == ClashReport::TwoNamesOnOneLine) {
      line(concat({Indent5, "Sequence ", rightAligned(j, 2),
                   "    has the same name as     Sequence ", rightAligned(i, 2)}));
      line(concat({Indent5, quote, name(j), quote, std::string(35, ' '), quote, name(i), quote}));
    } else {
      line(concat({Indent5, "Sequence ", rightAligned(j, 2), "  ", quote, name(j), quote}));
      line(concat({Indent10, " the same name as"}));
      line(concat({Indent5, "Sequence ", rightAligned(i, 2), "  ", quote, name(i), quote}));
    }
    line();
    line("Please specify a new name for Sequence " + rightAligned(j, 2));
  }

  void askNewName(int j) {
    for (;;) {
      console_.write(">");
      // Shaped like the stored names before it is compared, so "abc" is seen to clash with "ABC"
      // filled with blanks. An empty answer gives a name of blanks only. Typing the clashing name
      // again is refused, as the other sequence still has it.
      const std::string candidate = makeOutName(readLine(AnswerLength), profile_.outNameWidth);
      bool used = false;
      for (int k = 1; k <= held(); ++k)
        if (k != j && namesClash(profile_, candidate, name(k))) used = true;
      if (!used) {
        name(j) = candidate;
        return;
      }
      line();
      line("That name is in use.    Try again");
      line();
    }
  }

  // --- output phase ------------------------------------------------------------------------

  void askOutputFile(ReplacementFile& output) {
    for (;;) {
      line();
      std::string answer;
      // Here an empty answer just repeats the question, unlike at the save file question, where it
      // ends the program.
      while (answer.empty()) {
        line("Output filename?");
        console_.write(">");
        answer = readLine(FileNameLength);
      }
      const std::string path = expandFileName(answer);
      // A name that cannot be looked up (in a directory that may not be searched) is no file
      // known to exist: creating it fails below.
      std::error_code ignored;
      // Looks at a symbolic link itself, not at its target, so a link that points nowhere still
      // counts as an existing file and is asked about.
      const auto type = std::filesystem::symlink_status(path, ignored).type();
      if (type != std::filesystem::file_type::not_found &&
          type != std::filesystem::file_type::none) {
        line("**   THE  FILE ALREADY EXISTS     **");
        line();
        line("Do you want to overwrite it?       Y to overwrite");
        // Any key but y or Y goes back to the question for a name.
        if (upperCase(readKey()) != 'Y') continue;
      }
      if (!output.open(path)) {
        line("**  I/O ERROR         Try again.");
        continue;
      }
      line();
      line(concat({Indent5, "Begining OUTPUT phase"}));
      return;
    }
  }

  // The profile, console and system are only referred to and must outlive the Converter; the table
  // is its own.
  const ConverterProfile& profile_;
  ConverterConsole& console_;
  SystemResources& system_;
  ConverterTable table_;
};

}  // namespace

// With width 10, "seq one" becomes "SEQ ONE" and three blanks. The width counts bytes, and the
// writers can rely on it being exact.
std::string makeOutName(std::string_view text, int width) {
  std::string name(text.substr(0, static_cast<std::size_t>(width)));
  for (char& c : name) c = static_cast<char>(upperCase(static_cast<uint8_t>(c)));
  name.resize(static_cast<std::size_t>(width), ' ');
  return name;
}

// "HUMAN A" and "HUMAN B" clash only if the profile wants first words to differ; equal names clash
// under every profile.
bool namesClash(const ConverterProfile& profile, std::string_view a, std::string_view b) {
  return a == b || (profile.firstWordsMustDiffer && firstWord(a) == firstWord(b));
}

std::string expandFileName(const std::string& name) {
  std::error_code ignored;
  // The file need not exist. If no absolute path can be formed, the result is empty and the name
  // as typed is used instead. Normalizing works on the text alone, without following links:
  // "/a/b/../c" becomes "/a/c".
  const std::filesystem::path full = std::filesystem::absolute(name, ignored);
  return (full.empty() ? std::filesystem::path(name) : full).lexically_normal().string();
}

int runConverter(const ConverterProfile& profile, ConverterConsole& console,
                 SystemResources& system) {
  // A write beyond the file-size limit fails with EFBIG and takes the write-error path, instead
  // of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    // Only ProgramEnd is turned into a status; other exceptions, such as lack of memory, pass on
    // to the caller.
    return Converter(profile, console, system).run();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace koru
