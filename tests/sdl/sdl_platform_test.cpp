// The desktop platform: events read into the game's input (back keys, the first finger, hiding the window),
// the device's language, a missing vibrator, and sound that goes on without a sound card.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "support/scratch_folder.h"
#include "ui/language.h"
#include "util/ogg_info.h"

namespace {

class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_Quit(); }

  static void key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // A layer of 500 x 1000 units over a 1000 x 2000 surface.
  platform::sdl::SdlInput input{nullptr, 500, 1000, 1000, 2000};
};

TEST_F(SdlEvents, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
  const struct {
    SDL_Keycode key;
    bool repeat;
    bool back;
  } cases[] = {{SDLK_ESCAPE, false, true}, {SDLK_BACKSPACE, false, true}, {SDLK_AC_BACK, false, true},
               {SDLK_ESCAPE, true, false}, {SDLK_RETURN, false, false},   {SDLK_SPACE, false, false}};
  for (const auto& c : cases) {
    key(c.key, c.repeat);
    EXPECT_EQ(input.poll().back, c.back) << SDL_GetKeyName(c.key) << (c.repeat ? " (repeat)" : "");
  }
  EXPECT_FALSE(input.poll().back);  // a press counts on its own frame only
}

TEST_F(SdlEvents, OnlyTheFirstFingerIsFollowed) {
  finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  platform::InputFrame f = input.poll();
  EXPECT_TRUE(f.pressed);
  EXPECT_TRUE(f.held);
  EXPECT_NEAR(f.x, 250, 1e-3);
  EXPECT_NEAR(f.y, 250, 1e-3);

  finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // a second finger lands, moves and lifts: nothing changes
  finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
  finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
  f = input.poll();
  EXPECT_FALSE(f.pressed);
  EXPECT_FALSE(f.released);
  EXPECT_TRUE(f.held);
  EXPECT_NEAR(f.x, 250, 1e-3);

  finger(SDL_FINGERMOTION, 1, 0.1f, 0.5f);
  f = input.poll();
  EXPECT_NEAR(f.x, 50, 1e-3);
  EXPECT_NEAR(f.y, 500, 1e-3);
  finger(SDL_FINGERUP, 1, 0.1f, 0.5f);
  f = input.poll();
  EXPECT_TRUE(f.released);
  EXPECT_FALSE(f.held);

  finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f);  // once the first is up, the next finger down is the one followed
  finger(SDL_FINGERUP, 3, 0.2f, 0.2f);
  f = input.poll();
  EXPECT_TRUE(f.pressed);
  EXPECT_TRUE(f.released);
  EXPECT_NEAR(f.x, 100, 1e-3);
}

