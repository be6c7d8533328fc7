// Reading and writing the save body's JSON object without exceptions and without building a tree.
#include "core/save_json.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

namespace core {

namespace {

using json = nlohmann::json;

// Collects the members of a top-level object; anything nested only marks its member as unusable.
class FlatObjectReader final : public nlohmann::json_sax<json> {
 public:
  std::vector<SaveJsonMember> members;
  std::string error;

  bool null() override { return scalar(std::nullopt, "null"); }
  bool boolean(bool v) override { return scalar(SaveValue{v}, "a flag"); }
  bool number_integer(number_integer_t v) override {
    return scalar(SaveValue{static_cast<double>(v)}, "a number");
  }
  bool number_unsigned(number_unsigned_t v) override {
    return scalar(SaveValue{static_cast<double>(v)}, "a number");
  }
  bool number_float(number_float_t v, const string_t&) override { return scalar(SaveValue{v}, "a number"); }
  bool string(string_t& v) override { return scalar(SaveValue{std::move(v)}, "text"); }
  bool binary(binary_t&) override { return scalar(std::nullopt, "binary data"); }

  bool start_object(std::size_t) override {
    if (depth_ == 1) nested("an object");
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) {
      error = "the body is a JSON array, not an object";
      return false;
    }
    if (depth_ == 1) nested("an array");
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ == 1) members.push_back(SaveJsonMember{std::move(k), std::nullopt, "missing"});
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    if (error.empty()) error = std::string("the body is not valid JSON: ") + ex.what();
    return false;
  }

 private:
  bool scalar(std::optional<SaveValue> v, const char* kind) {
    if (depth_ == 0) {
      error = std::string("the body is ") + kind + ", not a JSON object";
      return false;
    }
    if (depth_ == 1 && !members.empty()) {
      members.back().value = std::move(v);
      members.back().kind = kind;
    }
    return true;
  }
  void nested(const char* kind) {
    if (!members.empty()) members.back().kind = kind;
  }
  int depth_ = 0;
};

// Text that is not UTF-8 is written with replacement characters rather than throwing.
std::string dump(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

namespace {

void member_text(const SaveStore::Key& k, const SaveValue& v, std::string& out) {
  out.clear();
  json item = k.name;
  out += dump(item);
  out += ':';
  if (const auto* s = std::get_if<std::string>(&v))
    item = *s;
  else if (const auto* d = std::get_if<double>(&v))
    item = *d;
  else
    item = std::get<bool>(v);
  out += dump(item);
}

// The same value to the bit: -0.0 is written apart from 0.0.
bool same(const SaveValue& a, const SaveValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* d = std::get_if<double>(&a)) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, d, sizeof x);
    std::memcpy(&y, &std::get<double>(b), sizeof y);
    return x == y;
  }
  return a == b;
}

}  // namespace

void SaveJsonWriter::write(const std::vector<SaveStore::Key>& keys, std::string& out) {
  // Members are kept by place; a key set is never reordered, but a different one starts afresh.
  if (members_.size() > keys.size()) members_.clear();
  std::size_t size = 2;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const SaveStore::Key& k = keys[i];
    const SaveValue& v = k.value ? *k.value : k.default_value;
    if (i == members_.size()) {
      members_.push_back({k.name, v, {}});
      member_text(k, v, members_[i].text);
    } else if (!same(members_[i].value, v) || members_[i].name != k.name) {
      members_[i].name = k.name;
      members_[i].value = v;
      member_text(k, v, members_[i].text);
    }
    size += members_[i].text.size() + 1;
  }
  out.clear();
  out.reserve(size);
  out += '{';
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += ',';
    out += members_[i].text;
  }
  out += '}';
}

std::string save_json_write(const std::vector<SaveStore::Key>& keys) {
  // Assembled member by member: a tree of the members would only be built to be printed once.
  SaveJsonWriter writer;
  std::string out;
  writer.write(keys, out);
  return out;
}

