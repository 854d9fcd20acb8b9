#include "app/rescue_notice.h"

#include <algorithm>

#include "common/shown_text.h"
#include "editor/dialogue.h"
#include "editor/screen.h"
#include "files/rescue_file.h"
#include "platform/file_names.h"

namespace koru {

namespace {

constexpr std::size_t BannerIndent = 6;
constexpr std::size_t BannerWidth = static_cast<std::size_t>(ScreenColumns) - 2 * BannerIndent;

// A name as the screen shows it, its end kept when it is longer than `width`.
std::string shownName(const std::string& name, std::size_t width) {
  return shownEnd(shownFileName(name), width);
}

// The names on at most `rows` rows of `width` columns, parted by `separator`; those that do not
// fit are counted at the end of the last row ("and 2 more").
std::vector<std::string> namesOnRows(const std::vector<std::string>& names, std::size_t width,
                                     std::size_t rows, const std::string& separator) {
  const auto pack = [&](std::size_t lastRowWidth, std::size_t& placed) {
    std::vector<std::string> lines(1);
    for (placed = 0; placed < names.size(); ++placed) {
      const std::size_t room = lines.size() == rows ? lastRowWidth : width;
      const std::string name = shownName(names[placed], room);
      const std::string joined = lines.back().empty() ? name : lines.back() + separator + name;
      if (joined.size() <= room) {
        lines.back() = joined;
      } else if (lines.size() < rows && name.size() <= width) {
        lines.push_back(name);
      } else {
        break;
      }
    }
    return lines;
  };
  std::size_t placed = 0;
  std::vector<std::string> lines = pack(width, placed);
  if (placed == names.size()) return lines;
  const std::string more = " and 99 more";
  lines = pack(width - more.size(), placed);
  lines.back() += " and " + std::to_string(names.size() - placed) + " more";
  return lines;
}

// RESTORE reads the save-file rescues; a FASTA one is opened as the start file of koru w, or read
// by INPUT.
enum class RescueKinds { SaveFiles, Fasta, Both };

RescueKinds kindsOf(const std::vector<std::string>& rescues) {
  const auto fasta = static_cast<std::size_t>(std::count_if(
      rescues.begin(), rescues.end(), [](const std::string& name) { return isFastaRescue(name); }));
  return fasta == 0                ? RescueKinds::SaveFiles
         : fasta == rescues.size() ? RescueKinds::Fasta
                                   : RescueKinds::Both;
}

// The banner's line of what brings a rescue back and what erases it.
std::string bannerHowTo(const std::vector<std::string>& rescues) {
  const bool one = rescues.size() == 1;
  switch (kindsOf(rescues)) {
    case RescueKinds::SaveFiles:
      return one ? "RESTORE (Alt-R) brings it back; FILER (Alt-F) erases it."
                 : "RESTORE (Alt-R) brings one back; FILER (Alt-F) erases one.";
    case RescueKinds::Fasta:
      return one ? "koru w FILE or INPUT (Alt-I) opens it; FILER (Alt-F) erases it."
                 : "koru w FILE or INPUT (Alt-I) opens one; FILER (Alt-F) erases one.";
    case RescueKinds::Both:
      break;
  }
  return "Alt-R restores a .sav, koru w FILE opens a .fasta; Alt-F erases one.";
}

// The same on the prompt row of the editing screen.
std::string promptHowTo(const std::vector<std::string>& rescues) {
  switch (kindsOf(rescues)) {
    case RescueKinds::SaveFiles:
      return "Rescued when KORU was ended without QUIT (Alt-R restores, Alt-F erases):";
    case RescueKinds::Fasta:
      return "Rescued when KORU was ended without QUIT (koru w FILE or Alt-I; Alt-F erases):";
    case RescueKinds::Both:
      break;
  }
  return "Rescued when KORU was ended without QUIT (Alt-R, or koru w FILE; Alt-F erases):";
}

}  // namespace

void writeRescueNotice(Editor& editor, const std::vector<std::string>& rescues) {
  if (rescues.empty()) return;
  Console& c = editor.console;
  const std::string indent(BannerIndent, ' ');
  const bool one = rescues.size() == 1;
  c.goTo(1, 21);
  c.write(
      indent +
      (one ? std::string("A workspace was") : std::to_string(rescues.size()) + " workspaces were") +
      " rescued when KORU was ended without QUIT:");
  int row = 22;
  for (const std::string& line : namesOnRows(rescues, BannerWidth, 2, "   ")) {
    c.goTo(1, row++);
    c.write(indent + line);
  }
  c.goTo(1, row == 23 ? 23 : 25);  // the cursor waits on row 24
  c.write(indent + bannerHowTo(rescues));
}

void showRescueNotice(Editor& editor, const std::vector<std::string>& rescues) {
  if (rescues.empty()) return;
  Console& c = editor.console;
  openPrompt(editor);
  c.write(promptHowTo(rescues));
  c.goTo(1, 2);
  c.clearToLineEnd();
  c.write(namesOnRows(rescues, static_cast<std::size_t>(ScreenColumns), 1, "   ").front());
  placeCursor(editor);
  waitForKeyPress(editor);
  showStatus(editor);
}

}  // namespace koru
