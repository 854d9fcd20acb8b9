// Any bytes from a terminal give well-formed PC keys: a character other than 0, or 0 followed by
// a scan code; an escape always ends at the timeout; the text of a paste never stands inside a key.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/key_decoder.h"

namespace {

// Checks the keys as a reader of the keyboard would take them.
class KeyReader {
 public:
  void take(const koru::PcKeys& keys) {
    if (keys.kind() != koru::PcKeys::Kind::Keys) {
      if (!betweenKeys() || keys.size() > 6) std::abort();  // a paste is never inside a key
      return;
    }
    if (keys.size() > 4) std::abort();  // at most a key cut short and the next one
    for (uint8_t b : keys) {
      if (expectScanCode_) {
        if (b == 0) std::abort();  // no scan code is 0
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
