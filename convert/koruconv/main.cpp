// koruconv: converts between KORU save files and the alignment formats, for scripts. Silent when
// all goes well; one line on standard error naming the file and the fault when it does not.
#include <csignal>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "convert/koruconv/arguments.h"
#include "convert/koruconv/conversion.h"
#include "platform/file_names.h"
#include "platform/long_options.h"

namespace {

constexpr int Failure = 1;
constexpr int UsageError = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace koru::conv;
  // A write beyond the file-size limit fails with EFBIG and is reported, instead of ending the
  // program.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::span<char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
  const Arguments arguments = parseArguments(std::vector<std::string>(words.begin(), words.end()));
  if (arguments.action == Arguments::Action::LongOption)
    return koru::printAnswer(
        *koru::answerLongOption(words.subspan(arguments.longOption, 1), "koruconv", usageText()));
  if (arguments.action == Arguments::Action::Usage) {
    std::cerr << "koruconv: " << arguments.problem << "\n" << usageText();
    return UsageError;
  }
  const auto target = arguments.target ? arguments.target : targetForFileName(arguments.output);
  if (!target) {
    std::cerr << "koruconv: " << koru::terminalFileName(arguments.output)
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
