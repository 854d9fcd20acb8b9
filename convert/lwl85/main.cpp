// KORU2LWL: converts the nucleic-acid sequences of a KORU save file into LWL85 input.
#include "convert/lwl85/lwl85_writer.h"

int main(int argc, char** argv) {
  return koru::converterMain(
      {argv + 1, argv + argc}, koru::Lwl85Profile, "koru2lwl",
      "Turns the nucleic-acid sequences of a KORU save file into an LWL85 input file.");
}
