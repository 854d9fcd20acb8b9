#include "realign/aligner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "common/ascii.h"
#include "platform/regular_file.h"
#include "realign/child_process.h"
#include "realign/private_folder.h"

namespace koru {

namespace {

constexpr int VersionPatienceMs = 5000;
constexpr std::size_t NameLength = 16;

// Whether `program` is an executable file in a folder of PATH.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (true) {
    const std::size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    if (folder.empty()) folder = ".";
    const std::string file = folder + "/" + program;
    struct stat status {};
    if (stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(file.c_str(), X_OK) == 0)
      return true;
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

Aligner mafft() {
  return {"MAFFT",
          {"mafft", "--auto", "--quiet", "{in}"},
          {"mafft", "--quiet", "--add", "{in}", "{profile}"},
          ""};
}

// MUSCLE 3 says "MUSCLE v3.8.31 by Robert C. Edgar" to -version; 5 says "muscle 5.1.linux64".
bool isMuscle3(const PrivateFolder& folder) {
  std::string error;
  const std::string answer = folder.file("muscle-version");
  auto child = ChildProcess::start({"muscle", "-version"}, answer, "/dev/null", error);
  if (!child) return false;
  if (!child->waitForEnd(VersionPatienceMs)) child->stop();
  std::string text;
  readRegularFile(answer, 4096, text);
  return text.find("MUSCLE v3") != std::string::npos;
}

Aligner muscle(const PrivateFolder& folder) {
  if (isMuscle3(folder))
    return {"MUSCLE",
            {"muscle", "-quiet", "-in", "{in}", "-out", "{out}"},
            {"muscle", "-quiet", "-profile", "-in1", "{profile}", "-in2", "{in}", "-out", "{out}"},
            ""};
  return {"MUSCLE",
          {"muscle", "-align", "{in}", "-output", "{out}"},
          {},
          "MUSCLE 5 has no profile alignment: install mafft or clustalo"};
}

Aligner clustalo() {
  return {"Clustal Omega",
          {"clustalo", "-i", "{in}", "-o", "{out}", "--outfmt=fasta", "--force"},
          {"clustalo", "--is-profile", "--p1", "{profile}", "--p2", "{in}", "-o", "{out}",
           "--outfmt=fasta", "--force"},
          ""};
}

bool mentions(const std::vector<std::string>& words, std::string_view placeholder) {
  for (const std::string& word : words)
    if (word.find(placeholder) != std::string::npos) return true;
  return false;
}

std::optional<Aligner> userAligner(const std::string& line, std::string& refusal) {
  const std::vector<std::string> words = splitCommandLine(line);
  if (!mentions(words, "{in}")) {
    refusal = "KORU_ALIGNER names no {in} file for the sequences";
    return std::nullopt;
  }
  std::string name = words.front().substr(words.front().rfind('/') + 1);
  if (name.size() > NameLength) name.resize(NameLength);
  Aligner aligner{name, words, {}, ""};
  if (mentions(words, "{profile}"))
    aligner.profileLine = words;
  else
    aligner.noProfile = "KORU_ALIGNER has no {profile}: it cannot add one sequence to others";
  return aligner;
}

void replaceAll(std::string& word, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = word.find(placeholder); at != std::string::npos;
       at = word.find(placeholder, at + value.size()))
    word.replace(at, placeholder.size(), value);
}

}  // namespace

std::vector<std::string> splitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (isBlank(c)) {
      if (!word.empty()) words.push_back(std::exchange(word, std::string()));
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::vector<std::string> Aligner::commandLine(bool profile, const AlignerFiles& files,
                                              bool& onOutput) const {
  std::vector<std::string> words = profile ? profileLine : alignLine;
  onOutput = !mentions(words, "{out}");
  for (std::string& word : words) {
    replaceAll(word, "{in}", files.in);
    replaceAll(word, "{profile}", files.profile);
    replaceAll(word, "{out}", files.out);
  }
  return words;
}

std::optional<Aligner> findAligner(const PrivateFolder& folder, bool profile,
                                   std::string& refusal) {
  if (const char* line = std::getenv("KORU_ALIGNER"); line && !splitCommandLine(line).empty()) {
    std::optional<Aligner> aligner = userAligner(line, refusal);
    if (aligner && profile && aligner->profileLine.empty()) {
      refusal = aligner->noProfile;
      return std::nullopt;
    }
    return aligner;
  }
  std::vector<Aligner> found;
  if (onPath("mafft")) found.push_back(mafft());
  if (onPath("muscle")) found.push_back(muscle(folder));
  if (onPath("clustalo")) found.push_back(clustalo());
  if (found.empty()) {
    refusal = "No aligner found: install the Debian package mafft, muscle or clustalo";
    return std::nullopt;
  }
  if (!profile) return found.front();
  for (const Aligner& aligner : found)
    if (!aligner.profileLine.empty()) return aligner;
  refusal = found.front().noProfile;
  return std::nullopt;
}

}  // namespace koru
