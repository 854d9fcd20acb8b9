/*
 * Holds one constant row for each format, tying its content test, reader and writer to its names,
 * and hands the rows out for lookup. Detection takes the first row whose test holds, so the order
 * of rows decides where tests overlap. It goes through the table twice and leaves rows with
 * weakSign to the second pass: PHYLIP stands fourth yet is tried last. A null writer marks a
 * format that is only read, and the lookups by word and by extension pass over it.
 */
#include "alignment/format_table.h"

#include <array>

#include "alignment/formats.h"

namespace koru::alignment {

namespace {

// A content test told by the first line alone.
template <bool (*header)(std::string_view line)>
bool firstLineIs(std::string_view line, LineCursor) {
  // The cursor goes unused; it is a parameter so that a test of one line fits the type of
  // FormatRow::begins.
  return header(line);
}

// PIR's ">P1;" comes before FASTA's '>', which would take it.
constexpr std::array Rows = {
    FormatRow{
        .format = Format::Pir,
        .name = "PIR",
        .fullName = "PIR (NBRF)",
        .word = "pir",
        .extensions = "",
        .letter = 0,
        .begins = firstLineIs<isPirHeader>,
        .weakSign = false,
        .read = readPir,
        .write = nullptr,
    },
    FormatRow{
        .format = Format::Fasta,
        .name = "FASTA",
        .fullName = "FASTA",
        .word = "fasta",
        .extensions = "fasta fa fas afa fna faa",
        .letter = 'F',
        .begins = [](std::string_view line, LineCursor) { return line.front() == '>'; },
        .weakSign = false,
        .read = readFasta,
        .write = writeFasta,
    },
    FormatRow{
        .format = Format::Clustal,
        .name = "Clustal",
        .fullName = "Clustal",
        .word = "clustal",
        .extensions = "aln clustal",
        .letter = 'C',
        .begins = firstLineIs<isClustalHeader>,
        .weakSign = false,
        .read = readClustal,
        .write = writeClustal,
    },
    // Any file may begin with two numbers.
    FormatRow{
        .format = Format::Phylip,
        .name = "PHYLIP",
        .fullName = "PHYLIP",
        .word = "phylip",
        .extensions = "phy phylip",
        .letter = 'P',
        .begins = firstLineIs<isPhylipHeader>,
        .weakSign = true,
        .read = readPhylip,
        .write = writePhylip,
    },
    FormatRow{
        .format = Format::Stockholm,
        .name = "Stockholm",
        .fullName = "Stockholm",
        .word = "stockholm",
        .extensions = "sto stk",
        .letter = 'S',
        .begins = firstLineIs<isStockholmHeader>,
        .weakSign = false,
        .read = readStockholm,
        .write = writeStockholm,
    },
    FormatRow{
        .format = Format::Nexus,
        .name = "NEXUS",
        .fullName = "NEXUS",
        .word = "nexus",
        .extensions = "nex nexus",
        .letter = 'N',
        .begins = firstLineIs<isNexusHeader>,
        .weakSign = false,
        .read = readNexus,
        .write = writeNexus,
    },
    FormatRow{
        .format = Format::Msf,
        .name = "MSF",
        .fullName = "GCG MSF",
        .word = "msf",
        .extensions = "msf",
        .letter = 'M',
        .begins = beginsAsMsf,
        .weakSign = false,
        .read = readMsf,
        .write = writeMsf,
    },
};

}  // namespace

std::span<const FormatRow> formatTable() {
  // The span points into a constant array that lasts as long as the program, so the rows'
  // addresses stay valid.
  return Rows;
}

const FormatRow* formatRow(Format format) {
  for (const FormatRow& row : Rows)
    if (row.format == format) return &row;
  // Each Format has its row now; one added to the enumeration without a row would end here, and
  // formatWord would give an empty word for it.
  return nullptr;
}

std::vector<Format> writtenFormats() {
  std::vector<Format> formats;
  // PIR, without a writer, drops out, which leaves six formats with FASTA first.
  for (const FormatRow& row : Rows)
    if (row.write) formats.push_back(row.format);
  return formats;
}

}  // namespace koru::alignment
