#pragma once
// The other programs that read and write alignments, run from the tests: Biopython (through
// biopython_records.py, with the system's python3), EMBOSS seqret, clustalo, clustalw, HMMER's
// hmmbuild, mafft and muscle.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "alignment/alignment.h"
#include "tests/e2e/install/shell.h"
#include "tests/support/temp_dir.h"

namespace koru::e2e {

using NamedResidues = std::vector<std::pair<std::string, std::string>>;

// Far beyond the workspace, so that whole files are compared.
constexpr alignment::Limits WholeFile{
    .records = 100000, .residues = 10000000, .nameLength = 100000};

inline NamedResidues namedResidues(const std::vector<alignment::Record>& records) {
  NamedResidues found;
  for (const auto& record : records) found.emplace_back(record.name, record.residues);
  return found;
}

// What KORU reads of a file, whole.
inline alignment::ReadResult koruReads(const std::string& path) {
  return alignment::readAlignment(test::fileBytes(path), WholeFile);
}

struct ToolRead {
  bool ok = false;
  NamedResidues records;
  std::string message;  // what the tool said when it failed
};

// The tool's output as records, a line each: name, a tab, residues.
inline ToolRead recordLines(const std::string& output) {
  ToolRead read{true, {}, {}};
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return {false, {}, "a line without a tab: " + line};
    read.records.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return read;
}

// Biopython's reading of a file in `format` (a word of alignment::formatWord, or
// "phylip-sequential"), every gap as '-'.
inline ToolRead biopythonReads(std::string_view format, const std::string& path) {
  const ShellResult run = runShell("/usr/bin/python3 " + shellWord(BIOPYTHON_RECORDS) + " " +
                                   std::string(format) + " " + shellWord(path) + " 2>&1");
  if (run.status != 0) return {false, {}, run.output};
  return recordLines(run.output);
}

// Biopython's reading of many files in one run, in their order; all fail when one does.
inline std::vector<ToolRead> biopythonReadsEach(std::string_view format,
                                                const std::vector<std::string>& paths) {
  std::string commandLine =
      "/usr/bin/python3 " + shellWord(BIOPYTHON_RECORDS) + " " + std::string(format);
  for (const auto& path : paths) commandLine += " " + shellWord(path);
  const ShellResult run = runShell(commandLine + " 2>&1");
  if (run.status != 0) return {ToolRead{false, {}, run.output}};
  std::vector<ToolRead> reads;
  std::istringstream lines(run.output);
  std::string line, file;
  while (std::getline(lines, line)) {
    if (line != "//") {
      file += line + "\n";
      continue;
    }
    reads.push_back(recordLines(file));
    file.clear();
  }
  return reads;
}

// seqret writes '_' for the blanks and slashes of a name in its FASTA identifiers.
inline NamedResidues asSeqretNames(NamedResidues records) {
  for (auto& [name, residues] : records)
    for (char& c : name)
      if (c == ' ' || c == '/') c = '_';
  return records;
}

// EMBOSS seqret's reading of a file in its format `format`, written as FASTA and read by
// Biopython; the names as asSeqretNames gives them.
inline ToolRead seqretReads(const std::string& format, const std::string& path,
                            const std::string& scratch) {
  const ShellResult run = runShell("seqret -auto -sequence " + shellWord(format + "::" + path) +
                                   " -outseq " + shellWord("fasta::" + scratch) + " 2>&1");
  if (run.status != 0) return {false, {}, run.output};
  ToolRead read = biopythonReads("fasta", scratch);
  read.records = asSeqretNames(read.records);
  return read;
}

// The residues without gaps, for tools that align again what they read.
inline NamedResidues ungapped(NamedResidues records) {
  for (auto& [name, residues] : records) std::erase(residues, '-');
  return records;
}

// One thread: clustalo's threads spin while they wait, which on a busy machine takes it seconds
// instead of milliseconds.
inline ShellResult runTool(const std::string& commandLine) {
  return runShell("(OMP_NUM_THREADS=1 " + commandLine + ") 2>&1");
}

// clustalw's reading of a Clustal file, written as FASTA (residues in capitals) and read by
// Biopython.
inline ToolRead clustalwReads(const std::string& path, const std::string& scratch) {
  const ShellResult run =
      runShell("clustalw -INFILE=" + shellWord(path) +
               " -CONVERT -OUTPUT=FASTA -OUTFILE=" + shellWord(scratch) + " 2>&1");
  if (run.status != 0) return {false, {}, run.output};
  return biopythonReads("fasta", scratch);
}

inline NamedResidues inCapitals(NamedResidues records) {
  for (auto& [name, residues] : records)
    for (char& c : residues) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return records;
}

inline std::vector<std::string> residuesOnly(const NamedResidues& records) {
  std::vector<std::string> residues;
  for (const auto& record : records) residues.push_back(record.second);
  return residues;
}

// What hmmbuild says of the alignment it builds a model from: its number of sequences and its
// length, as "7 167"; or why it could not read it.
inline std::string hmmbuildReads(const std::string& path, const std::string& options,
                                 const std::string& scratch) {
  const ShellResult run =
      runShell("hmmbuild " + options + " " + shellWord(scratch) + " " + shellWord(path) + " 2>&1");
  if (run.status != 0) return run.output;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string index, name, sequences, length;
    words >> index >> name >> sequences >> length;
    if (index == "1") return sequences + " " + length;
  }
  return run.output;
}

}  // namespace koru::e2e
