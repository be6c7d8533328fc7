// The encodings of a save body: zlib streams, base64 text and the xorshift key stream.
#include "core/save_codec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/save_store.h"

namespace core {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The key stream over n bytes from `state`; returns the state to go on from.
std::int64_t scramble_run(char* bytes, std::size_t n, std::int64_t state) {
  for (std::size_t i = 0; i < n; ++i) {
    // Left shifts drop the bits that leave the 64; the right shift is arithmetic on the signed state.
    std::uint64_t u = static_cast<std::uint64_t>(state);
    u ^= u << 13;
    state = static_cast<std::int64_t>(u);
    state ^= state >> 17;
    u = static_cast<std::uint64_t>(state);
    u ^= u << 5;
    state = static_cast<std::int64_t>(u);
    bytes[i] =
        static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ static_cast<unsigned char>(u & 0xFFu));
  }
  return state;
}

}  // namespace

bool deflate_body(std::string_view bytes, std::string& out) {
  // A window just large enough for the whole body: the same compression as the largest window, at a
  // fraction of the memory, so a save does not make zlib allocate (and the system clear) 256 KB each time.
  int window_bits = 9;
  while (window_bits < 15 && (std::size_t{1} << window_bits) < bytes.size() + 262) ++window_bits;
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window_bits, 6, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  // Straight into the end of out, which is cut back to what was written.
  const std::size_t start = out.size();
  out.resize(start + deflateBound(&zs, static_cast<uLong>(bytes.size())));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data() + start);
  zs.avail_out = static_cast<uInt>(out.size() - start);
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(start + (rc == Z_STREAM_END ? zs.total_out : 0));
  deflateEnd(&zs);
  return rc == Z_STREAM_END;
}

std::optional<std::string> inflate_body(std::string_view stream, std::size_t limit, std::string& why,
                                        bool scrambled) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    why = "the inflater could not start";
    return std::nullopt;
  }
  // A save's JSON is a few times its stream: room for that at once, more only if it runs out.
  std::string out(std::min(limit + 1, stream.size() * 4 + 1024), '\0');
  std::size_t used = 0, fed = 0;
  char piece[4096];
  std::int64_t state = kSaveScrambleSeed;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (zs.avail_in == 0 && fed < stream.size()) {
      // The next piece of the stream, unscrambled into a buffer of its own when it must be.
      const std::size_t n = std::min(sizeof piece, stream.size() - fed);
      if (scrambled) {
        std::memcpy(piece, stream.data() + fed, n);
        state = scramble_run(piece, n, state);
        zs.next_in = reinterpret_cast<Bytef*>(piece);
      } else {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data() + fed));
      }
      zs.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    if (used == out.size()) {
      if (out.size() > limit) break;
      out.resize(std::min(limit + 1, out.size() * 2));
    }
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
    zs.avail_out = static_cast<uInt>(out.size() - used);
    // Once the whole stream is in, Z_FINISH lets zlib inflate straight into out without keeping a window of
    // its own (32 KB made and filled for every load otherwise).
    rc = inflate(&zs, fed == stream.size() ? Z_FINISH : Z_NO_FLUSH);
    used = out.size() - zs.avail_out;
    // The stream ran out early: no input left and room unused. (With Z_FINISH, a full out is also
    // Z_BUF_ERROR, even when every input byte is taken: then only room was missing.)
    if (rc == Z_BUF_ERROR && zs.avail_in == 0 && fed == stream.size() && zs.avail_out != 0) break;
    if (rc == Z_BUF_ERROR) rc = Z_OK;  // only room was missing: there is more now
  }
  const bool ended = rc == Z_STREAM_END;
  const std::size_t left = zs.avail_in + (stream.size() - fed);
  inflateEnd(&zs);
  if (used > limit) {
    why = "the body inflates past " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  if (!ended) {
    why = rc == Z_DATA_ERROR ? "the zlib stream is corrupt" : "the zlib stream is cut short";
    return std::nullopt;
  }
  if (left != 0) {
    why = std::to_string(left) + " stray bytes follow the zlib stream";
    return std::nullopt;
  }
  out.resize(used);
  return out;
}

// ---- base64 and the scrambler ----

void save_scramble(char* bytes, std::size_t n, std::int64_t seed) {
  scramble_run(bytes, n, seed);
}

void save_scramble(std::string& bytes, std::int64_t seed) {
  save_scramble(bytes.data(), bytes.size(), seed);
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
