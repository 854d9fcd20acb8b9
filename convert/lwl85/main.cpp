// KORU2LWL: converts the nucleic-acid sequences of a KORU save file into LWL85 input.
#include "convert/lwl85/lwl85_writer.h"

int main() {
  koru::RealSystemResources system;
  const auto console = koru::makeStandardConsole();
  return koru::runConverter(koru::Lwl85Profile, *console, system);
}
