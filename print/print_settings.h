#pragma once
// The print-out settings, kept for the run and saved only in a driver file.

#include <string>

namespace koru {

struct PrintSettings {
  int lineLength = 60;
  std::string destination = "PRN";
};

}  // namespace koru
