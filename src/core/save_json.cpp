// Reading and writing the save body's JSON object without exceptions and without building a tree.
#include "core/save_json.h"

#include <nlohmann/json.hpp>

namespace core {

namespace {

using json = nlohmann::json;

// Collects the members of a top-level object; anything nested only marks its member as unusable.
class FlatObjectReader final : public nlohmann::json_sax<json> {
 public:
  std::vector<SaveJsonMember> members;
  std::string error;
  int error_id = 0;
  std::size_t error_pos = 0;
  std::string error_token;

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
  bool parse_error(std::size_t pos, const std::string& token,
                   const nlohmann::detail::exception& ex) override {
    error_id = ex.id;
    error_pos = pos;
    error_token = token;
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

constexpr int kNumberOverflow = 406;  // nlohmann's out_of_range id for a number past the largest double

}  // namespace

std::string save_json_write(const std::vector<SaveStore::Key>& keys) {
  // Assembled member by member: a tree of 71 members would only be built to be printed once.
  std::string out = "{";
  json item;
  for (const auto& k : keys) {
    if (out.size() > 1) out += ',';
    item = k.name;
    out += dump(item);
    out += ':';
    const SaveValue& v = k.value ? *k.value : k.default_value;
    if (const auto* s = std::get_if<std::string>(&v))
      item = *s;
    else if (const auto* d = std::get_if<double>(&v))
      item = *d;
    else
      item = std::get<bool>(v);
    out += dump(item);
  }
  out += '}';
  return out;
}

SaveJsonRead save_json_read(std::string_view text) {
  std::string work;
  std::string_view input = text;
  std::vector<std::size_t> too_large;  // members whose number was read as null
  for (;;) {
    FlatObjectReader reader;
    const bool parsed = json::sax_parse(input, &reader, json::input_format_t::json, true);
    // The lexer stops at a number too large for a double. Such a number is read as null, so that only its
    // member is lost, and the text is read again; the text before it, and so the member count, is unchanged.
    if (!parsed && reader.error_id == kNumberOverflow && reader.error_pos >= reader.error_token.size() &&
        too_large.size() < 1000) {
      const std::size_t at = reader.error_pos - reader.error_token.size();
      if (input.substr(at, reader.error_token.size()) == reader.error_token) {
        if (work.empty()) work = std::string(text);
        work.replace(at, reader.error_token.size(), "null");
        input = work;
        if (!reader.members.empty()) too_large.push_back(reader.members.size() - 1);
        continue;
      }
    }
    SaveJsonRead out;
    out.ok = parsed;
    out.error = parsed ? std::string() : reader.error;
    out.members = std::move(reader.members);
    for (std::size_t i : too_large)
      if (i < out.members.size() && out.members[i].kind == "null") out.members[i].too_large = true;
    return out;
  }
}

}  // namespace core
