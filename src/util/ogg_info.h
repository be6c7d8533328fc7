// The length of an Ogg Vorbis file, read from its headers and its last page without decoding it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace util {

struct OggVorbisInfo {
  int channels = 0;
  int rate = 0;           // samples a second
  long long samples = 0;  // per channel, as the last page's granule position gives it
  double seconds() const { return rate > 0 ? static_cast<double>(samples) / rate : 0; }
};

// From the bytes of the file's start (its first page) and of its end (at least its last page).
std::optional<OggVorbisInfo> ParseOggVorbis(std::string_view head, std::string_view tail);
// Reads only the start and the end of the file; nothing when it is not Ogg Vorbis.
std::optional<OggVorbisInfo> ReadOggVorbisInfo(const std::string& path);

}  // namespace util
