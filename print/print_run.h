#pragma once
// The print-out of the workspace: the first lineLength positions of every sequence, one line each,
// then the next lineLength positions, and so on, so that the sequences stay aligned column for
// column. Lines carry the name column and the running residue number; pages get a top margin and
// the title. The run goes in passes so that the caller can look at the keyboard between them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "print/print_settings.h"

namespace koru {

// Where a print-out goes. Line ends are given apart so that the screen can start a new row where
// a file gets CR LF.
class PrintChannel {
 public:
  virtual ~PrintChannel() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void endLine() = 0;
  // True once a write has failed; later writes are dropped.
  virtual bool failed() const = 0;
  // Ends the output (a file is put in place, the spooler is given its job); true when all of it
  // got where it was going.
  virtual bool close() { return !failed(); }
};

// Which bytes are printed, and which of them count as residues, by sequence type.
struct PrintCharacterClasses {
  std::array<bool, 256> printable{};   // TypeableCharacters
  std::array<bool, 256> nucleotide{};  // type N: NucleotideLetters in either case
  std::array<bool, 256> amino{};       // type P: AminoLetters of the genetic code
};

class PrintRun {
 public:
  PrintRun(SequenceTable& table, const PrintSettings& settings,
           const PrintCharacterClasses& classes, PrintChannel& channel);

  // Numbers from the start numbers, writes the printer commands and the first page header.
  void start();
  // One pass: a page break when the next group does not fit on the page, otherwise one group.
  // True when the last group has been printed.
  bool pass();
  // The HPLJ reset when an HPLJ preset is on, and the closing form feed.
  void finish();
  bool failed() const { return channel_.failed(); }

 private:
  void writePageHeader();
  void writeEmptyLines(int count);
  void printGroup();
  void printLine(SequenceRecord& record, const std::string& nameText);

  SequenceTable& table_;
  const PrintSettings& settings_;
  const PrintCharacterClasses& classes_;
  PrintChannel& channel_;
  std::array<bool, 256> nonBlank_{};    // types T and A count every character but the blank
  std::vector<std::string> nameTexts_;  // by slot
  std::string line_;
  int lineCount_ = 0;
  int groupStart_ = 1;
  int extent_ = 0;
};

// A channel that keeps the bytes in memory, CR LF for line ends.
class BytesChannel : public PrintChannel {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  void endLine() override { bytes_.append("\r\n"); }
  bool failed() const override { return false; }
  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Runs every pass without interruption; the settings must let a group fit on a page.
void printWholeRun(PrintRun& run);

}  // namespace koru
