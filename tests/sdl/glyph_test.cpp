// Every text the game can show has a real glyph in the font that draws it, in every language.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "manifests/font_manifest.h"
#include "ui/text_table.h"

namespace {

std::vector<std::uint32_t> CodePoints(const std::string& s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

class Glyphs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    ASSERT_TRUE(manifests::LoadFontManifest(SHADOWROLL_ASSET_DIR "/fonts.json", manifest_, nullptr));
    ASSERT_TRUE(tables_.load(SHADOWROLL_ASSET_DIR "/text", nullptr));
    // A face is Japanese when it carries some handle's Japanese counterpart; the others draw English and
    // Korean, and every number in every language.
    std::set<std::string> japanese;
    for (const auto& h : manifest_.handles) {
      if (const manifests::FontHandle* ja = manifest_.find(h.ja_counterpart)) japanese.insert(ja->file);
    }
    for (const auto& h : manifest_.handles) {
      auto& group = japanese.count(h.file) ? ja_fonts_ : latin_fonts_;
      if (group.count(h.file)) continue;
      TTF_Font* font = TTF_OpenFont((std::string(SHADOWROLL_ASSET_DIR "/fonts/") + h.file).c_str(), 24);
      ASSERT_NE(font, nullptr) << h.file << ": " << TTF_GetError();
      group[h.file] = font;
    }
    ASSERT_FALSE(latin_fonts_.empty());
    ASSERT_FALSE(ja_fonts_.empty());
  }
  static void TearDownTestSuite() {
    for (auto* group : {&latin_fonts_, &ja_fonts_}) {
      for (auto& [file, font] : *group) TTF_CloseFont(font);
      group->clear();
    }
    TTF_Quit();
  }

  // Lists, for each face of the group, the characters of text it cannot draw. A face may claim a glyph
  // that is empty, so a printing character must also advance the pen.
  static void ExpectDrawable(const std::map<std::string, TTF_Font*>& group, const std::string& text,
                             const std::string& where) {
    for (const auto& [file, font] : group) {
      for (std::uint32_t cp : CodePoints(text)) {
        if (cp == '\n') continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        const bool provided = TTF_GlyphIsProvided32(font, cp) != 0;
        const bool metrics = TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0;
        const bool prints = cp == ' ' || (metrics && advance > 0);
        char code[16];
        SDL_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        EXPECT_TRUE(provided && prints) << where << ": " << code << " missing in " << file;
      }
    }
  }

  static manifests::FontManifest manifest_;
  static ui::TextTables tables_;
  static std::map<std::string, TTF_Font*> latin_fonts_;
  static std::map<std::string, TTF_Font*> ja_fonts_;
};

manifests::FontManifest Glyphs::manifest_;
ui::TextTables Glyphs::tables_;
std::map<std::string, TTF_Font*> Glyphs::latin_fonts_;
std::map<std::string, TTF_Font*> Glyphs::ja_fonts_;

TEST_F(Glyphs, EveryTableTextInTheFacesOfItsLanguage) {
  ASSERT_FALSE(tables_.tables().empty());
  for (const auto& [name, table] : tables_.tables()) {
    for (const auto& key : table.keys) {
      const ui::TextRow& row = table.rows.at(key);
      ExpectDrawable(latin_fonts_, row.en, name + " " + key + " en");
      ExpectDrawable(latin_fonts_, row.ko, name + " " + key + " ko");
      ExpectDrawable(ja_fonts_, row.ja, name + " " + key + " ja");
    }
  }
}

TEST_F(Glyphs, NumberTextsInTheLatinFaces) {
  // Short number forms, levels, costs and counters: English units, the Korean units of ten thousand and
  // the signs and labels drawn around them.
  ExpectDrawable(latin_fonts_, "0123456789.KMBTabcdefghijklmnopqrstuvwxyz+-/%x:", "number signs");
  ExpectDrawable(latin_fonts_, "만억조경해자양구간정재극항하사아승기나유타불가사의무량대수무한",
                 "Korean units");
  ExpectDrawable(latin_fonts_, "MAX 무한(MAX) Lv. N/A 1-5F x 10000 V.2.1.1", "labels");
}

}  // namespace
