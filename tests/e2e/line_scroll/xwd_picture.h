#pragma once
// What an xwd dump shows: its size, its pixel format and its pixels, read from the dump's header
// (big-endian 32-bit fields) past its colour map. Two dumps of the same screen can differ in the
// colour map's pad bytes, which xwd leaves unset, so pictures are compared by these fields only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koru::e2e {

struct XwdPicture {
  std::uint32_t width = 0, height = 0, depth = 0, bitsPerPixel = 0, bytesPerLine = 0;
  std::string pixels;

  // The rows (counted from 0) whose pixels differ from `other`'s; every row when the sizes or
  // pixel formats differ.
  std::vector<std::uint32_t> rowsDifferentFrom(const XwdPicture& other) const {
    std::vector<std::uint32_t> rows;
    const bool sameFormat = width == other.width && height == other.height &&
                            depth == other.depth && bitsPerPixel == other.bitsPerPixel &&
                            bytesPerLine == other.bytesPerLine;
    for (std::uint32_t row = 0; row < height; ++row)
      if (!sameFormat ||
          std::string_view(pixels).substr(row * std::size_t{bytesPerLine}, bytesPerLine) !=
              std::string_view(other.pixels).substr(row * std::size_t{bytesPerLine}, bytesPerLine))
        rows.push_back(row);
    return rows;
  }
};

// The picture in an xwd dump, or nothing when the dump is cut short or is not one.
inline std::optional<XwdPicture> readXwd(std::string_view dump) {
  constexpr std::size_t HeaderFields = 25, ColourEntrySize = 12;
  if (dump.size() < HeaderFields * 4) return std::nullopt;
  const auto field = [&](std::size_t index) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(dump[index * 4 + i]);
    return value;
  };
  // Fields: 0 header size, 1 version, 3 depth, 4 width, 5 height, 11 bits per pixel,
  // 12 bytes per line, 19 colour-map entries.
  if (field(1) != 7) return std::nullopt;
  XwdPicture picture{field(4), field(5), field(3), field(11), field(12), {}};
  const std::size_t start = std::size_t{field(0)} + std::size_t{field(19)} * ColourEntrySize;
  const std::size_t size = std::size_t{picture.bytesPerLine} * picture.height;
  if (start > dump.size() || dump.size() - start < size) return std::nullopt;
  picture.pixels = dump.substr(start, size);
  return picture;
}

}  // namespace koru::e2e
