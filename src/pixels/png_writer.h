// Screenshots as PNG files, encoded quickly: rows filtered by their left neighbour and deflated at the
// fastest level.
#pragma once

#include <cstdint>
#include <string>

namespace pixels {

// Encodes 32-bit pixels (0xAARRGGBB in native order, `pitch` bytes per row) as an RGBA PNG; empty on failure.
std::string EncodePng(const std::uint32_t* pixels, int width, int height, int pitch);
// Encodes and writes the file; false when it cannot be written.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int pitch);

}  // namespace pixels
