#pragma once
// Where a print-out goes, as the user names it.

#include <string>
#include <string_view>

namespace koru {

// A trailing ':' or '\' is dropped and blanks become '-'; nothing gives "PRN". "PRN" and "CON"
// are known in any case and stored in capitals; a file name keeps the case it was typed in.
// At most 80 characters.
std::string normalisedDestination(std::string_view typed);

// Whether a print run could go to the destination, as far as can be told before it: the printer,
// the screen, a file that opens for reading, or a file not yet there in a directory that is.
bool destinationReachable(const std::string& destination);

}  // namespace koru
