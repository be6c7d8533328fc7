// Line and word reading shared by the sound-recipe and score parsers.
#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace synth {

// Works through the text one newline at a time, cutting the comment first and splitting words
// after. Blank and comment-only lines still advance the count but are not returned, so
// Line::number matches the source text.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  size_t pos = 0;
  // With no newline left, end becomes text.size() and pos goes one past it, which ends the loop;
  // using <= lets empty text make one harmless pass.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    ++number;
    // A comment starts with '#' at the start of a word, so sharps such as "C#5" stay notes.
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
        raw = raw.substr(0, i);
        break;
      }
    }
    Line line;
    line.number = number;
    line.indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
    std::string word;
    for (char c : raw) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        if (!word.empty()) line.words.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

std::optional<double> ParseNumber(std::string_view word) {
  if (word.empty()) return std::nullopt;
  // strtod needs a terminating null, which a string_view does not promise, hence the copy.
  const std::string s(word);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole word must be consumed, so "12x" fails, as do infinities, NaN and values that
  // overflow.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseNote(std::string_view word) {
  if (word.size() < 2) return std::nullopt;
  // Semitones above C, indexed by letter from A.
  static const int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int pc = kOffsets[letter - 'A'];
  size_t i = 1;
  // Accidentals add up, and the scan starts after the letter, so "Bb3" is 11 - 1 + 48 = 58.
  while (i < word.size() && (word[i] == '#' || word[i] == 'b')) {
    pc += word[i] == '#' ? 1 : -1;
    ++i;
  }
  const std::optional<double> octave = ParseNumber(word.substr(i));
  if (!octave || *octave < -1 || *octave > 9 || *octave != std::floor(*octave)) return std::nullopt;
  // The octave changes at C and accidentals do not wrap: "A4" is 9 + 60 = 69, "Cb4" is 59, and
  // "Cb-1" gives -1.
  return pc + (static_cast<int>(*octave) + 1) * 12;
}

std::optional<double> ParseFrequency(std::string_view word) {
  // A leading letter commits the word to being a note name; there is no fallback to a number.
  if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) {
    const std::optional<int> note = ParseNote(word);
    if (!note) return std::nullopt;
    return MidiToHz(*note);
  }
  const std::optional<double> hz = ParseNumber(word);
  if (!hz || *hz <= 0) return std::nullopt;
  return hz;
}

double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Params::Params(const std::vector<std::string>& words, size_t first) {
  for (size_t i = first; i < words.size(); ++i) {
    // Only the first '=' splits, so later ones stay in the value; a repeated key keeps its last
    // value.
    const size_t eq = words[i].find('=');
    if (eq == std::string::npos) {
      positional_.push_back(words[i]);
    } else {
      values_[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
  }
}

bool Params::Number(const std::string& key, double* out) {
  const auto it = values_.find(key);
  // An absent key counts as success and leaves *out alone, so callers can preload a default.
  if (it == values_.end()) return true;
  used_[key] = true;
  const std::optional<double> v = ParseNumber(it->second);
  if (!v) return false;
  *out = *v;
  return true;
}

bool Params::Text(const std::string& key, std::string* out) {
  const auto it = values_.find(key);
  if (it == values_.end()) return true;
  used_[key] = true;
  *out = it->second;
  return true;
}

std::string Params::Unused() const {
  // Meaningful only after the Number and Text calls, which mark keys as used; Has does not. Keys
  // are checked in sorted order, not line order.
  for (const auto& [key, value] : values_) {
    if (!used_.count(key)) return key;
  }
  return {};
}

std::string LineError(const Line& line, const std::string& message) {
  return "line " + std::to_string(line.number) + ": " + message;
}

}  // namespace synth
