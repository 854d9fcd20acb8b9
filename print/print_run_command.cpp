/*
 * Connects a print run to the editor. The channel for the chosen destination is opened before
 * anything is drawn, so a failure there leaves the screen as it was before the printing window.
 * The run then goes pass by pass, with a look at the keyboard after each one.
 */
#include "print/print_run_command.h"

#include <string>

#include "editor/dialogue.h"
#include "editor/editing.h"
#include "editor/screen.h"
#include "ops/genetic_code.h"
#include "print/printer_channels.h"

namespace koru {

PrintCharacterClasses printCharacterClasses(Editor& editor) {
  PrintCharacterClasses classes;
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<uint8_t>(c);
    classes.printable[c] = isTypeableCharacter(byte);
    classes.nucleotide[c] = isNucleotideLetter(upperCase(byte));
    classes.amino[c] = isAminoLetter(geneticCode(editor), byte);
  }
  // Built anew for each run, so a change of genetic code takes effect at the next print-out.
  return classes;
}

bool printOut(Editor& editor) {
  PrintSettings& settings = printSettings(editor);
  const std::unique_ptr<PrintChannel> channel = openPrintChannel(editor, settings.destination);
  if (!channel) return false;
  // A long destination is cut from the title so that it stays on the frame's top row.
  const std::string title =
      "   PRINTING to " + settings.destination + " ..... TYPE ANY KEY TO INTERRUPT *   ";
  drawFramedWindow(editor, 1, 1, 80, 25, std::string_view(title).substr(0, 77));
  const PrintCharacterClasses classes = printCharacterClasses(editor);
  PrintRun run(editor.table, settings, classes, *channel);
  run.start();
  while (!run.failed()) {
    const bool done = run.pass();
    if (done || editor.keyboard.keyPressed()) break;
  }
  // An interrupted run is finished too, so the printer still gets its closing bytes; after a
  // failed write nothing more is sent.
  if (!run.failed()) run.finish();
  return channel->close();
}

}  // namespace koru
