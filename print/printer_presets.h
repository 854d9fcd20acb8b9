#pragma once
// The printer presets of the PRINTER COMMANDS section and the user-defined command.

#include <string>
#include <string_view>

#include "print/print_settings.h"

namespace koru {

struct PresetCommand {
  std::string_view label;  // as the section shows it
  std::string_view bytes;
};

const PresetCommand& presetCommand(Preset preset);

// A preset's key: A selects it, a second A deselects it. Selecting an Epson preset clears every
// other command; an HPLJ preset clears the Epson command and its own group's other preset.
void togglePreset(PrintSettings& settings, Preset preset);

// Appends a typed line to userCommand: "[n]" gives the byte n (its low eight bits; 0 when n is not
// a whole number), every other character stands for itself; at most 50 bytes are kept.
void appendUserCommand(PrintSettings& settings, std::string_view line);

}  // namespace koru
