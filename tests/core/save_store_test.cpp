// The key set and the file it writes: type rules, round trips in every mode, the byte layout, the scrambler,
// and writes that fail without harming the old file.
#include "core/save_store.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/save_codec.h"
#include "core/save_schema.h"
#include "save_test_support.h"

namespace {

using core::KeyType;
using core::SaveFile;
using core::SaveValue;
using save_test::kSaveName;

class SaveStoreTest : public save_test::SaveArea {};

// ---- type rules ----

TEST_F(SaveStoreTest, WritesFollowTheKeyTypeRules) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* key;
    SaveValue before;  // written first, must be taken
    SaveValue value;
    bool taken;
    SaveValue after;
    bool diagnostic;
  };
  const Case cases[] = {
      {"coin", std::string("5"), std::string("12.5"), true, std::string("12.5"), false},
      {"coin", std::string("5"), 12.5, false, std::string("5"), true},
      {"coin", std::string("5"), true, false, std::string("5"), true},
      {"gem", 3.0, 7.25, true, 7.25, false},
      {"gem", 3.0, std::string("7"), false, 3.0, true},
      {"gem", 3.0, true, false, 3.0, true},
      {"gem", 3.0, kNaN, false, 3.0, true},
      {"gem", 3.0, kInf, true, DBL_MAX, true},
      {"gem", 3.0, -kInf, true, -DBL_MAX, true},
      {"music", false, true, true, true, false},
      {"music", false, 2.0, true, true, false},
      {"music", false, 1.0, true, true, false},
      {"music", true, 0.5, true, false, false},
      {"music", true, -3.0, true, false, false},
      {"music", true, kNaN, true, false, false},
      {"music", true, std::string("true"), false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases));
    SaveFile save(*files, log, &clock);
    ASSERT_TRUE(save.write_key(c.key, c.before));
    log.lines.clear();
    EXPECT_EQ(save.write_key(c.key, c.value), c.taken);
    EXPECT_EQ(save.read_key(c.key), c.after);
    EXPECT_EQ(log.lines.size(), c.diagnostic ? 1u : 0u) << all_lines();
    if (c.diagnostic) {
      EXPECT_TRUE(logged(std::string("\"") + c.key + "\"")) << all_lines();
    }
  }
}

TEST_F(SaveStoreTest, UnsetKeysReadTheirDefaults) {
  SaveFile save(*files, log, &clock);
  EXPECT_EQ(save.read_text("coin"), "0");
  EXPECT_EQ(save.read_number("world"), 1);
  EXPECT_EQ(save.read_number("language"), -1);
  EXPECT_TRUE(save.read_flag("vibe"));
  EXPECT_FALSE(save.read_flag("auto"));
  EXPECT_EQ(save.keys().size(), 73u);
}

TEST_F(SaveStoreTest, MisuseOfKeysIsAProgrammingError) {
  core::SaveStore store("t", *files, log);
  store.register_key("n", KeyType::Number, 1.0);
#ifdef NDEBUG
  EXPECT_FALSE(store.write_key("missing", 2.0));
  store.register_key("bad", KeyType::Flag, 3.0);
  store.register_key("n", KeyType::Number, 4.0);
  EXPECT_EQ(store.keys().size(), 1u);
  EXPECT_EQ(store.read_number("n"), 1);
  EXPECT_TRUE(logged("\"missing\""));
  EXPECT_TRUE(logged("\"bad\""));
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(store.write_key("missing", 2.0), "not registered");
  EXPECT_DEATH(store.register_key("bad", KeyType::Flag, 3.0), "default");
  EXPECT_DEATH(store.register_key("text", KeyType::Text, 3.0), "default");
  EXPECT_DEATH(store.register_key("n", KeyType::Number, 4.0), "default");
#endif
}

// ---- round trips ----

// Every key gets a value other than its default: texts with non-ASCII letters, large and fractional numbers.
void fill_every_key(core::SaveStore& s) {
  int i = 0;
  for (const auto& k : s.keys()) {
    ++i;
    switch (k.type) {
      case KeyType::Text:
        s.write_key(k.name, core::coin_to_text(123456789012.125 * i));
        break;
      case KeyType::Number: {
        const double values[] = {1e300,     -0.1,     1234567.891, 9007199254740993.0,
                                 1.0 / 3.0, -DBL_MAX, 5e-324,      42};
        s.write_key(k.name, values[i % 8] + (i % 8 == 7 ? i : 0));
        break;
      }
      case KeyType::Flag:
        s.write_key(k.name, !std::get<bool>(k.default_value));
        break;
    }
  }
}

