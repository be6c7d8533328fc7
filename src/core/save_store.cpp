// The key set and its bytes: type rules for the keys, the 64-byte header, and the three body encodings.
#include "core/save_store.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/save_codec.h"
#include "core/save_json.h"

namespace core {

namespace {

constexpr std::size_t kHeaderSize = 64;
constexpr char kMagic[6] = {'V', 'A', 'U', 'L', 'T', '\0'};
constexpr char kVersion[6] = {'1', '.', '1', '.', '2', '\0'};
constexpr std::size_t kModeOffset = 12;
// A save file is a few kilobytes; a body that inflates past this is not one of ours.
constexpr std::size_t kMaxJsonSize = std::size_t{8} << 20;

const char* type_name(KeyType t) {
  switch (t) {
    case KeyType::Text:
      return "text";
    case KeyType::Number:
      return "a number";
    case KeyType::Flag:
      return "a flag";
  }
  return "?";
}

bool holds_type(const SaveValue& v, KeyType t) {
  switch (t) {
    case KeyType::Text:
      return std::holds_alternative<std::string>(v);
    case KeyType::Number:
      return std::holds_alternative<double>(v);
    case KeyType::Flag:
      return std::holds_alternative<bool>(v);
  }
  return false;
}

// What a key of the type can take: a flag also takes a number.
bool fits(const SaveValue& v, KeyType t) {
  return holds_type(v, t) || (t == KeyType::Flag && std::holds_alternative<double>(v));
}

}  // namespace

std::string quote_for_log(std::string_view s) {
  // Appended piece by piece: GCC 12 misreads the concatenation of a literal and a temporary at -O3.
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// ---- the key set ----

SaveStore::SaveStore(std::string set_name, platform::Files& files, platform::DebugLog& log,
                     const platform::Clock* clock)
    : name_(std::move(set_name)),
      files_(files),
      log_(log),
      clock_(clock),
      json_writer_(std::make_unique<SaveJsonWriter>()) {}

SaveStore::~SaveStore() = default;

platform::DebugLog& SaveStore::log() const {
  class Silent final : public platform::DebugLog {
   public:
    void line(std::string_view) override {}
  };
  static Silent silent;
  return quiet_ ? silent : log_;
}

bool SaveStore::loads_whole(std::string_view bytes) {
  const std::vector<Key> kept = keys_;
  quiet_ = true;
  const bool whole = decode_bytes(bytes, "") == Decoded::Clean;
  quiet_ = false;
  keys_ = kept;
  return whole;
}

SaveStore::Key* SaveStore::find(std::string_view name) {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &keys_[it->second];
}

const SaveStore::Key* SaveStore::find(std::string_view name) const {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &keys_[it->second];
}

void SaveStore::register_key(std::string name, KeyType type, SaveValue default_value) {
  const bool wrong_type = !holds_type(default_value, type);
  const bool not_finite =
      !wrong_type && type == KeyType::Number && !std::isfinite(std::get<double>(default_value));
  if (wrong_type || not_finite || find(name) != nullptr) {
    log_.line("save store " + quote_for_log(name_) + ": key " + quote_for_log(name) +
              (wrong_type   ? " has a default that is not " + std::string(type_name(type))
               : not_finite ? " has a default that is not finite"
                            : " is registered twice"));
    assert(false && "register_key: a key must be new and its default of its own type");
    return;
  }
  index_.emplace(name, keys_.size());
  keys_.push_back(Key{std::move(name), type, std::move(default_value), std::nullopt});
}

const SaveValue& SaveStore::read_key(std::string_view name) const {
  if (const Key* k = find(name)) return k->value ? *k->value : k->default_value;
  log_.line("save store " + quote_for_log(name_) + ": read of unregistered key " + quote_for_log(name));
  assert(false && "read_key: the key is not registered");
  static const SaveValue kNothing{std::string()};
  return kNothing;
}

double SaveStore::read_number(std::string_view name) const {
  const SaveValue& v = read_key(name);
  return std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0;
}

bool SaveStore::read_flag(std::string_view name) const {
  const SaveValue& v = read_key(name);
  return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

std::string SaveStore::read_text(std::string_view name) const {
  const SaveValue& v = read_key(name);
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

bool SaveStore::write_key(std::string_view name, const SaveValue& value) {
  Key* k = find(name);
  if (k == nullptr) {
    log_.line("save store " + quote_for_log(name_) + ": write of unregistered key " + quote_for_log(name));
    assert(false && "write_key: the key is not registered");
    return false;
  }
  return take(*k, value);
}

bool SaveStore::take(Key& key, const SaveValue& value) {
  auto refuse = [&](const std::string& why) {
    log().line("save store " + quote_for_log(name_) + ": key " + quote_for_log(key.name) + " " + why);
    return false;
  };
  switch (key.type) {
    case KeyType::Text:
      if (!std::holds_alternative<std::string>(value))
        return refuse("takes only text; the value was not taken");
      key.value = value;
      return true;
    case KeyType::Number: {
      if (!std::holds_alternative<double>(value))
        return refuse("takes only a number; the value was not taken");
      const double d = std::get<double>(value);
      // The file holds JSON numbers, which cannot be NaN or infinite.
      if (std::isnan(d)) return refuse("was given NaN; it keeps its last value");
      if (std::isinf(d)) {
        refuse(std::string("was given ") + (d > 0 ? "+" : "-") +
               "infinity; it holds the largest finite number");
        key.value = SaveValue{d > 0 ? DBL_MAX : -DBL_MAX};
        return true;
      }
      key.value = value;
      return true;
    }
    case KeyType::Flag:
      if (std::holds_alternative<bool>(value)) {
        key.value = value;
      } else if (std::holds_alternative<double>(value)) {
        key.value = SaveValue{std::get<double>(value) >= 1.0};
      } else {
        return refuse("takes only a flag or a number; the value was not taken");
      }
      return true;
  }
  return false;
}

SaveStore& SaveStore::choose_mode(int mode) {
  mode_ = mode;
  return *this;
}

std::string SaveStore::file_name(std::string_view prefix) const {
  return std::string(prefix) + name_ + ".vault";
}

// ---- the file ----

std::string SaveStore::encode(int mode) const {
  if (mode != 1 && mode != 2) mode = 0;
  json_writer_->write(keys_, json_);
  std::string out(kHeaderSize, '\0');
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  std::memcpy(out.data() + sizeof kMagic, kVersion, sizeof kVersion);
  out[kModeOffset] = static_cast<char>(mode);
  // The body is made straight behind the header.
  if (mode == 1) {
    out += base64_encode(json_);
  } else if (mode == 2) {
    // Fails only when memory runs out; the write then fails and keeps the old file.
    if (!deflate_body(json_, out)) return std::string();
    save_scramble(out.data() + kHeaderSize, out.size() - kHeaderSize, kSaveScrambleSeed);
  } else {
    out += json_;
  }
  return out;
}

void SaveStore::reset_values() {
  for (Key& k : keys_) k.value.reset();
}

Decoded SaveStore::decode_bytes(std::string_view bytes, std::string_view file_name) {
  auto note = [&](const std::string& why) {
    log().line("save file " + quote_for_log(file_name) + ": " + why);
  };
  auto fail = [&](const std::string& why) {
    note(why);
    return Decoded::Damaged;
  };
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("not a save file (no \"VAULT\" mark at its start)");
  if (bytes.size() < kHeaderSize)
    return fail("cut short: " + std::to_string(bytes.size()) + " bytes, the header alone is 64");
  // Any version is read; its text ends at a zero byte and the mode byte follows, all inside the header.
  const char* version_end = static_cast<const char*>(
      std::memchr(bytes.data() + sizeof kMagic, '\0', kHeaderSize - sizeof kMagic - 1));
  if (version_end == nullptr) return fail("the version text in the header has no end");
  const auto mode_at = static_cast<std::size_t>(version_end - bytes.data()) + 1;
  const auto mode = static_cast<unsigned char>(bytes[mode_at]);
  const std::string_view body = bytes.substr(kHeaderSize);

  // The JSON text: the body itself in mode 0, else decoded from it.
  std::string decoded;
  std::string_view json;
  switch (mode) {
    case 0:
      json = body;
      break;
    case 1: {
      auto text = base64_decode(body);
      if (!text) return fail("the base64 body is not valid base64");
      decoded = std::move(*text);
      json = decoded;
      break;
    }
    case 2: {
      std::string why;
      auto text = inflate_body(body, kMaxJsonSize, why, true);
      if (!text) return fail(why);
      decoded = std::move(*text);
      json = decoded;
      break;
    }
    default:
      return fail("unknown protection mode " + std::to_string(mode));
  }
  if (json.size() > kMaxJsonSize) return fail("the body is larger than any save");

  SaveJsonRead read = save_json_read(json);
  if (!read.ok) return fail(read.error);

  bool whole = true;
  std::size_t next = 0;  // the game's own files list the keys in their order: try the next one first
  for (const SaveJsonMember& m : read.members) {
    Key* k = next < keys_.size() && keys_[next].name == m.name ? &keys_[next] : find(m.name);
    if (k != nullptr) next = static_cast<std::size_t>(k - keys_.data()) + 1;
    if (k == nullptr) {
      // Skipped rather than ending the load, so the members after it still count.
      note("member " + quote_for_log(m.name) + " is not a key of the save; skipped");
      whole = false;
      continue;
    }
    if (m.too_large)
      note("member " + quote_for_log(m.name) + " holds a number too large for a 64-bit real; it is held at " +
           "the largest value of its key");
    if (!m.value || !fits(*m.value, k->type)) {
      // The key keeps its default; the file is kept aside, as a damaged one is, so nothing is lost.
      note("member " + quote_for_log(m.name) + " is " + m.kind + ", not " + type_name(k->type) + "; ignored");
      whole = false;
      continue;
    }
    take(*k, *m.value);
  }
  check_loaded_values();
  return whole ? Decoded::Clean : Decoded::Partly;
}

}  // namespace core
