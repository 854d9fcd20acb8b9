#include "print/print_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace koru {

namespace {

constexpr std::string_view FormFeed = "\f";
constexpr std::string_view HpljReset = "\033E";

// The residue number as printed: rounded half away from zero, no leading blanks. Adding zero
// turns the -0 that a value just below zero rounds to into 0.
void appendNumber(std::string& text, double value) {
  char digits[320];  // room for every double written out in full
  const double whole = std::round(value) + 0.0;
  const auto result =
      std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
  if (result.ec == std::errc()) text.append(digits, result.ptr);
}

}  // namespace

PrintRun::PrintRun(SequenceTable& table, const PrintSettings& settings,
                   const PrintCharacterClasses& classes, PrintChannel& channel)
    : table_(table), settings_(settings), classes_(classes), channel_(channel) {
  nonBlank_.fill(true);
  nonBlank_[' '] = false;
}

void PrintRun::start() {
  const auto width = static_cast<std::size_t>(settings_.nameWidth);
  extent_ = 0;
  nameTexts_.assign(static_cast<std::size_t>(table_.count) + 1, std::string());
  for (int slot = 1; slot <= table_.count; ++slot) {
    SequenceRecord& record = table_[slot];
    extent_ = std::max(extent_, record.length - 1);
    record.runningNumber = record.startNumber - 1;
    std::string& nameText = nameTexts_[slot];
    nameText.clear();
    if (width > 0) {
      nameText = record.name.substr(0, width);
      nameText.resize(width, ' ');
      nameText.push_back(' ');
      if (nameText.size() > MaxNameLength) nameText.resize(MaxNameLength);
    }
  }
  channel_.write(settings_.epsonCommand);
  channel_.write(settings_.orientationCommand);
  channel_.write(settings_.fontCommand);
  channel_.write(settings_.userCommand);
  writePageHeader();
  groupStart_ = 1;
}

bool PrintRun::pass() {
  // A page that cannot hold one group even right after its header would only ever get more
  // headers, page after page, until the disk is full: such a run ends after its first header.
  if (std::max(settings_.topMargin, 0) + 2 + table_.count > settings_.pageLength) return true;
  if (lineCount_ + table_.count > settings_.pageLength) {
    if (!settings_.noPageBreaks) channel_.write(FormFeed);
    writePageHeader();
    return false;
  }
  printGroup();
  groupStart_ += settings_.lineLength;
  return groupStart_ > extent_;
}

void PrintRun::finish() {
  if (settings_.mark(Preset::HpljLandscape) || settings_.mark(Preset::HpljPortrait) ||
      settings_.mark(Preset::HpljLineprint) || settings_.mark(Preset::HpljCourier))
    channel_.write(HpljReset);
  if (!settings_.noPageBreaks) channel_.write(FormFeed);
}

// Counts only the lines written: a top margin below 1 writes none and adds none.
void PrintRun::writePageHeader() {
  lineCount_ = 0;
  writeEmptyLines(settings_.topMargin);
  channel_.write(settings_.marginText);
  channel_.write(settings_.title);
  channel_.endLine();
  channel_.endLine();
  lineCount_ += 2;
}

void PrintRun::writeEmptyLines(int count) {
  for (int i = 0; i < count; ++i) channel_.endLine();
  if (count > 0) lineCount_ += count;
}

void PrintRun::printGroup() {
  for (int slot = 1; slot <= table_.count; ++slot) printLine(table_[slot], nameTexts_[slot]);
  writeEmptyLines(settings_.groupSpacing);
}

void PrintRun::printLine(SequenceRecord& record, const std::string& nameText) {
  const std::array<bool, 256>& counts = record.type == 'N'   ? classes_.nucleotide
                                        : record.type == 'P' ? classes_.amino
                                                             : nonBlank_;
  const int residueCount = record.length - 1;
  const uint8_t* const residues = record.residues.data();
  line_.clear();
  bool nonBlank = false;
  int counted = 0;
  int last = groupStart_ + settings_.lineLength - 1;
  for (int j = groupStart_; j <= last; ++j) {
    if (j > residueCount) {
      line_.push_back(' ');
      continue;
    }
    const uint8_t c = residues[j];
    if (!classes_.printable[c]) {
      ++last;  // the line still gets lineLength characters
      continue;
    }
    line_.push_back(static_cast<char>(c));
    if (c != ' ') nonBlank = true;
    if (counts[c]) ++counted;
  }
  record.runningNumber += counted;
  if (!nonBlank && settings_.skipBlankLines) return;
  if (!record.numberingOff && counted > 0) {
    line_.push_back(' ');
    appendNumber(line_,
                 record.type == 'T' ? std::round(record.runningNumber / 3) : record.runningNumber);
  }
  channel_.write(settings_.marginText);
  channel_.write(nameText);
  channel_.write(line_);
  channel_.endLine();
  ++lineCount_;
}

void printWholeRun(PrintRun& run) {
  run.start();
  while (!run.failed() && !run.pass()) {
  }
  run.finish();
}

}  // namespace koru
