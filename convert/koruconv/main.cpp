// koruconv: converts between KORU save files and the alignment formats, for scripts. Silent when
// all goes well; one line on standard error naming the file and the fault when it does not.
#include <iostream>
#include <string>
#include <vector>

#include "convert/koruconv/arguments.h"
#include "convert/koruconv/conversion.h"

namespace {

constexpr int Failure = 1;
constexpr int UsageError = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace koru::conv;
  const Arguments arguments = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (arguments.action) {
    case Arguments::Action::Help:
      std::cout << UsageText;
      return 0;
    case Arguments::Action::Version:
      std::cout << "koruconv 1.0\n";
      return 0;
    case Arguments::Action::Usage:
      if (!arguments.problem.empty()) std::cerr << "koruconv: " << arguments.problem << "\n";
      std::cerr << UsageText;
      return UsageError;
    case Arguments::Action::Convert:
      break;
  }
  const auto target = arguments.target ? arguments.target : targetForFileName(arguments.output);
  if (!target) {
    std::cerr << "koruconv: " << arguments.output
              << ": the name tells no format; give one with --to\n";
    return Failure;
  }
  const ConversionResult result = convert(arguments.input, arguments.output, *target);
  for (const auto& change : result.changes) std::cerr << "koruconv: " << change << "\n";
  if (!result.error.empty()) {
    std::cerr << "koruconv: " << result.error << "\n";
    return Failure;
  }
  return 0;
}
