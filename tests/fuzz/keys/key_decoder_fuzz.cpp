// Any bytes from a terminal give well-formed PC keys: a character other than 0, or 0 followed by
// a scan code, never the paste's; an escape always ends at the timeout; the text of a paste never
// stands inside a key, and turned into code page 437 it is never longer than it came.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace {

// Checks the keys as a reader of the keyboard would take them.
class KeyReader {
 public:
  void take(const koru::PcKeys& keys) {
    if (keys.kind() != koru::PcKeys::Kind::Keys) {
      if (!betweenKeys() || keys.size() > 6) std::abort();  // a paste is never inside a key
      pasted_.append(keys.begin(), keys.end());
      if (keys.kind() == koru::PcKeys::Kind::PasteEnds) {
        if (koru::cp437FromUtf8(pasted_).size() > pasted_.size()) std::abort();
        pasted_.clear();
      }
      return;
    }
    if (keys.size() > 4) std::abort();  // at most a key cut short and the next one
    for (uint8_t b : keys) {
      if (expectScanCode_) {
        if (b == 0 || b == koru::PasteScanCode) std::abort();  // no key has these
        expectScanCode_ = false;
      } else if (b == 0) {
        expectScanCode_ = true;
      } else if (b == 0x7F) {
        std::abort();  // Backspace is always 8
      }
    }
  }
  bool betweenKeys() const { return !expectScanCode_; }

 private:
  bool expectScanCode_ = false;
  std::string pasted_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the dialect and where the pauses fall.
  const auto dialect = static_cast<koru::KeyDialect>(data[0] % 3);
  const uint8_t pauses = data[0];
  koru::KeyDecoder decoder(dialect);
  KeyReader reader;
  for (std::size_t i = 1; i < size; ++i) {
    reader.take(decoder.feed(data[i]));
    if (!reader.betweenKeys()) std::abort();  // a call ends with whole keys
    if ((pauses & 0x80) && (data[i] & 0x40) == (pauses & 0x40)) reader.take(decoder.timeout());
  }
  reader.take(decoder.timeout());
  if (decoder.pending() || !reader.betweenKeys()) std::abort();
  return 0;
}