TEST_F(SaveStoreTest, EveryModeReadsBackEveryKey) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // The schema's keys without its ranges, so the extreme numbers reach the byte format.
    auto out_store = save_test::plain_schema_store(*files, log, &clock);
    core::SaveStore& out = *out_store;
    fill_every_key(out);
    core::SaveStore extra("extra", *files, log, &clock);
    extra.register_key("name", KeyType::Text, std::string());
    extra.write_key(
        "name", std::string("\xC3\xA9\xF0\x9F\x8E\xB2 \xEC\x95\x88\xEB\x85\x95 \xE3\x81\x93 \"q\" \\ \n"));
    ASSERT_TRUE(out.choose_mode(mode).write_file("usersave"));
    ASSERT_TRUE(extra.choose_mode(mode).write_file("usersave"));
    EXPECT_EQ(static_cast<int>(bytes_of(kSaveName)[12]), mode);

    auto in_store = save_test::plain_schema_store(*files, log, &clock);
    core::SaveStore& in = *in_store;
    core::SaveStore extra_in("extra", *files, log, &clock);
    extra_in.register_key("name", KeyType::Text, std::string());
    ASSERT_TRUE(in.read_file("usersave")) << all_lines();
    ASSERT_TRUE(extra_in.read_file("usersave")) << all_lines();
    for (const auto& k : out.keys()) EXPECT_EQ(in.read_key(k.name), out.read_key(k.name)) << k.name;
    EXPECT_EQ(extra_in.read_key("name"), extra.read_key("name"));
  }
  EXPECT_TRUE(log.lines.empty()) << all_lines();
}

TEST_F(SaveStoreTest, NonFiniteNumbersNeverReachTheFile) {
  auto out_store = save_test::plain_schema_store(*files, log, &clock);
  core::SaveStore& out = *out_store;
  out.write_key("gem", 10.0);
  out.write_key("gem", std::nan(""));
  out.write_key("world", std::numeric_limits<double>::infinity());
  out.write_key("stage", -std::numeric_limits<double>::infinity());
  ASSERT_TRUE(out.choose_mode(0).write_file("usersave"));
  const std::string json = bytes_of(kSaveName).substr(64);
  for (const char* bad : {"nan", "NaN", "inf", "null"}) EXPECT_EQ(json.find(bad), std::string::npos) << bad;

  auto in_store = save_test::plain_schema_store(*files, log, &clock);
  ASSERT_TRUE(in_store->read_file("usersave")) << all_lines();
  EXPECT_EQ(in_store->read_number("gem"), 10);
  EXPECT_EQ(in_store->read_number("world"), DBL_MAX);
  EXPECT_EQ(in_store->read_number("stage"), -DBL_MAX);
  // The game's own schema then holds them within their meaning.
  SaveFile game(*files, log, &clock);
  ASSERT_TRUE(game.read_file("usersave")) << all_lines();
  EXPECT_EQ(game.read_number("stage"), 1);
  EXPECT_EQ(game.read_number("world"), 9007199254740.0);
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsWrittenWithReplacements) {
  auto out = save_test::plain_schema_store(*files, log, &clock);
  out->write_key("coin", std::string("12\xFF\xC3"));
  ASSERT_TRUE(out->choose_mode(2).write_file("usersave"));
  auto in = save_test::plain_schema_store(*files, log, &clock);
  ASSERT_TRUE(in->read_file("usersave")) << all_lines();
  EXPECT_EQ(in->read_text("coin"), "12\xEF\xBF\xBD\xEF\xBF\xBD");
}

// ---- byte layout ----

