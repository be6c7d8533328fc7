// The encodings of a save body: zlib streams, base64 text and the xorshift key stream.
#include "core/save_codec.h"

#include <zlib.h>

namespace core {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::optional<std::string> deflate_body(std::string_view bytes) {
  // A window just large enough for the whole body: the same compression as the largest window, at a
  // fraction of the memory, so a save does not make zlib allocate (and the system clear) 256 KB each time.
  int window_bits = 9;
  while (window_bits < 15 && (std::size_t{1} << window_bits) < bytes.size() + 262) ++window_bits;
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window_bits, 6, Z_DEFAULT_STRATEGY) != Z_OK)
    return std::nullopt;
  std::string out(deflateBound(&zs, static_cast<uLong>(bytes.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<std::string> inflate_body(std::string_view stream, std::size_t limit, std::string& why) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    why = "the inflater could not start";
    return std::nullopt;
  }
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  zs.avail_in = static_cast<uInt>(stream.size());
  std::string out;
  char chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - zs.avail_out);
    if (out.size() > limit) {
      inflateEnd(&zs);
      why = "the body inflates past " + std::to_string(limit) + " bytes";
      return std::nullopt;
    }
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ran out before the stream ended
  }
  const bool ended = rc == Z_STREAM_END;
  const uInt left = zs.avail_in;
  inflateEnd(&zs);
  if (!ended) {
    why = rc == Z_DATA_ERROR ? "the zlib stream is corrupt" : "the zlib stream is cut short";
    return std::nullopt;
  }
  if (left != 0) {
    why = std::to_string(left) + " stray bytes follow the zlib stream";
    return std::nullopt;
  }
  return out;
}

// ---- base64 and the scrambler ----

void save_scramble(std::string& bytes, std::int64_t seed) {
  std::int64_t state = seed;
  for (char& c : bytes) {
    // Left shifts drop the bits that leave the 64; the right shift is arithmetic on the signed state.
    std::uint64_t u = static_cast<std::uint64_t>(state);
    u ^= u << 13;
    state = static_cast<std::int64_t>(u);
    state ^= state >> 17;
    u = static_cast<std::uint64_t>(state);
    u ^= u << 5;
    state = static_cast<std::int64_t>(u);
    c = static_cast<char>(static_cast<unsigned char>(c) ^ static_cast<unsigned char>(u & 0xFFu));
  }
}

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64Alphabet[n >> 18 & 63];
    out += kBase64Alphabet[n >> 12 & 63];
    out += kBase64Alphabet[n >> 6 & 63];
    out += kBase64Alphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kBase64Alphabet[n >> 18 & 63];
    out += kBase64Alphabet[n >> 12 & 63];
    out += rest == 2 ? kBase64Alphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    std::uint32_t n = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const int v = j >= 4 - static_cast<std::size_t>(pad) ? 0 : value(text[i + j]);
      if (v < 0) return std::nullopt;
      n = n << 6 | static_cast<std::uint32_t>(v);
    }
    out += static_cast<char>(n >> 16 & 0xFF);
    if (pad < 2) out += static_cast<char>(n >> 8 & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

}  // namespace core
