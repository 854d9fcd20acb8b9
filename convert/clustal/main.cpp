// KORUCLAL: converts the sequences of one type of a KORU save file into Clustal input.
#include "convert/clustal/clustal_writer.h"

int main(int argc, char** argv) {
  return koru::converterMain(
      {argv + 1, argv + argc}, koru::ClustalProfile, "koruclal",
      "Turns the sequences of one type of a KORU save file into a Clustal input file.");
}
