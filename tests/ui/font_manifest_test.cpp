// The font manifest: the shipped one names the fourteen handles the game loads, a broken one never crashes.
#include "manifests/font_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless_platform.h"

namespace {

TEST(FontManifest, ShippedManifestNamesEveryHandle) {
  manifests::FontManifest m;
  platform::headless::CapturingLog log;
  ASSERT_TRUE(manifests::LoadFontManifest(SHADOWROLL_ASSET_DIR "/fonts.json", m, &log));
  EXPECT_TRUE(log.lines.empty());

  const struct {
    const char* name;
    const char* face;
    const char* file;
    int size;
    const char* ja;
  } expected[] = {
      {"bold_font_50", "DNFForgedBlade-Bold.otf", "NanumSquareEB.ttf", 50, ""},
      {"bold_font_32", "DNFForgedBlade-Bold.otf", "NanumSquareEB.ttf", 32, "bold_font_ja_32"},
      {"bold_font_24", "DNFForgedBlade-Bold.otf", "NanumSquareEB.ttf", 24, "bold_font_ja_24"},
      {"bold_font_18", "DNFForgedBlade-Bold.otf", "NanumSquareEB.ttf", 18, "bold_font_ja_18"},
      {"medium_font_16", "DNFForgedBlade-Medium.otf", "NanumSquareB.ttf", 16, ""},
      {"medium_font_20", "DNFForgedBlade-Medium.otf", "NanumSquareB.ttf", 20, "medium_font_ja_20"},
      {"light_font_16", "DNFForgedBlade-Light.otf", "NanumSquareR.ttf", 16, "light_ja_16"},
      {"light_font_20", "DNFForgedBlade-Light.otf", "NanumSquareR.ttf", 24, "light_ja_20"},
      {"bold_font_ja_18", "ReggaeOne-Regular.ttf", "Mplus1-Black.otf", 18, ""},
      {"bold_font_ja_24", "ReggaeOne-Regular.ttf", "Mplus1-Black.otf", 24, ""},
      {"bold_font_ja_32", "ReggaeOne-Regular.ttf", "Mplus1-Black.otf", 32, ""},
      {"medium_font_ja_20", "ShipporiMincho-ExtraBold.ttf", "Mplus1-Bold.otf", 20, ""},
      {"light_ja_16", "ShipporiMincho-Regular.ttf", "Mplus1-Regular.otf", 16, ""},
      {"light_ja_20", "ShipporiMincho-Regular.ttf", "Mplus1-Regular.otf", 24, ""},
  };
  ASSERT_EQ(m.handles.size(), std::size(expected));
  for (std::size_t i = 0; i < m.handles.size(); ++i) {
    const auto& h = m.handles[i];
    const auto& e = expected[i];
    EXPECT_EQ(h.name, e.name);
    EXPECT_EQ(h.face, e.face) << e.name;
    EXPECT_EQ(h.file, e.file) << e.name;
    EXPECT_EQ(h.size, e.size) << e.name;
    EXPECT_EQ(h.ja_counterpart, e.ja) << e.name;
    EXPECT_TRUE(std::filesystem::exists(std::string(SHADOWROLL_ASSET_DIR "/fonts/") + h.file)) << h.file;
  }
}

TEST(FontManifest, JapaneseSwitchesOnlyTheTextFonts) {
  manifests::FontManifest m;
  ASSERT_TRUE(manifests::LoadFontManifest(SHADOWROLL_ASSET_DIR "/fonts.json", m, nullptr));
  EXPECT_EQ(m.for_language("bold_font_32", "ja")->name, "bold_font_ja_32");
  EXPECT_EQ(m.for_language("light_font_20", "ja")->name, "light_ja_20");
  EXPECT_EQ(m.for_language("bold_font_32", "ko")->name, "bold_font_32");
  EXPECT_EQ(m.for_language("bold_font_50", "ja")->name, "bold_font_50");
  EXPECT_EQ(m.for_language("medium_font_16", "ja")->name, "medium_font_16");
  EXPECT_EQ(m.for_language("no_such_font", "ja"), nullptr);
}

TEST(FontManifest, BrokenEntriesAreReportedAndLeftOut) {
  const std::string faces = R"("faces": {"A.otf": "a.ttf", "B.otf": "b.ttf", "C.otf": 3})";
  const struct {
    const char* name;
    std::string handles;
    std::vector<std::string> kept;
    std::string message;
  } cases[] = {
      {"unknown_face",
       R"([{"name": "x", "face": "Z.otf", "size": 10}, {"name": "y", "face": "A.otf", "size": 10}])",
       {"y"},
       "unknown face"},
      {"no_size",
       R"([{"name": "x", "face": "A.otf"}, {"name": "y", "face": "A.otf", "size": 10.5}])",
       {},
       "size"},
      {"duplicate",
       R"([{"name": "x", "face": "A.otf", "size": 10}, {"name": "x", "face": "B.otf", "size": 12}])",
       {"x"},
       "twice"},
      {"no_name", R"([{"face": "A.otf", "size": 10}, 7])", {}, "without a name"},
      {"bad_counterpart",
       R"([{"name": "x", "face": "A.otf", "size": 10, "ja": "nobody"}])",
       {"x"},
       "counterpart"},
      {"chained_counterpart",
       R"([{"name": "x", "face": "A.otf", "size": 10, "ja": "y"}, {"name": "y", "face": "B.otf", "size": 10, "ja": "x"}])",
       {"x", "y"},
       "counterpart"},
  };
  for (const auto& c : cases) {
    manifests::FontManifest m;
    platform::headless::CapturingLog log;
    EXPECT_FALSE(manifests::ParseFontManifest("{" + faces + R"(, "handles": )" + c.handles + "}", m, &log))
        << c.name;
    std::vector<std::string> kept;
    for (const auto& h : m.handles) kept.push_back(h.name);
    EXPECT_EQ(kept, c.kept) << c.name;
    bool said = false;
    for (const auto& line : log.lines) said |= line.find(c.message) != std::string::npos;
    EXPECT_TRUE(said) << c.name;
    // The face without a file is reported too, and never used.
    EXPECT_EQ(m.faces.count("C.otf"), 0u) << c.name;
  }
}

TEST(FontManifest, TextThatIsNoManifestLoadsNothing) {
  for (const char* text : {"", "{", "[]", R"({"faces": {}})", R"({"faces": [], "handles": []})", "null"}) {
    manifests::FontManifest m;
    m.handles.push_back({"stale", "A.otf", "a.ttf", 10, ""});
    platform::headless::CapturingLog log;
    EXPECT_FALSE(manifests::ParseFontManifest(text, m, &log)) << text;
    EXPECT_TRUE(m.handles.empty()) << text;
    EXPECT_EQ(log.lines.size(), 1u) << text;
  }
  manifests::FontManifest m;
  EXPECT_FALSE(manifests::LoadFontManifest("/nonexistent/fonts.json", m, nullptr));
}

}  // namespace
