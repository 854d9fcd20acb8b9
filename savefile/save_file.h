#pragma once
// The save file: the one form in which a whole workspace outlives a run, read by KORU's RESTORE
// and by the three converters, written by SAVE.
//
// A flat run of bytes, integers little-endian, no padding:
//   header   magic 0xFD (1 byte), count (16-bit signed, 1 to 21)
//   record   length L (16-bit signed, residues plus the end marker), residues 1 .. L (L bytes),
//            name (a length byte n, then 64 bytes of which the first n are the name),
//            runningNumber and startNumber (Real6 each), type, numberingOff, reversed (a byte each)
// A record takes 82 + L bytes. Nothing follows the last record; a reader ignores anything that
// does.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "savefile/byte_stream.h"
#include "savefile/sequence_record.h"

namespace koru {

constexpr uint8_t SaveFileMagic = 0xFD;
constexpr int SaveHeaderSize = 3;
constexpr int SaveRecordOverhead = 82;  // every byte of a record but its residues

// What is wrong with a save file. Each caller words its own message for it.
enum class SaveFileError {
  None,
  Empty,             // not even the first byte can be read
  NotSaveFile,       // the first byte is not 0xFD
  HeaderCut,         // the file ends inside the count
  NoSequences,       // the count is below 1
  TooManySequences,  // the count is above MaxSequences
  RecordCut,         // the file ends (or a read fails) inside a record
  LengthOutOfRange,  // a record's length is below 1 or above ResidueCapacity
};

// A short plain description, for messages that name the problem ("the file ends inside a record").
std::string_view describe(SaveFileError error);

// Reading, a step at a time, so that each caller can speak between steps.
[[nodiscard]] SaveFileError readSaveMagic(ByteSource& source);
// Reads the count. It is stored in `count` even when out of range (NoSequences, TooManySequences).
[[nodiscard]] SaveFileError readSaveCount(ByteSource& source, int& count);
// Reads one record into `record`, which is reset first. Positions after the length hold
// FillResidue and position `length` the EndMarker, whatever byte the file has there, so the record
// keeps the workspace's invariants; a name length byte above 64 gives a 64-character name.
// On an error the record's content is unspecified.
[[nodiscard]] SaveFileError readSaveRecord(ByteSource& source, SequenceRecord& record);

// A whole file: the header, then every record while none is wrong. `records` gets the records
// read, all of them on success.
[[nodiscard]] SaveFileError readSaveFile(ByteSource& source, std::vector<SequenceRecord>& records);

// Bytes that a file of these records takes: 3, plus 82 and the length for each record.
uint64_t saveFileSize(std::span<const SequenceRecord* const> records);

// Writing. False at the sink's first failure.
[[nodiscard]] bool writeSaveHeader(ByteSink& sink, int count);
[[nodiscard]] bool writeSaveRecord(ByteSink& sink, const SequenceRecord& record);
// The header and every record, in order.
[[nodiscard]] bool writeSaveFile(ByteSink& sink, std::span<const SequenceRecord* const> records);

}  // namespace koru
