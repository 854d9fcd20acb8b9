/*
 * Picks the channel for a destination and carries a print run's bytes to it. The file and spooler
 * channels share a buffer that goes out in large pieces, while the screen channel writes to the
 * console at once. For the buffered ones close is essential: it sends the remainder and then
 * commits the file or submits the job.
 */
#include "print/printer_channels.h"

#include "platform/print_spooler.h"
#include "print/printer_file.h"

namespace koru {

namespace {

// Gathers the bytes and hands them on in large pieces.
class BufferedChannel : public PrintChannel {
 public:
  void write(std::string_view bytes) override {
    // Once a send has failed all later bytes are dropped, so the output never goes on after a gap.
    // failed_ is not reset.
    if (failed_) return;
    buffer_.append(bytes);
    if (buffer_.size() >= FlushSize) flush();
  }
  void endLine() override { write("\r\n"); }
  bool failed() const override { return failed_; }

 protected:
  virtual bool send(std::string_view bytes) = 0;
  bool flush() {
    // An empty buffer counts as success without a send, unless an earlier send failed.
    if (!failed_ && !buffer_.empty() && !send(buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
  }

 private:
  // 65536 bytes. The size is tested after appending, so a piece can be larger than this.
  static constexpr std::size_t FlushSize = 1 << 16;
  std::string buffer_;
  bool failed_ = false;
};

class FileChannel : public BufferedChannel {
 public:
  bool open(const std::string& path) { return file_.open(path); }
  // If the last flush fails, commit is not reached, and an incomplete file does not replace the
  // old one.
  bool close() override { return flush() && file_.commit(); }

 private:
  bool send(std::string_view bytes) override { return file_.write(bytes); }
  PrinterFile file_;
};

class SpoolerChannel : public BufferedChannel {
 public:
  bool open() { return job_.open(defaultSearchPath()); }
  bool close() override { return flush() && job_.submit(); }

 private:
  bool send(std::string_view bytes) override { return job_.write(bytes); }
  SpoolJob job_;
};

// Every byte shows as its glyph; a line end starts a new row, scrolling at the window's bottom.
class ScreenChannel : public PrintChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}
  void write(std::string_view bytes) override { console_.write(bytes); }
  void endLine() override { console_.newLine(); }
  bool failed() const override { return false; }

 private:
  // Held by reference: the console must outlive the channel.
  Console& console_;
};

}  // namespace

std::unique_ptr<PrintChannel> openPrintChannel(Editor& editor, const std::string& destination) {
  if (isScreenDestination(destination)) return std::make_unique<ScreenChannel>(editor.console);
  if (isPrinterDestination(destination)) {
    auto spooler = std::make_unique<SpoolerChannel>();
    if (!spooler->open()) return nullptr;
    return spooler;
  }
  auto file = std::make_unique<FileChannel>();
  if (!file->open(destination)) return nullptr;
  return file;
}

}  // namespace koru
