// Line breaking of the game's texts in English, Korean and Japanese, shared by every canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// The width of a run of text, in the caller's units.
using MeasureText = std::function<double(std::string_view)>;

// The lines a text box `max_width` wide shows: the text's own line breaks ('\n'), then breaks where a line
// would grow wider than the box. English and Korean break only at spaces; Japanese also between two
// characters. A closing mark (".", "!", "、", "」", a small kana...) stays on the line of what it follows and
// an opening bracket on the line of what it opens. A word wider than the whole box is split between
// characters rather than left to run out of it. Spaces at the ends of broken lines are dropped. `max_width`
// <= 0 keeps every paragraph on one line.
std::vector<std::string> WrapText(std::string_view text, double max_width, const MeasureText& width);

// The code points of a UTF-8 text; a malformed byte reads as itself.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// The byte length of the UTF-8 sequence that starts with `lead` (1 for a malformed byte).
std::size_t Utf8Length(unsigned char lead);

}  // namespace util
