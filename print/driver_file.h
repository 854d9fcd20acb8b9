#pragma once
// The print driver file: the print-out settings in 20 lines ended by CR LF, marked by the byte 253
// on its first line. It keeps every setting but the mark of preset B.

#include <cstdint>
#include <istream>
#include <string>

#include "print/print_settings.h"

namespace koru {

constexpr uint8_t DriverFileMark = 253;

std::string driverFileBytes(const PrintSettings& settings);

enum class DriverFileRead { Read, NotDriverFile, Failed };

// Reads a driver file into `settings`. They change only when the whole file was read (Read);
// the mark of preset B stays as it was. A line ends at CR LF, CR or LF; a text line is kept up to
// its bound. A number line that is not a whole number of 16 bits (a page length up to
// `longestPage`), or a file that ends early, fails.
DriverFileRead readDriverFile(std::istream& in, PrintSettings& settings,
                              int longestPage = INT16_MAX);

}  // namespace koru
