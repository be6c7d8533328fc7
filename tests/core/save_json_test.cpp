// The save body's JSON: every text read member by member exactly as the JSON library reads it, whichever way
// the reader takes; and writes that reuse the members of the last write equal a write made from nothing.
#include "core/save_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_files.h"

namespace {

using core::KeyType;
using core::SaveValue;

std::uint64_t bits(double d) {
  std::uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

TEST(SaveJson, ReadsEveryMemberAsTheJsonLibraryDoes) {
  const char* texts[] = {
      // the plain form of the game's own saves
      R"({"coin":"48213977.36215478","gem":320,"world":1,"stage":40.0,"tutorial":true,"vibe":false})",
      R"({"a":-0,"b":-0.0,"c":0,"d":123456789012345678,"e":-123456789012345678,"f":1e300,"g":2.5E-3})",
      R"({"a":1766484000.25,"b":0.1,"c":-17.000000000000004,"d":9007199254740993,"e":1e-320})",
      "  {\n\t\"spaced\" :\r 1 ,\"x\":null , \"y\": \"\" }  ",
      R"({})",
      R"({"twice":1,"twice":2})",
      // what only the full reader takes: escapes, other scripts, nested values, long and huge numbers
      R"({"esc":"a\"b\\c\u00e9","name":"\u00e9"})",
      "{\"ko\":\"\xEC\x95\x88\xEB\x85\x95\"}",
      R"({"nested":{"a":[1,2]},"after":3})",
      R"({"list":[1,2,3]})",
      R"({"long":12345678901234567890123,"neg":-98765432109876543210})",
  };
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    const core::SaveJsonRead r = core::save_json_read(t);
    ASSERT_TRUE(r.ok) << r.error;
    // The library's own tree has the same members in the same order; a duplicate member keeps its last
    // value there, so the order is compared on the text's own pairs.
    const auto j = nlohmann::ordered_json::parse(t, nullptr, false);
    std::vector<std::string> names;
    nlohmann::ordered_json::parser_callback_t cb = [&](int depth, nlohmann::ordered_json::parse_event_t ev,
                                                       nlohmann::ordered_json& parsed) {
      if (depth == 1 && ev == nlohmann::ordered_json::parse_event_t::key)
        names.push_back(parsed.get<std::string>());
      return true;
    };
    const auto walked = nlohmann::ordered_json::parse(t, cb, false);
    ASSERT_FALSE(walked.is_discarded());
    ASSERT_EQ(r.members.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      const core::SaveJsonMember& m = r.members[i];
      EXPECT_EQ(m.name, names[i]);
      bool last = true;
      for (size_t k = i + 1; k < names.size(); ++k) last &= names[k] != names[i];
      if (!last) continue;
      const auto& v = j.at(names[i]);
      if (v.is_string()) {
        ASSERT_TRUE(m.value && std::holds_alternative<std::string>(*m.value)) << m.name;
        EXPECT_EQ(std::get<std::string>(*m.value), v.get<std::string>());
      } else if (v.is_boolean()) {
        ASSERT_TRUE(m.value && std::holds_alternative<bool>(*m.value)) << m.name;
        EXPECT_EQ(std::get<bool>(*m.value), v.get<bool>());
      } else if (v.is_number()) {
        ASSERT_TRUE(m.value && std::holds_alternative<double>(*m.value)) << m.name;
        EXPECT_EQ(bits(std::get<double>(*m.value)), bits(v.get<double>())) << m.name;
      } else {
        EXPECT_FALSE(m.value.has_value()) << m.name;
      }
    }
  }
  // A number too large for a real, which the library refuses, reads as infinity of its sign, so that its key
  // holds its largest value like any other number past it; the members around it are read as they stand.
  const core::SaveJsonRead huge = core::save_json_read(R"({"huge":1e999,"text":"1e999","low":-)" +
                                                       std::string(400, '9') + R"(,"after":2})");
  ASSERT_TRUE(huge.ok) << huge.error;
  ASSERT_EQ(huge.members.size(), 4u);
  EXPECT_TRUE(huge.members[0].too_large);
  EXPECT_EQ(huge.members[0].value, SaveValue{HUGE_VAL});
  EXPECT_EQ(huge.members[1].value, SaveValue{std::string("1e999")});
  EXPECT_TRUE(huge.members[2].too_large);
  EXPECT_EQ(huge.members[2].value, SaveValue{-HUGE_VAL});
  EXPECT_EQ(huge.members[3].value, SaveValue{2.0});
}

TEST(SaveJson, TextsThatAreNotOneObjectFailWithTheirReason) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"a":1,)", "not valid JSON"},
      {R"({"a":01})", "not valid JSON"},
      {R"({"a":1} x)", "not valid JSON"},
      {R"([{"a":1}])", "array"},
      {"17", "a number"},
      {R"("coin")", "text"},
      {R"({"a":tru})", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const core::SaveJsonRead r = core::save_json_read(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(SaveJson, AWriterThatKeepsItsMembersWritesWhatAFreshWriteWrites) {
  platform::posix::FolderFiles files("/nonexistent");
  platform::headless::CapturingLog log;
  core::SaveStore store("s", files, log);
  store.register_key("coin", KeyType::Text, std::string("0"));
  store.register_key("gem", KeyType::Number, 0.0);
  store.register_key("gems_total", KeyType::Number, 0.0);
  store.register_key("auto", KeyType::Flag, false);
  core::SaveJsonWriter writer;
  std::string kept;
  // Each step changes a key or none; after each, the kept members must give the fresh text.
  const std::vector<std::pair<const char*, SaveValue>> steps = {
      {"", {}},       {"gem", 5.0},          {"gem", 5.0},
      {"gem", -0.0},  {"gem", 0.0},          {"coin", std::string("12.5")},
      {"auto", true}, {"gems_total", 1e300}, {"coin", std::string("12.5")},
      {"auto", 1.0},
  };
  for (const auto& [name, value] : steps) {
    SCOPED_TRACE(name);
    if (*name != '\0') store.write_key(name, value);
    writer.write(store.keys(), kept);
    EXPECT_EQ(kept, core::save_json_write(store.keys()));
  }
  EXPECT_NE(kept.find("\"gem\":0.0"), std::string::npos) << kept;
  // A different set of keys through the same writer.
  core::SaveStore other("o", files, log);
  other.register_key("gem", KeyType::Number, 3.0);
  writer.write(other.keys(), kept);
  EXPECT_EQ(kept, R"({"gem":3.0})");
}

}  // namespace
