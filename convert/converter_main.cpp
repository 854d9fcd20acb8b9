/*
 * Answers the long options first and, when there is nothing to answer, sets up the real system
 * resources and the standard console, runs the profile's converter on them and passes its exit
 * status back.
 */
#include <string>

#include "convert/converter.h"
#include "platform/long_options.h"

namespace koru {

int converterMain(std::span<char* const> arguments, const ConverterProfile& profile,
                  std::string_view program, std::string_view summary) {
  const std::string usage = "Usage: " + std::string(program) + "\n" + std::string(summary) +
                            "\nIt asks for the save file and the output file on the terminal; " +
                            "more in man " + std::string(program) + ".\n";
  if (const auto answer = answerLongOption(arguments, program, usage)) return printAnswer(*answer);
  RealSystemResources system;
  const auto console = makeStandardConsole();
  return runConverter(profile, *console, system);
}

}  // namespace koru
