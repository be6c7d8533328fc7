// The rendered sounds and music in the build's assets: every name the game plays, valid, audible and clean;
// the music shipped as Ogg Vorbis of the very length that was rendered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "util/ogg_info.h"

namespace {

const std::string kAudioDir = std::string(SHADOWROLL_ASSET_DIR) + "/audio/";
// The music as the synthesiser rendered it, before it was encoded.
const std::string kRenderDir = std::string(SHADOWROLL_AUDIO_RENDER_DIR) + "/";

struct Wav {
  bool ok = false;
  std::string problem;
  int rate = 0;
  std::vector<int16_t> samples;
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Reads a mono 16-bit PCM file, walking the chunks so that extra chunks would not fool it.
Wav ReadWav(const std::string& path) {
  Wav wav;
  std::ifstream file(path, std::ios::binary);
  std::stringstream ss;
  ss << file.rdbuf();
  const std::string b = ss.str();
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    wav.problem = "not a RIFF/WAVE file";
    return wav;
  }
  bool have_format = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string tag = b.substr(at, 4);
    const size_t size = Le(b, at + 4, 4);
    const size_t body = at + 8;
    if (body + size > b.size()) {
      wav.problem = "chunk " + tag + " runs past the end";
      return wav;
    }
    if (tag == "fmt ") {
      if (size < 16 || Le(b, body, 2) != 1 || Le(b, body + 2, 2) != 1 || Le(b, body + 14, 2) != 16) {
        wav.problem = "not mono 16-bit PCM";
        return wav;
      }
      wav.rate = static_cast<int>(Le(b, body + 4, 4));
      have_format = true;
    } else if (tag == "data") {
      if (!have_format) {
        wav.problem = "data before format";
        return wav;
      }
      for (size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<int16_t>(Le(b, body + i, 2)));
      wav.ok = true;
      return wav;
    }
    at = body + size + (size & 1);
  }
  wav.problem = "no data chunk";
  return wav;
}

enum class Kind { kEffect, kLoopEffect, kStage, kLoopMusic };

// Every sound the game plays by name, with what it is.
const std::map<std::string, Kind>& Expected() {
  static const std::map<std::string, Kind> names = [] {
    std::map<std::string, Kind> m;
    for (const char* n : {"snd_ui_click",    "snd_ui_move",     "snd_confirm",         "snd_ui_upg",
                          "snd_equip",       "snd_pickup",      "snd_slot_equip",      "snd_atk",
                          "snd_reroll",      "snd_gold_dice",   "snd_bullet_1",        "snd_bullet_2",
                          "snd_bullet_3",    "snd_double_cast", "snd_enemy_hit",       "snd_hit_player",
                          "snd_death",       "snd_coin",        "snd_off_coin",        "snd_stage_open",
                          "snd_stage_clear", "snd_start",       "snd_slash_long_gold", "snd_slash_medium",
                          "snd_slash_short", "snd_laser_1",     "snd_laser_2",         "snd_hard_shot"}) {
      m[n] = Kind::kEffect;
    }
    m["snd_electric_loop"] = Kind::kLoopEffect;
    for (int i = 1; i <= 6; ++i) m["mus_stage_" + std::to_string(i)] = Kind::kStage;
    for (const char* n : {"mus_title", "mus_tutorial", "mus_boss_1", "mus_boss_2"}) m[n] = Kind::kLoopMusic;
    return m;
  }();
  return names;
}