std::string inflate_all(const std::string& stream) {
  std::string out(1 << 20, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                            reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
  EXPECT_EQ(rc, Z_OK);
  out.resize(rc == Z_OK ? size : 0);
  return out;
}

TEST_F(SaveStoreTest, HeaderAndBodiesFollowTheFileLayout) {
  SaveFile save(*files, log, &clock);
  save.write_key("coin", std::string("77.5"));
  save.write_key("gem", 12.0);
  std::string bodies[3];
  for (int mode : {0, 1, 2, 7, -1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    const std::string file = save.encode(mode);
    ASSERT_GT(file.size(), 64u);
    EXPECT_EQ(std::memcmp(file.data(),
                          "VAULT\0"
                          "1.1.2\0",
                          12),
              0);
    const int written = mode == 1 || mode == 2 ? mode : 0;
    EXPECT_EQ(file[12], static_cast<char>(written));
    EXPECT_EQ(file.substr(13, 51), std::string(51, '\0'));
    bodies[written] = file.substr(64);
  }
  const auto parsed = nlohmann::json::parse(bodies[0], nullptr, false);
  ASSERT_TRUE(parsed.is_object());
  EXPECT_EQ(parsed.size(), 73u);
  EXPECT_EQ(parsed["coin"], "77.5");
  EXPECT_EQ(parsed["gem"], 12.0);
  EXPECT_EQ(parsed["music"], true);

  EXPECT_EQ(bodies[1], core::base64_encode(bodies[0]));
  std::string stream = bodies[2];
  core::save_scramble(stream);
  EXPECT_EQ(static_cast<unsigned char>(stream[0]) & 0x0F, 8)
      << "a zlib stream starts with deflate's method 8";
  EXPECT_EQ(inflate_all(stream), bodies[0]);

  // What the game writes: mode 2 through the record's save.
  ASSERT_TRUE(save.choose_mode(2).write_file("usersave"));
  const std::string on_disk = bytes_of(kSaveName);
  EXPECT_EQ(on_disk[12], 2);
  EXPECT_EQ(on_disk.substr(13, 51), std::string(51, '\0'));
}

// A second formulation of the key stream: unsigned arithmetic with the sign fill of the right shift spelled
// out.
std::string key_stream(std::uint64_t s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    s ^= s << 13;
    const std::uint64_t fill = (s >> 63) != 0 ? ~(~std::uint64_t{0} >> 17) : 0;
    s ^= (s >> 17) | fill;
    s ^= s << 5;
    out += static_cast<char>(s & 0xFF);
  }
  return out;
}

TEST(SaveScramble, KeyStreamStartsAfterOneStep) {
  // Seed 1 by hand: 1 ^ 1<<13 = 0x2001; >>17 adds nothing; 0x2001 ^ 0x40020 = 0x42021, so the first byte is
  // 0x21.
  std::string one(1, '\0');
  core::save_scramble(one, 1);
  EXPECT_EQ(static_cast<unsigned char>(one[0]), 0x21);

  for (std::int64_t seed : {std::int64_t{1}, core::kSaveScrambleSeed, std::int64_t{-0x123456789ABCDEF},
                            std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(seed);
    std::string zeros(300, '\0');
    core::save_scramble(zeros, seed);
    EXPECT_EQ(zeros, key_stream(static_cast<std::uint64_t>(seed), 300));

    std::string text = "the same call scrambles and unscrambles";
    const std::string original = text;
    core::save_scramble(text, seed);
    EXPECT_NE(text, original);
    core::save_scramble(text, seed);
    EXPECT_EQ(text, original);
  }
}

TEST(SaveBase64, MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(core::base64_encode(plain), coded);
    EXPECT_EQ(core::base64_decode(coded), std::optional<std::string>(plain));
  }
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(core::base64_decode(core::base64_encode(all)), all);
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "=Zg=", "Zg==Zg==", "Zm 9v"})
    EXPECT_EQ(core::base64_decode(bad), std::nullopt) << bad;
}

// Bodies of every shape inflate whole, however far past the first guess of their size they go: a run of one
// byte ends in a stream whose last bytes hold a long match, the case where zlib has taken all the input yet
// still has output to give.
TEST(SaveInflate, EveryBodyComesBackWhole) {
  std::string mixed;
  for (int i = 0; i < 20000; ++i) mixed += static_cast<char>((i * 7919) % 251);
  const std::pair<const char*, std::string> bodies[] = {
      {"empty", ""},
      {"a short member", R"({"gem": 12})"},
      {"one byte repeated", std::string(300000, 'a')},
      {"a text then a long run", "{\"name\": \"" + std::string(70000, ' ') + "\"}"},
      {"bytes that hardly compress", mixed},
  };
  for (const auto& [what, body] : bodies) {
    SCOPED_TRACE(what);
    std::string stream;
    ASSERT_TRUE(core::deflate_body(body, stream));
    std::string why;
    const auto back = core::inflate_body(stream, body.size() + 10, why, false);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(*back, body);
    if (body.size() > 1) {
      EXPECT_FALSE(core::inflate_body(stream, body.size() - 1, why, false).has_value());
      EXPECT_NE(why.find("inflates past"), std::string::npos) << why;
      EXPECT_FALSE(core::inflate_body(stream.substr(0, stream.size() - 3), body.size(), why, false));
      EXPECT_NE(why.find("cut short"), std::string::npos) << why;
    }
  }
}