// A window wider than the portrait surface (a maximised desktop window, a browser page turned sideways)
// shows the surface between bars: a finger lands on the surface where it is drawn, not across the bars.
TEST_F(SdlEvents, AFingerOnALetterboxedSurfaceLandsWhereTheSurfaceIsDrawn) {
  SDL_Window* window = SDL_CreateWindow("letterbox", 0, 0, 1000, 1000, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_RenderSetLogicalSize(renderer, 1000, 2000);  // drawn at half size, 250 px of bar on either side
  platform::sdl::SdlInput boxed(window, 500, 1000, 1000, 2000);
  const struct {
    float fx, fy;
    double x, y;
  } cases[] = {
      {0.5f, 0.5f, 250, 500}, {0.25f, 0.0f, 0, 0}, {0.75f, 1.0f, 500, 1000}, {0.375f, 0.25f, 125, 250}};
  for (const auto& c : cases) {
    finger(SDL_FINGERDOWN, 1, c.fx, c.fy);
    finger(SDL_FINGERUP, 1, c.fx, c.fy);
    const platform::InputFrame f = boxed.poll();
    EXPECT_NEAR(f.x, c.x, 1) << c.fx << "," << c.fy;
    EXPECT_NEAR(f.y, c.y, 1) << c.fx << "," << c.fy;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

// A page that changes shape while a finger is down (a phone's browser bar sliding away) gets a new input for
// its new layer: the finger held is still followed, to its release where it is on the new layer.
TEST_F(SdlEvents, AFingerHeldWhileTheWindowChangesShapeStillEndsItsTap) {
  const struct {
    Uint32 down;
    Uint32 up;
  } cases[] = {{SDL_FINGERDOWN, SDL_FINGERUP}, {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.down == SDL_FINGERDOWN ? "a finger" : "a mouse");
    platform::sdl::SdlInput before{nullptr, 500, 1000, 1000, 2000};
    SDL_Event e{};
    e.type = c.down;
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    if (c.down == SDL_MOUSEBUTTONDOWN) {
      e = SDL_Event{};
      e.type = c.down;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 500;
      e.button.y = 1000;
    }
    SDL_PushEvent(&e);
    ASSERT_TRUE(before.poll().pressed);
    platform::sdl::SdlInput after{nullptr, 600, 1000, 1200, 2000};  // a wider layer for the new shape
    after.follow_on_from(before);
    EXPECT_TRUE(after.poll().held);
    e.type = c.up;
    SDL_PushEvent(&e);
    const platform::InputFrame f = after.poll();
    EXPECT_TRUE(f.released);
    EXPECT_FALSE(f.held);
    EXPECT_NEAR(f.x, c.down == SDL_FINGERDOWN ? 300 : 250, 1e-3);
  }
}

TEST_F(SdlEvents, AHiddenWindowReportsThePauseUntilItIsBack) {
  EXPECT_FALSE(input.poll().paused);
  const struct {
    SDL_WindowEventID hide, show;
  } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
               {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
  for (const auto& c : cases) {
    window(c.hide);
    EXPECT_TRUE(input.poll().paused);
    EXPECT_TRUE(input.hidden());
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(input.poll().paused);
    window(c.show);
    EXPECT_FALSE(input.poll().paused);
  }
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERBACKGROUND;
  SDL_PushEvent(&e);
  EXPECT_TRUE(input.poll().paused);
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  EXPECT_FALSE(input.poll().paused);
}

TEST(SdlDevice, LanguageFromThePreferredLocale) {
  const struct {
    const char* lang;
    const char* game;
  } cases[] = {{"ko_KR.UTF-8", "ko"},
               {"ja_JP.UTF-8", "ja"},
               {"fr_FR.UTF-8", "en"},
               {"en_US.UTF-8", "en"},
               {"C", "en"},
               {"POSIX", "en"},
               {"", "en"}};
  for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(v);
  for (const auto& c : cases) {
    ::setenv("LANG", c.lang, 1);
    platform::sdl::SdlDevice device(1080, 2340, "");
    EXPECT_EQ(ui::GetLanguage(device.language()), c.game)
        << "LANG=" << c.lang << " gave " << device.language();
  }
  platform::sdl::SdlDevice forced(1080, 2340, "ja");  // --locale wins over the system's
  EXPECT_EQ(forced.language(), "ja");
}

TEST(SdlHaptics, WithoutAVibratorNothingIsAvailableAndEffectsAreIgnored) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  {
    platform::sdl::SdlHaptics haptics;
    if (SDL_NumHaptics() > 0) GTEST_SKIP() << "this machine has a haptic device";
    EXPECT_FALSE(haptics.available());
    haptics.play_effect(0);
    haptics.play_effect(5);
  }
  SDL_Quit();
}

// A tiny music track in a folder of the test's own, so a test can hear it end (or not) within a fraction of
// a second; the tests run at once in separate processes, and one rewriting a track another is playing
// would cut that one short.
class ShortTrack {
 public:
  ShortTrack() {
    const std::uint32_t rate = 44100, frames = rate / 20;  // 50 ms of 16-bit stereo silence
    const std::uint32_t bytes = frames * 4;
    std::ofstream w(folder.path + "/mus_blip.wav", std::ios::binary);
    auto u32 = [&](std::uint32_t v) { w.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { w.write(reinterpret_cast<const char*>(&v), 2); };
    w.write("RIFF", 4);
    u32(36 + bytes);
    w.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    w.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    w.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    std::ofstream m(folder.path + "/manifest.json");
    m << R"({"sounds": [{"name": "mus_blip", "group": 1, "file": "mus_blip.wav"}]})";
  }
  const std::string& path() const { return folder.path; }
  static constexpr double kSeconds = 0.05;

 private:
  testing_support::ScratchFolder folder{"shadowroll-sdl-audio"};
};

// The sound the open mixer has made, counted as it mixes: a test waits for the mixer's own time to pass, as
// its thread may run well behind the clock on a busy machine.
class MixedTime {
 public:
  MixedTime() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) != 0)
      bytes_per_second_ = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Mix_SetPostMix(&MixedTime::count, this);
  }
  ~MixedTime() { Mix_SetPostMix(nullptr, nullptr); }
  MixedTime(const MixedTime&) = delete;
  MixedTime& operator=(const MixedTime&) = delete;

  // Waits until the mixer has made `seconds` more sound or `done` holds; false when the mixer makes too
  // little within half a minute of the clock.
  template <typename Done>
  bool wait(double seconds, Done done) {
    const double until = mixed() + seconds;
    const Uint64 give_up = SDL_GetTicks64() + 30000;
    while (mixed() < until && !done()) {
      if (SDL_GetTicks64() > give_up) return false;
      SDL_Delay(5);
    }
    return true;
  }
  bool wait(double seconds) {
    return wait(seconds, [] { return false; });
  }
  double mixed() const { return bytes_per_second_ > 0 ? static_cast<double>(bytes_) / bytes_per_second_ : 0; }

 private:
  static void count(void* self, Uint8*, int bytes) { static_cast<MixedTime*>(self)->bytes_ += bytes; }
  std::atomic<long long> bytes_{0};
  double bytes_per_second_ = 0;
};

TEST(SdlAudio, OpensTheSilentDriverWhenTheNamedOneIsMissing) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  {
    const ShortTrack track;
    platform::sdl::SdlAudio audio(track.path(), nullptr);
    EXPECT_TRUE(audio.opened());
  }
  SDL_Quit();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlAudio, ALoopingTrackStillLoopsAfterItsFadeIn) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  {
    const ShortTrack track;
    platform::sdl::SdlAudio audio(track.path(), nullptr);
    ASSERT_TRUE(audio.opened());
    MixedTime mixer;
    const platform::SoundHandle looped = audio.play("mus_blip", 10, true);
    ASSERT_NE(looped, platform::kNoSound);
    audio.set_gain(looped, 0, 0);
    audio.set_gain(looped, 1, 20);  // as the display manager starts every track
    ASSERT_TRUE(mixer.wait(8 * ShortTrack::kSeconds)) << "the mixer made " << mixer.mixed() << " s of sound";
    EXPECT_TRUE(audio.is_playing(looped));

    const platform::SoundHandle once = audio.play("mus_blip", 10, false);
    audio.set_gain(once, 0, 0);
    audio.set_gain(once, 1, 20);
    ASSERT_TRUE(mixer.wait(8 * ShortTrack::kSeconds, [&] { return !audio.is_playing(once); }));
    EXPECT_FALSE(audio.is_playing(once));  // a stage track ends, so the next one can follow
  }
  SDL_Quit();
}

