#pragma once
// The alignment formats other tools read and write: FASTA, Clustal, PHYLIP, Stockholm, NEXUS and
// GCG MSF, and PIR (NBRF), which is read only. Bytes in, named records out, and back; nothing here
// knows the editor.
//
// Residues are the file's bytes as they stand (case kept), except that every gap character of
// the format ('-', '.', NEXUS GAP=, ...) is given as '-': the one gap a caller needs to know.
// Missing data (NEXUS MISSING=, '?') is no gap and stays as it stands. Writers take '-' as the gap.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koru::alignment {

enum class Format { Fasta, Clustal, Phylip, Stockholm, Nexus, Msf, Pir };

constexpr char Gap = '-';

struct Record {
  std::string name;            // as the format delimits it, cut to Limits::nameLength characters
  std::string residues;        // cut to Limits::residues
  std::size_t fullLength = 0;  // residues the file holds for this record, before any cut
};

// Told by a reader that reads its bytes from the first to the last (FASTA) how far it has come:
// it looks at none of the bytes before `place` again, so their memory may go.
class ReadProgress {
 public:
  virtual void readUpTo(const char* place) = 0;

 protected:
  ~ReadProgress() = default;
};

// What a reader keeps; what lies beyond is counted, not stored.
struct Limits {
  std::size_t records = 21;
  std::size_t residues = 18000;
  std::size_t nameLength = 64;       // characters of UTF-8 (a byte that is none counts as one)
  ReadProgress* progress = nullptr;  // told now and then, when the reader reads front to back
};

struct ReadResult {
  bool ok = false;
  Format format = Format::Fasta;
  std::vector<Record> records;     // at most Limits::records
  std::size_t recordsInFile = 0;   // every record the file holds
  std::size_t namesCut = 0;        // of the kept records
  std::string error;               // why the file could not be read, when !ok
  std::vector<std::string> notes;  // what is amiss in a file read all the same, one line each
};

// The format the bytes are in, told by their content; nothing when they are in none of them.
std::optional<Format> detectFormat(std::string_view bytes);

// Reads an alignment in the format its content shows.
ReadResult readAlignment(std::string_view bytes, const Limits& limits = {});
// Reads it as `format`.
ReadResult readAlignment(std::string_view bytes, Format format, const Limits& limits = {});

struct WriteResult {
  std::string bytes;                 // the whole file, or nothing when a WrittenBytes took it
  std::vector<std::string> changes;  // each change the format forced, one line each
};

// Takes a written file a piece at a time, in order, so that a large one is never held whole.
class WrittenBytes {
 public:
  virtual void take(std::string_view piece) = 0;

 protected:
  ~WrittenBytes() = default;
};

// Every format but PIR; the file goes to `to` when there is one.
WriteResult writeAlignment(Format format, std::vector<Record> records, WrittenBytes* to = nullptr);

// The names and extensions of each format are in the table of formats (format_table.cpp).

// The format a file name's extension names (".fa", ".aln", ...), case-blind; nothing for any
// other name.
std::optional<Format> formatForFileName(std::string_view fileName);
// A written format's word ("fasta", "clustal", ...) to it, case-blind; formatWord gives every
// format's, "pir" too.
std::optional<Format> formatForWord(std::string_view word);
std::string_view formatWord(Format format);

}  // namespace koru::alignment
