// zlib streams of a save body, with the checks the loader needs (base64 and the scrambler are in
// save_store.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Appends an RFC 1950 stream of the bytes to out; false only when zlib fails (out of memory), out then as it
// was.
bool deflate_body(std::string_view bytes, std::string& out);
// Inflates one whole zlib stream that must end exactly where the bytes end and inflate to at most limit
// bytes; on failure why says what was wrong. With `scrambled` the stream is first taken off the save's key
// stream, a piece at a time as it is read.
std::optional<std::string> inflate_body(std::string_view stream, std::size_t limit, std::string& why,
                                        bool scrambled = false);
// The scrambler's key stream applied to bytes in place, from the start of the stream (the same call
// scrambles and unscrambles).
void save_scramble(char* bytes, std::size_t n, std::int64_t seed);

}  // namespace core
