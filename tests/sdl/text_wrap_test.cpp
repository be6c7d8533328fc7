// How the canvas breaks texts into lines (English and Korean at spaces, Japanese anywhere), and the guide's
// lines in every language fitting the tutorial's box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manifests/art_manifest.h"
#include "manifests/fonts.h"
#include "platform/sdl/sdl_canvas.h"
#include "ui/text_table.h"

namespace {

class TextWrap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2340, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    platform::sdl::CanvasSetup setup;
    setup.asset_dir = SHADOWROLL_ASSET_DIR;
    setup.gui_w = 693.5236;  // the screen layer of a 1080 x 2340 phone
    setup.gui_h = 1502.6345;
    canvas_ = std::make_unique<platform::sdl::SdlCanvas>(renderer_, surface_, art_, setup, nullptr);
    ASSERT_TRUE(canvas_->fonts_ok());
    ASSERT_TRUE(tables_.load(SHADOWROLL_ASSET_DIR "/text", nullptr));
  }
  static void TearDownTestSuite() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  static std::vector<std::string> lines(platform::Font f, const std::string& text, double width) {
    return canvas_->wrap_lines(f, text, width);
  }
  static std::string joined(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
  }

  static SDL_Surface* surface_;
  static SDL_Renderer* renderer_;
  static manifests::ArtManifest art_;
  static std::unique_ptr<platform::sdl::SdlCanvas> canvas_;
  static ui::TextTables tables_;
};

SDL_Surface* TextWrap::surface_ = nullptr;
SDL_Renderer* TextWrap::renderer_ = nullptr;
manifests::ArtManifest TextWrap::art_;
std::unique_ptr<platform::sdl::SdlCanvas> TextWrap::canvas_;
ui::TextTables TextWrap::tables_;

TEST_F(TextWrap, EnglishAndKoreanBreakAtSpacesJapaneseBetweenAnyCharacters) {
  using platform::Font;
  struct Case {
    const char* what;
    Font font;
    std::string text;
    double width;
    const char* rejoin;  // what the lines give back the text with
  };
  const Case cases[] = {
      {"English", manifests::font::bold_font_24,
       "The Shadow climbs and fights on its own, but alone it will not get far.", 300, " "},
      {"Korean", manifests::font::bold_font_24,
       "탑에 온 걸 환영해요, 여행자님! 주사위 쓰는 법을 알려 드릴까요?", 420, " "},
      {"Japanese", manifests::font::bold_font_ja_24, "サイコロを5つのスロットへ運んで役を作りましょう。", 240,
       ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = lines(c.font, c.text, c.width);
    EXPECT_GE(got.size(), 2u) << c.what;
    EXPECT_EQ(joined(got, c.rejoin), c.text) << c.what;  // nothing lost, no word cut
    for (const std::string& l : got)
      EXPECT_LE(canvas_->text_width(c.font, l), c.width + 0.5) << c.what << ": " << l;
  }
  // The text's own breaks come first.
  EXPECT_EQ(lines(manifests::font::bold_font_24, "one\ntwo", 600), (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextWrap, EveryLineOfTheGuideFitsItsBox) {
  using platform::Font;
  const ui::TextTable* table = tables_.table("tutorial");
  ASSERT_NE(table, nullptr);
  for (const std::string& key : table->keys) {
    for (const char* lan : {"en", "ko", "ja"}) {
      const bool ja = std::string(lan) == "ja";
      const std::string& text = tables_.get("tutorial", key, lan);
      if (key == "str_yes" || key == "str_no") {
        // On the answer buttons, drawn at 0.8 of the bold 32 face.
        EXPECT_LE(canvas_->text_width(manifests::localized(manifests::font::bold_font_32, ja), text) * 0.8,
                  200)
            << key << lan;
      } else if (key == "str_next") {
        EXPECT_LE(canvas_->text_width(manifests::localized(manifests::font::bold_font_18, ja), text), 120)
            << key << lan;
      } else {
        // Three lines of 50 units fit above the box's NEXT; the guided drag's caption (str_7) has two lines
        // of the bold 32 face over the field.
        const bool caption = key == "str_7";
        const Font face =
            manifests::localized(caption ? manifests::font::bold_font_32 : manifests::font::bold_font_24, ja);
        const auto got = lines(face, text, 600);
        EXPECT_LE(got.size(), caption ? 2u : 3u) << key << " " << lan << ": " << joined(got, " | ");
        // Japanese breaks where its text says, never because a line ran too long.
        if (ja) {
          EXPECT_EQ(joined(got, "\n"), text) << key << ": a Japanese line longer than its box";
        }
      }
    }
  }
}

}  // namespace