// A window opens the sound device only after its first frame: the track asked for before then starts when
// the device opens, with the gain and fade it was given, and one stopped before then never starts.
TEST(SdlAudio, ATrackAskedForBeforeTheDeviceOpensStartsWhenItOpens) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  const ShortTrack blip;
  for (const bool stopped_first : {false, true}) {
    SCOPED_TRACE(stopped_first ? "stopped before the device opened" : "left to play");
    platform::sdl::SdlAudio audio(blip.path(), nullptr, 1024, true);
    EXPECT_FALSE(audio.opened());
    const platform::SoundHandle track = audio.play("mus_blip", 10, true);
    ASSERT_NE(track, platform::kNoSound);
    audio.set_gain(track, 0, 0);
    audio.set_gain(track, 1, 20);
    // Waiting counts as playing, so the game does not ask for it again and again.
    EXPECT_TRUE(audio.is_playing(track));
    EXPECT_TRUE(audio.is_sound_playing("mus_blip"));
    if (stopped_first) audio.stop(track);
    audio.open();
    ASSERT_TRUE(audio.opened());
    MixedTime mixer;
    // Twice the track's length: only a looping track that started is still heard.
    ASSERT_TRUE(mixer.wait(2 * ShortTrack::kSeconds)) << "the mixer made " << mixer.mixed() << " s of sound";
    EXPECT_EQ(audio.is_playing(track), !stopped_first);
    EXPECT_EQ(Mix_PlayingMusic() != 0, !stopped_first);
  }
  SDL_Quit();
}

// Every sound of the build's assets loads; the music, shipped as Ogg Vorbis, is decoded as such and lasts
// as long as its headers say.
TEST(SdlAudio, EverySoundOfTheAssetsLoadsAndTheMusicDecodesAsOggVorbis) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  {
    struct Lines : platform::DebugLog {
      std::vector<std::string> lines;
      void line(std::string_view text) override { lines.emplace_back(text); }
    } log;
    const std::string folder = std::string(SHADOWROLL_ASSET_DIR) + "/audio";
    platform::sdl::SdlAudio audio(folder, &log);
    ASSERT_TRUE(audio.opened());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    int tracks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".ogg") continue;
      SCOPED_TRACE(entry.path().filename().string());
      ++tracks;
      Mix_Music* music = Mix_LoadMUS(entry.path().c_str());
      ASSERT_NE(music, nullptr) << Mix_GetError();
      EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
      const auto info = util::ReadOggVorbisInfo(entry.path().string());
      ASSERT_TRUE(info.has_value());
      EXPECT_NEAR(Mix_MusicDuration(music), info->seconds(), 0.05);
      Mix_FreeMusic(music);
    }
    EXPECT_EQ(tracks, 10);
  }
  SDL_Quit();
}

}  // namespace
