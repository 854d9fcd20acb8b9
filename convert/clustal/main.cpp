// KORUCLAL: converts the sequences of one type of a KORU save file into Clustal input.
#include "convert/clustal/clustal_writer.h"

int main() {
  koru::RealSystemResources system;
  const auto console = koru::makeStandardConsole();
  return koru::runConverter(koru::ClustalProfile, *console, system);
}
