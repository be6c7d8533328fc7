// The headless sound recorder: what tests and the simulator read back from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless_platform.h"

namespace {

// A silent WAV of `bytes` bytes of samples at 1000 bytes a second.
void write_wav(const std::filesystem::path& path, unsigned bytes) {
  std::string header(44, '\0');
  const unsigned byte_rate = 1000;
  for (int i = 0; i < 4; ++i) header[28 + i] = static_cast<char>(byte_rate >> (8 * i) & 0xff);
  std::ofstream out(path, std::ios::binary);
  out << header << std::string(bytes, '\0');
}

TEST(RecordingAudio, LengthsReadAfterASoundFirstPlayedApplyToItsLaterPlays) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "recording_audio_lengths";
  std::filesystem::create_directories(folder);
  write_wav(folder / "snd_hit.wav", 2000);
  platform::headless::RecordingAudio audio;
  const platform::SoundHandle before = audio.play("snd_hit", 0, false);
  EXPECT_DOUBLE_EQ(audio.instance(before)->length, 0.5);  // unknown sounds are half a second
  audio.load_durations(folder.string());
  const platform::SoundHandle after = audio.play("snd_hit", 0, false);
  EXPECT_DOUBLE_EQ(audio.instance(after)->length, 2.0);
  audio.advance(1.0);
  EXPECT_EQ(audio.instance(before), nullptr);
  EXPECT_NE(audio.instance(after), nullptr);

  platform::headless::RecordingAudio copy;
  copy.play("snd_hit", 0, false);
  copy.copy_durations(audio);
  EXPECT_DOUBLE_EQ(copy.instance(copy.play("snd_hit", 0, false))->length, 2.0);
  std::filesystem::remove_all(folder);
}

TEST(RecordingAudio, StoppingANameStopsOnlyItsInstancesAndCountsEveryStart) {
  platform::headless::RecordingAudio audio;
  const std::string loop = "snd_electric_loop";
  const platform::SoundHandle a = audio.play(loop, 0, true);
  const platform::SoundHandle b = audio.play("snd_pickup", 0, false);
  const platform::SoundHandle c = audio.play(std::string(loop), 0, true);  // the same name from other text
  audio.stop_sound("snd_never_played");
  EXPECT_TRUE(audio.is_playing(a) && audio.is_playing(b) && audio.is_playing(c));
  audio.stop_sound(loop);
  EXPECT_FALSE(audio.is_playing(a));
  EXPECT_FALSE(audio.is_playing(c));
  EXPECT_FALSE(audio.is_sound_playing(loop));
  EXPECT_TRUE(audio.is_sound_playing("snd_pickup"));
  EXPECT_EQ(audio.count(loop), 2);
  EXPECT_EQ(audio.count("snd_pickup"), 1);
  EXPECT_EQ(audio.started().size(), 2u);
}

}  // namespace
