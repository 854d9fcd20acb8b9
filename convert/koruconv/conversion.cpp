#include "convert/koruconv/conversion.h"

#include <optional>
#include <span>

#include "alignment/sequence_records.h"
#include "platform/regular_file.h"
#include "savefile/byte_stream.h"
#include "savefile/replacement_file.h"
#include "savefile/save_file.h"

namespace koru::conv {

namespace {

std::string inFile(const std::string& file, const std::string& fault) {
  return file + ": " + fault;
}

std::string readProblem(RegularFileStatus status) {
  switch (status) {
    case RegularFileStatus::NotFound:
      return "no such file";
    case RegularFileStatus::NotRegular:
      return "not a regular file";
    case RegularFileStatus::TooLarge:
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

// The sequences of an alignment file when they fit the workspace, or why they do not; what the
// import changed in `note`.
std::optional<std::string> readAlignmentSequences(const std::string& bytes,
                                                  std::vector<SequenceRecord>& sequences,
                                                  std::string& note) {
  const alignment::ReadResult result = alignment::readAlignment(bytes);
  if (!result.ok) return result.error;
  const std::string format(alignment::formatWord(result.format));
  if (result.recordsInFile > static_cast<std::size_t>(MaxSequences))
    return "the " + format + " file holds " + std::to_string(result.recordsInFile) +
           " sequences; a save file holds " + std::to_string(MaxSequences);
  alignment::ImportNotes notes{.namesCut = result.namesCut};
  for (std::size_t i = 0; i < result.records.size(); ++i) {
    const auto& record = result.records[i];
    if (record.fullLength > static_cast<std::size_t>(MaxLength))
      return "sequence " + std::to_string(i + 1) + " holds " + std::to_string(record.fullLength) +
             " residues; a save file holds " + std::to_string(MaxLength);
    sequences.push_back(alignment::importRecord(record, notes));
  }
  note = alignment::describeNotes(notes);
  return std::nullopt;
}

bool writeAll(ReplacementFile& file, std::string_view bytes) {
  return file.write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

ConversionResult convert(const std::string& input, const std::string& output, Target target) {
  ConversionResult result;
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
  std::vector<SequenceRecord> sequences;
  std::string note;
  const bool saveFile = static_cast<uint8_t>(bytes[0]) == SaveFileMagic;
  const auto problem = saveFile ? readSaveSequences(bytes, sequences)
                                : readAlignmentSequences(bytes, sequences, note);
  if (problem) {
    result.error = inFile(input, *problem);
    return result;
  }
  if (!note.empty()) result.changes.push_back(inFile(input, note));

  ReplacementFile file;
  if (!file.open(output)) {
    result.error = inFile(output, "cannot be written");
    return result;
  }
  bool written = false;
  if (target.saveFile) {
    std::vector<const SequenceRecord*> pointers;
    for (const auto& sequence : sequences) pointers.push_back(&sequence);
    written = writeSaveFile(file, pointers);
  } else {
    std::vector<alignment::Record> records;
    for (const auto& sequence : sequences) records.push_back(alignment::exportRecord(sequence));
    const alignment::WriteResult text = alignment::writeAlignment(target.format, records);
    written = writeAll(file, text.bytes);
    for (const auto& change : text.changes) result.changes.push_back(inFile(output, change));
  }
  if (!written || !file.commit()) {
    result.error = inFile(output, "cannot be written");
    result.changes.clear();
  }
  return result;
}

}  // namespace koru::conv
