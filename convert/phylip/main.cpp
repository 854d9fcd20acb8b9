// KORU2PHY: converts the sequences of one type of a KORU save file into PHYLIP input.
#include "convert/phylip/phylip_writer.h"

int main(int argc, char** argv) {
  return koru::converterMain(
      {argv + 1, argv + argc}, koru::PhylipProfile, "koru2phy",
      "Turns the sequences of one type of a KORU save file into a PHYLIP input file.");
}
