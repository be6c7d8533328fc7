// Line and word reading shared by the sound-recipe and score parsers: numbers, note names, key=value words.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

struct Line {
  int number = 0;                  // 1-based, for error messages
  bool indented = false;           // began with white space
  std::vector<std::string> words;  // split on white space, comment stripped
};

// Splits a text into its non-empty lines; a word starting with # begins a comment to the end of the line.
std::vector<Line> SplitLines(std::string_view text);

std::optional<double> ParseNumber(std::string_view word);

// "C4" is 60, "A4" is 69; sharps with '#', flats with 'b'; octaves from -1 to 9.
std::optional<int> ParseNote(std::string_view word);

// A frequency given in Hz ("440") or as a note name ("A4").
std::optional<double> ParseFrequency(std::string_view word);

double MidiToHz(double midi);

// The key=value words of a line, taken out one by one so that leftovers can be reported as unknown.
class Params {
 public:
  // Words without '=' are kept in order as positional values.
  explicit Params(const std::vector<std::string>& words, size_t first = 1);
  const std::vector<std::string>& positional() const { return positional_; }
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  // Reads a number into *out when the key is present; false when present but not a number.
  bool Number(const std::string& key, double* out);
  bool Text(const std::string& key, std::string* out);
  // Empty when every key was read, else the first key nobody asked for.
  std::string Unused() const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::map<std::string, bool> used_;
};

std::string LineError(const Line& line, const std::string& message);

}  // namespace synth
