#include "convert/koruconv/conversion.h"

#include <sys/stat.h>

#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "alignment/sequence_records.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "platform/regular_file.h"
#include "savefile/byte_stream.h"
#include "savefile/replacement_file.h"
#include "savefile/save_file.h"

namespace koru::conv {

namespace {

// What is said about `file`. A fault may quote the file's names and lines: none of its bytes
// reaches the terminal raw.
std::string inFile(const std::string& file, const std::string& fault) {
  return terminalFileName(file) + ": " + glyphText(fault);
}

std::string notWritten(const ReplacementFile& file) {
  const int error = file.error();
  return error != 0 ? std::string("cannot be written: ") + std::strerror(error)
                    : "cannot be written";
}

// Whether both paths name one file (through links or other names too).
bool sameFile(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat other {};
  return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 &&
         one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string readProblem(RegularFileStatus status) {
  switch (status) {
    case RegularFileStatus::NotFound:
      return "no such file";
    case RegularFileStatus::NotRegular:
      return "not a regular file";
    case RegularFileStatus::TooLarge:
      // The shift turns bytes into units of 1024 * 1024: 64 << 20 is shown as 64.
      return "larger than " + std::to_string(MaxInputBytes >> 20) + " MB";
    default:
      return "cannot be read";
  }
}

// The sequences of a save file, or why there are none.
std::optional<std::string> readSaveSequences(const std::string& bytes,
                                             std::vector<SequenceRecord>& sequences) {
  MemorySource source(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  const SaveFileError error = readSaveFile(source, sequences);
  if (error != SaveFileError::None)
    return "a damaged KORU save file: " + std::string(describe(error));
  return std::nullopt;
}

// The sequences of an alignment file when they fit the workspace, or why they do not; what is
// amiss in the file and what the import changed go to `notes`, a line each.
std::optional<std::string> readAlignmentSequences(const std::string& bytes,
                                                  std::vector<SequenceRecord>& sequences,
                                                  std::vector<std::string>& notes) {
  const alignment::ReadResult result = alignment::readAlignment(bytes);
  if (!result.ok) return result.error;
  notes = result.notes;
  const std::string format(alignment::formatWord(result.format));
  if (result.recordsInFile > static_cast<std::size_t>(MaxSequences))
    return "the " + format + " file holds " + std::to_string(result.recordsInFile) +
           " sequences; a save file holds " + std::to_string(MaxSequences);
  alignment::ImportNotes importNotes{.namesCut = result.namesCut};
  for (std::size_t i = 0; i < result.records.size(); ++i) {
    const auto& record = result.records[i];
    if (record.fullLength > static_cast<std::size_t>(MaxLength))
      return "sequence " + std::to_string(i + 1) + " holds " + std::to_string(record.fullLength) +
             " residues; a save file holds " + std::to_string(MaxLength);
    sequences.push_back(alignment::importRecord(record, importNotes));
  }
  if (const std::string note = alignment::describeNotes(importNotes); !note.empty())
    notes.push_back(note);
  return std::nullopt;
}

// Every record of an alignment file, whole: from one format to another nothing is cut, and the
// records go from the reader to the writer without the workspace's fixed places.
std::optional<std::string> readWholeAlignment(const std::string& bytes,
                                              std::vector<alignment::Record>& records,
                                              std::vector<std::string>& notes) {
  constexpr std::size_t All = std::numeric_limits<std::size_t>::max();
  alignment::ReadResult result = alignment::readAlignment(bytes, alignment::Limits{All, All, All});
  if (!result.ok) return result.error;
  notes = std::move(result.notes);
  records = std::move(result.records);
  for (auto& record : records) alignment::gapsAsInTheWorkspace(record);
  return std::nullopt;
}

bool writeAll(ReplacementFile& file, std::string_view bytes) {
  return file.write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// A writer's pieces straight into the file, so that the whole text is never held: all written
// when every piece was.
class FilePieces : public alignment::WrittenBytes {
 public:
  explicit FilePieces(ReplacementFile& file) : file_(file) {}
  void take(std::string_view piece) override { written_ = writeAll(file_, piece) && written_; }
  bool written() const { return written_; }

 private:
  ReplacementFile& file_;
  bool written_ = true;
};

}  // namespace

ConversionResult convert(const std::string& input, const std::string& output, Target target) {
  ConversionResult result;
  // Written beside it and renamed over it, OUT would take IN's place.
  if (sameFile(input, output)) {
    result.error =
        terminalFileName(input) + " and " + terminalFileName(output) + " are the same file";
    return result;
  }
  std::string bytes;
  const RegularFileStatus status = readRegularFile(input, MaxInputBytes, bytes);
  if (status != RegularFileStatus::Opened) {
    result.error = inFile(input, readProblem(status));
    return result;
  }
  if (bytes.empty()) {
    result.error = inFile(input, "the file is empty");
    return result;
  }
  // A save file holds what the workspace holds; between two alignment formats the records go
  // straight from reader to writer.
  std::vector<SequenceRecord> sequences;
  std::vector<alignment::Record> records;
  std::vector<std::string> notes;
  const bool saveFile = static_cast<uint8_t>(bytes[0]) == SaveFileMagic;
  const auto problem = saveFile          ? readSaveSequences(bytes, sequences)
                       : target.saveFile ? readAlignmentSequences(bytes, sequences, notes)
                                         : readWholeAlignment(bytes, records, notes);
  if (problem) {
    result.error = inFile(input, *problem);
    return result;
  }
  for (const auto& note : notes) result.changes.push_back(inFile(input, note));
  std::string().swap(bytes);  // its memory goes now (assigning an empty string would keep it)

  ReplacementFile file;
  if (!file.open(output)) {
    result.error = inFile(output, notWritten(file));
    return result;
  }
  bool written = false;
  if (target.saveFile) {
    std::vector<const SequenceRecord*> pointers;
    for (const auto& sequence : sequences) pointers.push_back(&sequence);
    written = writeSaveFile(file, pointers);
  } else {
    for (const auto& sequence : sequences) records.push_back(alignment::exportRecord(sequence));
    FilePieces pieces(file);
    const alignment::WriteResult text =
        alignment::writeAlignment(target.format, std::move(records), &pieces);
    written = pieces.written();
    for (const auto& change : text.changes) result.changes.push_back(inFile(output, change));
  }
  if (!written || !file.commit()) {
    result.error = inFile(output, notWritten(file));
    result.changes.clear();
  }
  return result;
}

}  // namespace koru::conv
