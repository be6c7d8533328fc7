// zlib streams of a save body, with the checks the loader needs (base64 and the scrambler are in
// save_store.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// An RFC 1950 stream of the bytes; nothing only when zlib fails (out of memory).
std::optional<std::string> deflate_body(std::string_view bytes);
// Inflates one whole zlib stream that must end exactly where the bytes end and inflate to at most limit
// bytes; on failure why says what was wrong.
std::optional<std::string> inflate_body(std::string_view stream, std::size_t limit, std::string& why);

}  // namespace core
