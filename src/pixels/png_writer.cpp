// PNG encoding with zlib: one IHDR, one IDAT, one IEND.
#include "pixels/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace pixels {

namespace {

void put32(std::string& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  out.append(b, 4);
}

void chunk(std::string& out, const char* type, const unsigned char* data, size_t size) {
  put32(out, static_cast<std::uint32_t>(size));
  const size_t start = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(size + 4));
  put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string EncodePng(const std::uint32_t* pixels, int width, int height, int pitch) {
  if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width * 4) return {};
  const size_t row = static_cast<size_t>(width) * 4 + 1;
  std::vector<unsigned char> raw(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch));
    unsigned char* dst = raw.data() + row * static_cast<size_t>(y);
    dst[0] =
        1;  // "Sub": each byte minus the one a pixel to its left, which flat screens turn into runs of zeros
    unsigned char prev[4] = {0, 0, 0, 0};
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = src[x];
      const unsigned char px[4] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
      for (int c = 0; c < 4; ++c) {
        dst[1 + x * 4 + c] = static_cast<unsigned char>(px[c] - prev[c]);
        prev[c] = px[c];
      }
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
      Z_OK)
    return {};

  std::string out("\x89PNG\r\n\x1a\n", 8);
  unsigned char ihdr[13] = {};
  for (int i = 0; i < 4; ++i) {
    ihdr[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
    ihdr[4 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
  }
  ihdr[8] = 8;  // bits per channel
  ihdr[9] = 6;  // RGBA
  chunk(out, "IHDR", ihdr, sizeof ihdr);
  chunk(out, "IDAT", packed.data(), packed_size);
  chunk(out, "IEND", nullptr, 0);
  return out;
}

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int pitch) {
  const std::string png = EncodePng(pixels, width, height, pitch);
  if (png.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace pixels