// ---- writes that fail ----

TEST_F(SaveStoreTest, AFailedWriteLeavesTheOldFileAndTheKeys) {
  struct Breakage {
    const char* what;
    void (*apply)(const std::filesystem::path& dir);
    void (*undo)(const std::filesystem::path& dir);
  };
  const Breakage breakages[] = {
      {"the save's own name is taken by a folder that is not empty",
       [](const std::filesystem::path& d) {
         std::filesystem::remove(d / kSaveName);
         std::filesystem::create_directories(d / kSaveName / "inside");
       },
       [](const std::filesystem::path& d) { std::filesystem::remove_all(d / kSaveName); }},
      {"the save folder's path is a plain file",
       [](const std::filesystem::path& d) {
         std::filesystem::remove_all(d);
         std::ofstream(d) << "x";
       },
       [](const std::filesystem::path& d) {
         std::filesystem::remove(d);
         std::filesystem::create_directory(d);
       }},
  };
  for (const Breakage& b : breakages) {
    SCOPED_TRACE(b.what);
    SaveFile save(*files, log, &clock);
    save.write_key("gem", 5.0);
    ASSERT_TRUE(save.choose_mode(2).write_file("usersave"));

    b.apply(dir);
    log.lines.clear();
    save.write_key("gem", 6.0);
    EXPECT_FALSE(save.write_file("usersave"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(logged(path(kSaveName).string())) << all_lines();
    EXPECT_EQ(save.read_number("gem"), 6);

    // The keys stayed set, so the next write carries them, and says that writing works again.
    b.undo(dir);
    ASSERT_TRUE(save.write_file("usersave"));
    EXPECT_TRUE(logged("written again after 1 failed writes")) << all_lines();
    SaveFile again(*files, log, &clock);
    ASSERT_TRUE(again.read_file("usersave"));
    EXPECT_EQ(again.read_number("gem"), 6);
  }
}

TEST_F(SaveStoreTest, AVanishedFolderIsMadeAgainAndEveryFileIsPrivate) {
  SaveFile save(*files, log, &clock);
  save.write_key("gem", 5.0);
  ASSERT_TRUE(save.choose_mode(2).write_file("usersave"));
  std::filesystem::remove_all(dir);
  save.write_key("gem", 7.0);
  ASSERT_TRUE(save.write_file("usersave")) << all_lines();
  ASSERT_TRUE(save.backup("usersave"));
  SaveFile again(*files, log, &clock);
  ASSERT_TRUE(again.read_file("usersave"));
  EXPECT_EQ(again.read_number("gem"), 7);
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(dir).permissions() & perms::all, perms::owner_all);
  for (const char* name : {kSaveName, "usersavesave.vault.bak1"})
    EXPECT_EQ(std::filesystem::status(path(name)).permissions() & perms::all,
              perms::owner_read | perms::owner_write)
        << name;
  // Nothing else is left behind: no temporary file outlives its write.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(SaveStoreTest, FailingWritesAreReportedOnceAMinuteWithTheirCount) {
  SaveFile save(*files, log, &clock);
  std::filesystem::remove_all(dir);
  std::ofstream(dir) << "not a folder";
  // An hour of writes that all fail, one a second: the first is reported, then one line a minute.
  for (int second = 0; second < 3600; ++second) {
    EXPECT_FALSE(save.choose_mode(2).write_file("usersave"));
    clock.advance(1);
  }
  EXPECT_EQ(log.lines.size(), 60u) << all_lines();
  EXPECT_TRUE(logged("(60 failed writes since the last report)")) << log.lines.back();
  std::filesystem::remove(dir);
}

}  // namespace
