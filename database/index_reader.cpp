#include "database/index_reader.h"

#include "database/index_line.h"

namespace koru {

IndexReader::IndexReader(const std::string& path) {
  file_.rdbuf()->pubsetbuf(buffer_, sizeof buffer_);
  file_.open(path, std::ios::binary);
}

bool IndexReader::next(std::string& line) {
  if (!file_.is_open() || failed_) return false;
  if (!std::getline(file_, line)) {
    failed_ = file_.bad();
    return false;
  }
  lineStart_ = nextStart_;
  nextStart_ += line.size() + (file_.eof() ? 0 : 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool findEntry(IndexReader& index, std::string_view name, std::string& line) {
  while (index.next(line))
    if (isEntryOf(line, name)) return true;
  return false;
}

}  // namespace koru
