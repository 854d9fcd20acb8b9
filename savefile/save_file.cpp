/*
 * Reads and writes save files: a magic byte, a 16-bit count, then one record after another.
 * Readers must be called in that order, since each takes its bytes from where the last one
 * stopped; readSaveFile does so and stops at the first error. The writers mirror them field by
 * field, so a change to the layout has to be made on both sides and in saveFileSize. Lengths
 * include the place of the end marker, which is stored with the residues.
 */
#include "savefile/save_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "savefile/real6.h"

namespace koru {

namespace {

// A length byte, then the full width of the name, used or not.
constexpr int NameBytes = 1 + MaxNameLength;

// The result is signed: FF FF reads as -1, so counts and lengths from 8000 hex up fail the
// callers' test for less than 1.
int16_t littleEndian16(const std::array<uint8_t, 2>& bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// Keeps the low 16 bits: 18,500 is 4844 hex and goes out as 44 48.
void appendLittleEndian16(std::vector<uint8_t>& out, int value) {
  const auto word = static_cast<uint16_t>(value);
  out.push_back(static_cast<uint8_t>(word & 0xFF));
  out.push_back(static_cast<uint8_t>(word >> 8));
}

}  // namespace

std::string_view describe(SaveFileError error) {
  switch (error) {
    case SaveFileError::None:
      return "no error";
    case SaveFileError::Empty:
      return "the file is empty";
    case SaveFileError::NotSaveFile:
      return "the file does not start as a save file does";
    case SaveFileError::HeaderCut:
      return "the file ends inside its header";
    case SaveFileError::NoSequences:
      return "the file says it holds no sequence";
    case SaveFileError::TooManySequences:
      return "the file says it holds more than 21 sequences";
    case SaveFileError::RecordCut:
      return "the file ends inside a sequence";
    case SaveFileError::LengthOutOfRange:
      return "a sequence's length is outside 1 to 18,500";
  }
  // Reached only by a value outside the enumeration.
  return "unknown error";
}

SaveFileError readSaveMagic(ByteSource& source) {
  std::array<uint8_t, 1> magic;
  if (!source.read(magic)) return SaveFileError::Empty;
  return magic[0] == SaveFileMagic ? SaveFileError::None : SaveFileError::NotSaveFile;
}

// `count` is set even when it is refused, so it is of use only when None comes back.
SaveFileError readSaveCount(ByteSource& source, int& count) {
  std::array<uint8_t, 2> bytes;
  if (!source.read(bytes)) return SaveFileError::HeaderCut;
  count = littleEndian16(bytes);
  if (count < 1) return SaveFileError::NoSequences;
  if (count > MaxSequences) return SaveFileError::TooManySequences;
  return SaveFileError::None;
}

SaveFileError readSaveRecord(ByteSource& source, SequenceRecord& record) {
  record = SequenceRecord();
  std::array<uint8_t, 2> lengthBytes;
  if (!source.read(lengthBytes)) return SaveFileError::RecordCut;
  const int length = littleEndian16(lengthBytes);
  if (length < 1 || length > ResidueCapacity) return SaveFileError::LengthOutOfRange;
  // Comes before the read, which needs places 1 to `length` to exist.
  setLength(record, length);
  if (!source.read(std::span(record.residues).subspan(1, static_cast<std::size_t>(length))))
    return SaveFileError::RecordCut;
  // The last stored byte is overwritten whatever the file held: with length 4, places 1 to 3 are
  // residues and place 4 is the marker.
  record.residues[static_cast<std::size_t>(length)] = EndMarker;

  // name (65), runningNumber (6), startNumber (6), type, numberingOff, reversed
  std::array<uint8_t, NameBytes + 6 + 6 + 3> tail;
  if (!source.read(tail)) return SaveFileError::RecordCut;
  // A length byte above the maximum is cut to it, so that the name cannot run on into the numbers
  // behind it.
  const int nameLength = std::min<int>(tail[0], MaxNameLength);
  record.name.assign(reinterpret_cast<const char*>(&tail[1]), static_cast<std::size_t>(nameLength));
  Real6 real;
  // With 65 name bytes the two numbers start at 65 and 71, and the three single bytes stand at 77,
  // 78 and 79.
  std::copy_n(tail.begin() + NameBytes, 6, real.begin());
  record.runningNumber = fromReal6(real);
  std::copy_n(tail.begin() + NameBytes + 6, 6, real.begin());
  record.startNumber = fromReal6(real);
  record.type = tail[NameBytes + 12];
  record.numberingOff = tail[NameBytes + 13];
  record.reversed = tail[NameBytes + 14];
  return SaveFileError::None;
}

// After an error `records` keeps the sequences read whole before it: a file cut inside its third
// record leaves two.
SaveFileError readSaveFile(ByteSource& source, std::vector<SequenceRecord>& records) {
  records.clear();
  int count = 0;
  SaveFileError error = readSaveMagic(source);
  if (error == SaveFileError::None) error = readSaveCount(source, count);
  for (int i = 0; i < count && error == SaveFileError::None; ++i) {
    SequenceRecord record;
    error = readSaveRecord(source, record);
    if (error == SaveFileError::None) records.push_back(std::move(record));
  }
  return error;
}

// Clamps each length as writeSaveRecord does, so that both count the same number of residues.
uint64_t saveFileSize(std::span<const SequenceRecord* const> records) {
  uint64_t size = SaveHeaderSize;
  for (const SequenceRecord* record : records)
    size += SaveRecordOverhead +
            static_cast<uint64_t>(std::clamp<int>(record->length, 1, ResidueCapacity));
  return size;
}

bool writeSaveHeader(ByteSink& sink, int count) {
  std::vector<uint8_t> header{SaveFileMagic};
  appendLittleEndian16(header, count);
  return sink.write(header);
}

bool writeSaveRecord(ByteSink& sink, const SequenceRecord& record) {
  // A record out of the workspace's bounds cannot come from the editor; it is written clamped so
  // that the file stays readable.
  const int length = std::clamp<int>(record.length, 1, ResidueCapacity);
  std::vector<uint8_t> out;
  out.reserve(static_cast<std::size_t>(SaveRecordOverhead + length));
  appendLittleEndian16(out, length);
  // Starts at place 1, as place 0 is not stored, and takes the end marker at `length` along.
  out.insert(out.end(), record.residues.begin() + 1, record.residues.begin() + 1 + length);
  const std::size_t nameLength = std::min<std::size_t>(record.name.size(), MaxNameLength);
  out.push_back(static_cast<uint8_t>(nameLength));
  out.insert(out.end(), record.name.begin(),
             record.name.begin() + static_cast<std::ptrdiff_t>(nameLength));
  // Padding keeps the part after the residues at a fixed size, which readSaveRecord reads in one
  // piece.
  out.insert(out.end(), MaxNameLength - nameLength, uint8_t{0});  // unused name bytes
  // The order matters: the reader takes runningNumber first. Each value is rounded to what six
  // bytes can hold.
  for (const double value : {record.runningNumber, record.startNumber}) {
    const Real6 real = toReal6(value);
    out.insert(out.end(), real.begin(), real.end());
  }
  out.push_back(record.type);
  out.push_back(record.numberingOff);
  out.push_back(record.reversed);
  return sink.write(out);
}

// An empty list writes a count of 0, which readSaveCount refuses. On failure the bytes already
// written stay in the sink, so the caller has to give them up.
bool writeSaveFile(ByteSink& sink, std::span<const SequenceRecord* const> records) {
  if (!writeSaveHeader(sink, static_cast<int>(records.size()))) return false;
  for (const SequenceRecord* record : records)
    if (!writeSaveRecord(sink, *record)) return false;
  return true;
}

}  // namespace koru