nlohmann::json Manifest() {
  std::ifstream file(kAudioDir + "manifest.json");
  std::stringstream ss;
  ss << file.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

TEST(AudioAssets, ManifestListsEverySoundOnceWithItsGroupAndLoop) {
  const nlohmann::json manifest = Manifest();
  ASSERT_FALSE(manifest.is_discarded()) << "manifest.json is missing or not JSON";
  ASSERT_TRUE(manifest.contains("sounds") && manifest["sounds"].is_array());
  std::map<std::string, int> seen;
  for (const nlohmann::json& s : manifest["sounds"]) {
    const std::string name = s.value("name", "");
    ++seen[name];
    const auto it = Expected().find(name);
    ASSERT_NE(it, Expected().end()) << "the manifest lists a sound the game never plays: " << name;
    const bool music = it->second == Kind::kStage || it->second == Kind::kLoopMusic;
    const bool loops = it->second == Kind::kLoopEffect || it->second == Kind::kLoopMusic;
    EXPECT_EQ(s.value("kind", ""), music ? "music" : "sfx") << name;
    // Music sits in the group the game turns down to 0.15, effects in the one kept at full gain.
    EXPECT_EQ(s.value("group", 0), music ? 1 : 2) << name;
    EXPECT_EQ(s.value("loop", !loops), loops) << name;
    EXPECT_EQ(s.value("file", ""), name + (music ? ".ogg" : ".wav")) << name;
  }
  for (const auto& [name, kind] : Expected()) EXPECT_EQ(seen[name], 1) << name;
}

TEST(AudioAssets, EveryFileIsCleanAudibleAudioOfASaneLength) {
  for (const auto& [name, kind] : Expected()) {
    SCOPED_TRACE(name);
    const bool music = kind == Kind::kStage || kind == Kind::kLoopMusic;
    const Wav wav = ReadWav((music ? kRenderDir : kAudioDir) + name + ".wav");
    ASSERT_TRUE(wav.ok) << wav.problem;
    ASSERT_GT(wav.samples.size(), 1u);
    if (music) {
      EXPECT_TRUE(wav.rate == 32000 || wav.rate == 44100) << wav.rate;
    } else {
      EXPECT_EQ(wav.rate, 44100);
    }
    switch (kind) {
      case Kind::kEffect:
        EXPECT_LT(wav.seconds(), 1.5);
        break;
      case Kind::kLoopEffect:
        EXPECT_GE(wav.seconds(), 0.25);
        break;
      case Kind::kStage:
        EXPECT_GE(wav.seconds(), 60.0);
        EXPECT_LE(wav.seconds(), 120.0);
        break;
      case Kind::kLoopMusic:
        EXPECT_GT(wav.seconds(), 10.0);
        break;
    }
    double sum = 0, squares = 0, steps = 0;
    int peak = 0;
    for (size_t i = 0; i < wav.samples.size(); ++i) {
      const double v = wav.samples[i] / 32768.0;
      sum += v;
      squares += v * v;
      peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
      if (i > 0) steps += std::fabs(v - wav.samples[i - 1] / 32768.0);
    }
    const double n = static_cast<double>(wav.samples.size());
    EXPECT_GT(std::sqrt(squares / n), 0.03) << "too quiet to be heard";
    EXPECT_LT(peak, 32700) << "reaches full scale";
    EXPECT_LT(std::fabs(sum / n), 0.01) << "carries a constant offset";

    const double first = wav.samples.front() / 32768.0, last = wav.samples.back() / 32768.0;
    if (kind == Kind::kLoopEffect || kind == Kind::kLoopMusic) {
      // Played in a loop, the last sample leads into the first: that step must look like any other.
      const double typical = steps / (n - 1);
      EXPECT_LT(std::fabs(first - last), std::max(4.0 * typical, 0.01)) << "clicks at the loop point";
    } else {
      EXPECT_LT(std::fabs(first), 0.01) << "starts with a click";
      EXPECT_LT(std::fabs(last), 0.01) << "stops with a click";
    }
  }
}

TEST(AudioAssets, MusicShipsAsOggVorbisOfTheRenderedLength) {
  for (const auto& [name, kind] : Expected()) {
    if (kind != Kind::kStage && kind != Kind::kLoopMusic) continue;
    SCOPED_TRACE(name);
    const Wav wav = ReadWav(kRenderDir + name + ".wav");
    ASSERT_TRUE(wav.ok) << wav.problem;
    const auto ogg = util::ReadOggVorbisInfo(kAudioDir + name + ".ogg");
    ASSERT_TRUE(ogg.has_value()) << "not Ogg Vorbis";
    EXPECT_EQ(ogg->channels, 1);
    EXPECT_EQ(ogg->rate, wav.rate);
    // Sample for sample as long, so a looping track meets its start where the rendered one did and a stage
    // track ends when the game expects it to.
    EXPECT_EQ(ogg->samples, static_cast<long long>(wav.samples.size()));
    // Encoded, not copied: at most a fifth of the PCM.
    std::ifstream file(kAudioDir + name + ".ogg", std::ios::binary | std::ios::ate);
    EXPECT_LT(static_cast<double>(file.tellg()), static_cast<double>(wav.samples.size()) * 2 / 5.0);
  }
}

TEST(AudioAssets, OnlyOggVorbisIsReadAsOggVorbis) {
  const auto real = util::ReadOggVorbisInfo(kAudioDir + "mus_title.ogg");
  ASSERT_TRUE(real.has_value());
  std::ifstream file(kAudioDir + "mus_title.ogg", std::ios::binary);
  std::stringstream ss;
  ss << file.rdbuf();
  const std::string bytes = ss.str();
  const struct {
    const char* what;
    std::string head, tail;
  } cases[] = {
      {"a WAV file", "RIFF....WAVEfmt ", "data"},
      {"the first page cut short", bytes.substr(0, 40), bytes},
      {"a stream with no last page", bytes.substr(0, 4096), ""},
      {"another codec",
       [&] {
         std::string h = bytes.substr(0, 4096);
         h.replace(h.find("vorbis"), 6, "theora");
         return h;
       }(),
       bytes},
  };
  for (const auto& c : cases) EXPECT_FALSE(util::ParseOggVorbis(c.head, c.tail).has_value()) << c.what;
  EXPECT_TRUE(util::ParseOggVorbis(bytes.substr(0, 4096), bytes).has_value());
}

}  // namespace
