// KORU2PHY: converts the sequences of one type of a KORU save file into PHYLIP input.
#include "convert/phylip/phylip_writer.h"

int main() {
  koru::RealSystemResources system;
  const auto console = koru::makeStandardConsole();
  return koru::runConverter(koru::PhylipProfile, *console, system);
}
