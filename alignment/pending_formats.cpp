/*
 * Answers calls to read or write the formats named here with the message that they are not handled
 * yet. The arguments are unnamed and never looked at, so good, bad and empty input get the same
 * answer. A reader goes through failure(), which fills in the format and the error; a writer
 * returns empty text with its message in the list where writePhylip() and writeStockholm() report
 * their changes.
 */
#include "alignment/formats.h"
#include "alignment/record_collector.h"

namespace koru::alignment {

ReadResult readClustal(std::string_view, const Limits&) {
  return failure(Format::Clustal, "Clustal files are not read yet");
}
ReadResult readPhylip(std::string_view, const Limits&) {
  return failure(Format::Phylip, "Phylip files are not read yet");
}
ReadResult readStockholm(std::string_view, const Limits&) {
  return failure(Format::Stockholm, "Stockholm files are not read yet");
}
ReadResult readNexus(std::string_view, const Limits&) {
  return failure(Format::Nexus, "Nexus files are not read yet");
}
ReadResult readMsf(std::string_view, const Limits&) {
  return failure(Format::Msf, "Msf files are not read yet");
}
WriteResult writeClustal(const std::vector<Record>&) {
  return {{}, {"Clustal files are not written yet"}};
}
WriteResult writePhylip(const std::vector<Record>&) {
  return {{}, {"Phylip files are not written yet"}};
}
WriteResult writeStockholm(const std::vector<Record>&) {
  return {{}, {"Stockholm files are not written yet"}};
}
WriteResult writeNexus(const std::vector<Record>&) {
  return {{}, {"Nexus files are not written yet"}};
}
WriteResult writeMsf(const std::vector<Record>&) {
  return {{}, {"Msf files are not written yet"}};
}

}  // namespace koru::alignment
