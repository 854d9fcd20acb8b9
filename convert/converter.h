#pragma once
// The frame that KORU2PHY, KORU2LWL and KORUCLAL share: banner, input phase (the save file and the
// sequences of one type), length phase, name phase, output phase. What makes each program what it
// is stands in its ConverterProfile; its writer turns the settled table into the output file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/converter_console.h"
#include "platform/system_resources.h"

namespace koru {

// One accepted sequence.
struct ConverterRecord {
  std::vector<uint8_t> residues;  // positions 1 .. length as residues[0 .. length - 1]
  std::string outName;            // exactly outNameWidth characters
  uint8_t type = 'N';
  int length() const { return static_cast<int>(residues.size()); }
};

struct ConverterTable {
  std::vector<ConverterRecord> sequences;  // in the order accepted; sequence j is sequences[j - 1]
  uint8_t mainType = '?';                  // '?' until the first accepted sequence decides
  uint8_t padChar = 'N';                   // extends short sequences in the length phase
  int siteCount = 0;                       // the common length the length phase settled
};

enum class LengthPhase { AlwaysAsk, AskWhenLengthsDiffer, None };
enum class ClashReport { TwoNamesOnOneLine, ThreeLines };

struct ConverterProfile {
  std::string_view title;
  std::string_view note;
  int maxSites;         // residues kept per sequence
  int maxHeld;          // sequences held
  bool acceptsProtein;  // N or P, the first accepted sequence decides; otherwise N only
  int minSequences;
  std::string_view tooFewMessage;
  bool retryAfterNotSaveFile;  // ask for another file; otherwise the program ends
  int outNameWidth;
  LengthPhase lengthPhase;
  ClashReport clashReport;
  // Also a clash: two names whose first words are equal (the target reads a name up to a blank).
  bool firstWordsMustDiffer;
  std::string (*writeOutput)(const ConverterTable& table);
};

// Runs every phase once; returns the program's exit status. 0 on the ways out the dialogue
// offers, 1 when the input ends, a save file is damaged or the output cannot be written.
int runConverter(const ConverterProfile& profile, ConverterConsole& console,
                 SystemResources& system);

// A converter program: answers --help and --version (the usage names the program and gives the
// summary), otherwise runs the converter on the terminal and returns its exit status. Other
// arguments are not read.
int converterMain(std::span<char* const> arguments, const ConverterProfile& profile,
                  std::string_view program, std::string_view summary);

// The first `width` characters of `text`, a to z upper-cased, filled with blanks to `width`.
std::string makeOutName(std::string_view text, int width);

// Whether two output names clash under the profile's rule.
bool namesClash(const ConverterProfile& profile, std::string_view a, std::string_view b);

// A typed file name as a full path, "." and ".." resolved, its case kept.
std::string expandFileName(const std::string& name);

// The text files the writers make end their lines so.
constexpr std::string_view LineEnd = "\r\n";

}  // namespace koru
