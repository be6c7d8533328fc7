// Ogg pages: a 27-byte header ("OggS", version, flags, granule position, serial, sequence, checksum, segment
// count) and a segment table; the first page carries the Vorbis identification packet.
#include "util/ogg_info.h"

#include <cstdint>
#include <fstream>

namespace util {

namespace {

std::uint64_t le(std::string_view b, size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

constexpr size_t kPageHeader = 27;

}  // namespace

std::optional<OggVorbisInfo> ParseOggVorbis(std::string_view head, std::string_view tail) {
  if (head.size() < kPageHeader || head.substr(0, 4) != "OggS") return std::nullopt;
  const size_t segments = static_cast<unsigned char>(head[26]);
  const size_t packet = kPageHeader + segments;
  // The identification packet: type 1, "vorbis", version, channels, rate.
  if (head.size() < packet + 16 || head[packet] != 1 || head.substr(packet + 1, 6) != "vorbis")
    return std::nullopt;
  OggVorbisInfo info;
  info.channels = static_cast<unsigned char>(head[packet + 11]);
  info.rate = static_cast<int>(le(head, packet + 12, 4));
  if (info.channels == 0 || info.rate <= 0) return std::nullopt;
  const std::uint64_t serial = le(head, 14, 4);
  // The last page of the stream, found from the end; its granule position counts every sample.
  for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
    if (tail.substr(at, 4) != "OggS" || at + kPageHeader > tail.size() || le(tail, at + 14, 4) != serial)
      continue;
    const std::uint64_t granule = le(tail, at + 6, 8);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    info.samples = static_cast<long long>(granule);
    return info;
  }
  return std::nullopt;
}

std::optional<OggVorbisInfo> ReadOggVorbisInfo(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  // An Ogg page is at most 65307 bytes: the last one lies within this much of the end.
  const std::streamoff tail_size = size < 70000 ? size : 70000;
  std::string head(static_cast<size_t>(size < 4096 ? size : 4096), '\0');
  std::string tail(static_cast<size_t>(tail_size), '\0');
  in.seekg(0);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  in.seekg(size - tail_size);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (!in) return std::nullopt;
  return ParseOggVorbis(head, tail);
}

}  // namespace util