namespace {

// The plain form every save this game writes has: one object of scalar members, its names and texts printable
// ASCII without escapes, its numbers short. It is read here in one pass; anything else (an escape, a nested
// value, a long or huge number, a fault) returns false, and the full reader takes the text instead, so both
// give the same members.
class PlainReader {
 public:
  explicit PlainReader(std::string_view t) : t_(t) {
    const char* point = std::localeconv()->decimal_point;
    point_ = point != nullptr && point[0] != '\0' ? point[0] : '.';
  }

  bool read(std::vector<SaveJsonMember>& members) {
    members.reserve(t_.size() / 12 + 4);  // a member takes a dozen characters or more
    space();
    if (!eat('{')) return false;
    space();
    if (eat('}')) return end();
    for (;;) {
      std::string_view name;
      if (!text(name)) return false;
      space();
      if (!eat(':')) return false;
      space();
      SaveJsonMember m;
      m.name = std::string(name);
      if (!value(m)) return false;
      members.push_back(std::move(m));
      space();
      if (eat('}')) return end();
      if (!eat(',')) return false;
      space();
    }
  }

 private:
  bool end() {
    space();
    return i_ == t_.size();
  }
  void space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  bool eat(char c) {
    if (i_ >= t_.size() || t_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool word(std::string_view w) {
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  bool text(std::string_view& out) {
    if (!eat('"')) return false;
    const std::size_t start = i_;
    while (i_ < t_.size() && t_[i_] != '"') {
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c < 0x20 || c > 0x7E || c == '\\') return false;
      ++i_;
    }
    if (i_ >= t_.size()) return false;
    out = t_.substr(start, i_ - start);
    ++i_;
    return true;
  }
  bool digits() {
    const std::size_t start = i_;
    while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
    return i_ > start;
  }
  bool number(double& out) {
    const std::size_t start = i_;
    const bool minus = eat('-');
    if (i_ < t_.size() && t_[i_] == '0') {
      ++i_;
    } else if (!digits()) {
      return false;
    }
    const std::size_t int_end = i_;
    bool whole = true;
    if (eat('.')) {
      if (!digits()) return false;
      whole = false;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (!digits()) return false;
      whole = false;
    }
    const std::string_view token = t_.substr(start, i_ - start);
    if (token.size() > 40) return false;
    if (whole) {
      // As the full reader does: a whole number as a 64-bit integer, then made a real.
      const std::size_t from = start + (minus ? 1 : 0);
      if (int_end - from > 18) return false;
      std::int64_t v = 0;
      for (std::size_t k = from; k < int_end; ++k) v = v * 10 + (t_[k] - '0');
      out = static_cast<double>(minus ? -v : v);
      return true;
    }
    // As the full reader does: the C library's conversion, with the locale's decimal point.
    char buf[48];
    for (std::size_t k = 0; k < token.size(); ++k) buf[k] = token[k] == '.' ? point_ : token[k];
    buf[token.size()] = '\0';
    char* stop = nullptr;
    out = std::strtod(buf, &stop);
    return stop == buf + token.size() && std::isfinite(out);
  }
  bool value(SaveJsonMember& m) {
    if (i_ >= t_.size()) return false;
    const char c = t_[i_];
    if (c == '"') {
      std::string_view v;
      if (!text(v)) return false;
      m.value = SaveValue{std::string(v)};
      m.kind = "text";
    } else if (c == 't' || c == 'f') {
      const bool v = c == 't';
      if (!word(v ? "true" : "false")) return false;
      m.value = SaveValue{v};
      m.kind = "a flag";
    } else if (c == 'n') {
      if (!word("null")) return false;
      m.kind = "null";
    } else {
      double v = 0;
      if (!number(v)) return false;
      m.value = SaveValue{v};
      m.kind = "a number";
    }
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
  char point_ = '.';
};

}  // namespace

namespace {

// The length of the JSON number that starts at text[at] ("-"? int frac? exp?), 0 if none starts there; the
// grammar the library's lexer follows, so both agree on where a number ends.
std::size_t json_number_length(std::string_view t, std::size_t at) {
  std::size_t i = at;
  auto digit = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  if (i < t.size() && t[i] == '-') ++i;
  if (!digit(i)) return 0;
  if (t[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < t.size() && t[i] == '.' && digit(i + 1)) {
    ++i;
    while (digit(i)) ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    if (digit(k)) {
      while (digit(k)) ++k;
      i = k;
    }
  }
  return i - at;
}

// A number too large for a 64-bit real, as the C library reads it (with the locale's decimal point, as the
// library's lexer does); its sign in *negative.
bool overflows_real(std::string_view token, char point, std::string& buffer, bool* negative) {
  buffer.assign(token.data(), token.size());
  for (char& c : buffer)
    if (c == '.') c = point;
  const double v = std::strtod(buffer.c_str(), nullptr);
  *negative = v < 0;
  return std::isinf(v);
}

// Marks where the full reader would stop at a number too large for a real: one pass over the text, which
// comes back with each such number written as null, and the places (in the object's order) of the members
// that held one. The text stays as it was when none is found.
struct TooLarge {
  std::size_t member;
  bool negative;
};
std::string_view null_out_huge_numbers(std::string_view text, std::string& work,
                                       std::vector<TooLarge>& found) {
  const char* point = std::localeconv()->decimal_point;
  const char decimal_point = point != nullptr && point[0] != '\0' ? point[0] : '.';
  std::string buffer;
  std::size_t copied = 0;  // text before this place is already in work
  int depth = 0;
  std::size_t members = 0;
  bool after_top_level_text = false;  // the last token was text at depth 1 (a member's name, if ':' follows)
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      std::size_t k = i + 1;
      while (k < text.size() && text[k] != '"') k += text[k] == '\\' ? 2 : 1;
      i = k + 1;
      after_top_level_text = depth == 1;
      continue;
    }
    if (c == ':') {
      if (after_top_level_text) ++members;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t length = json_number_length(text, i);
      bool negative = false;
      if (length > 0 && overflows_real(text.substr(i, length), decimal_point, buffer, &negative)) {
        work.append(text.data() + copied, i - copied);
        work += "null";
        copied = i + length;
        if (members > 0) found.push_back({members - 1, negative});
      }
      i += length > 0 ? length : 1;
      after_top_level_text = false;
      continue;
    }
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') after_top_level_text = false;
    ++i;
  }
  if (copied == 0) return text;
  work.append(text.data() + copied, text.size() - copied);
  return work;
}

}  // namespace

SaveJsonRead save_json_read(std::string_view text) {
  {
    SaveJsonRead plain;
    if (PlainReader(text).read(plain.members)) {
      plain.ok = true;
      return plain;
    }
  }
  // The library's lexer stops at a number too large for a real. Such numbers are found first, in one pass,
  // and read as null, so that the rest of the text is read as it stands; their members then hold infinity,
  // which a key holds at its largest value.
  std::string work;
  std::vector<TooLarge> too_large;
  const std::string_view input = null_out_huge_numbers(text, work, too_large);
  FlatObjectReader reader;
  const bool parsed = json::sax_parse(input, &reader, json::input_format_t::json, true);
  SaveJsonRead out;
  out.ok = parsed;
  out.error = parsed ? std::string() : reader.error;
  out.members = std::move(reader.members);
  for (const TooLarge& t : too_large) {
    if (t.member >= out.members.size() || out.members[t.member].kind != "null") continue;
    SaveJsonMember& m = out.members[t.member];
    m.too_large = true;
    m.kind = "a number";
    m.value = SaveValue{t.negative ? -HUGE_VAL : HUGE_VAL};
  }
  return out;
}

}  // namespace core
