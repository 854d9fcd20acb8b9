#pragma once
// Tests of every byte of a run, sixteen bytes at a time: the readers and writers put each byte of
// a file through a few of them, which then go at the speed of memory instead of a branch for each
// byte. A test is a function of ByteBlock that answers with a Mask, written with the vector
// comparisons and operators ((b == '-') | (b < 0x20)), one lane for each byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace koru::alignment {

using ByteBlock = uint8_t __attribute__((vector_size(16)));
using Mask = int8_t __attribute__((vector_size(16)));  // -1 where a test holds, 0 elsewhere

constexpr std::size_t BlockBytes = sizeof(ByteBlock);

inline ByteBlock loadBlock(const void* bytes) {
  ByteBlock block;
  std::memcpy(&block, bytes, BlockBytes);
  return block;
}

inline bool anyLane(Mask mask) {
  uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof(halves));
  return (halves[0] | halves[1]) != 0;
}

// upperCase of each byte.
inline ByteBlock upperCaseBytes(ByteBlock b) {
  return b ^ (std::bit_cast<ByteBlock>((b >= 'a') & (b <= 'z')) & 0x20);
}

// The blanks of isBlank: the space, and tab to carriage return.
inline Mask isBlankByte(ByteBlock b) {
  return (b == ' ') | ((b >= '\t') & (b <= '\r'));
}

// Whether `test` holds for any byte of `bytes`. The bytes after the last whole block are tested as
// one block filled up with the last byte, which the test answers as it answers that byte.
template <class Test>
bool anyByte(std::string_view bytes, Test test) {
  constexpr std::size_t Stride = 16 * BlockBytes;  // tested at once before the answer is looked at
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i + Stride <= size) {
    Mask found{};
    for (const std::size_t end = i + Stride; i < end; i += BlockBytes)
      found |= test(loadBlock(data + i));
    if (anyLane(found)) return true;
  }
  Mask found{};
  for (; i + BlockBytes <= size; i += BlockBytes) found |= test(loadBlock(data + i));
  if (i < size) {
    uint8_t tail[BlockBytes];
    std::memset(tail, data[size - 1], BlockBytes);
    std::memcpy(tail, data + i, size - i);
    found |= test(loadBlock(tail));
  }
  return anyLane(found);
}

// The lanes of a block that hold the first `count` bytes.
inline Mask firstLanes(std::size_t count) {
  constexpr ByteBlock LaneNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  return LaneNumbers < static_cast<uint8_t>(count);
}

// For how many bytes of `bytes` `test` holds.
template <class Test>
std::size_t countBytes(std::string_view bytes, Test test) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < size) {
    // Taking away a lane of the mask (255) counts one; a lane counts 255 blocks before it wraps.
    ByteBlock lanes{};
    for (std::size_t blocks = 0; blocks < 255 && i + BlockBytes <= size; ++blocks, i += BlockBytes)
      lanes -= std::bit_cast<ByteBlock>(test(loadBlock(data + i)));
    if (i + BlockBytes > size && i < size) {
      uint8_t tail[BlockBytes] = {};
      std::memcpy(tail, data + i, size - i);
      lanes -= std::bit_cast<ByteBlock>(test(loadBlock(tail)) & firstLanes(size - i));
      i = size;
    }
    for (std::size_t lane = 0; lane < BlockBytes; ++lane) count += lanes[lane];
  }
  return count;
}

// Puts `by` in place of every byte of `bytes[0 .. size)` for which `test` holds.
template <class Test>
void replaceBytes(uint8_t* bytes, std::size_t size, Test test, uint8_t by) {
  const auto replaced = [&](ByteBlock block, Mask lanes) {
    return (test(block) & lanes) ? ByteBlock{} + by : block;
  };
  std::size_t i = 0;
  for (; i + BlockBytes <= size; i += BlockBytes) {
    const ByteBlock block = replaced(loadBlock(bytes + i), ~Mask{});
    std::memcpy(bytes + i, &block, BlockBytes);
  }
  if (i < size) {
    uint8_t tail[BlockBytes] = {};
    std::memcpy(tail, bytes + i, size - i);
    const ByteBlock block = replaced(loadBlock(tail), firstLanes(size - i));
    std::memcpy(bytes + i, &block, size - i);
  }
}

inline void replaceBytes(std::string& text, auto test, char by) {
  replaceBytes(reinterpret_cast<uint8_t*>(text.data()), text.size(), test,
               static_cast<uint8_t>(by));
}

}  // namespace koru::alignment
