// Line breaking: English and Korean at spaces, Japanese between characters, closing marks never leading a
// line.
#include "util/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One unit per narrow character and two per wide one (Hangul, kana, kanji, full-width signs), as a face draws
// them roughly.
double Units(std::string_view s) {
  double w = 0;
  for (char32_t c : util::DecodeUtf8(s)) w += c < 0x1100 ? 1 : 2;
  return w;
}

std::vector<std::string> Wrap(std::string_view text, double width) {
  return util::WrapText(text, width, Units);
}

using Lines = std::vector<std::string>;

TEST(LineBreaking, BreaksWhereEachLanguageBreaks) {
  const struct {
    const char* what;
    const char* text;
    double width;
    Lines want;
  } cases[] = {
      {"English at spaces",
       "Thank you! Your review is a huge boost",
       12,
       {"Thank you!", "Your review", "is a huge", "boost"}},
      {"Korean at spaces, never inside a word",
       "감사합니다! 응원의 리뷰 한 줄이 개발자에게 큰 힘이 됩니다.",
       16,
       {"감사합니다!", "응원의 리뷰 한", "줄이 개발자에게", "큰 힘이 됩니다."}},
      {"a Korean full stop stays on its word's line", "큰 힘이 됩니다.", 12, {"큰 힘이", "됩니다."}},
      {"Japanese between characters", "ゲームを楽しんでいますか", 10, {"ゲームを楽", "しんでいま", "すか"}},
      {"Japanese marks and small kana stay behind",
       "ありがとうございます！皆様",
       10,
       {"ありがとう", "ございま", "す！皆様"}},
      {"the long vowel mark stays behind", "ダイスカード", 6, {"ダイス", "カード"}},
      {"an opening bracket goes with what it opens", "ダイス (MAX Lv.15)", 9, {"ダイス", "(MAX", "Lv.15)"}},
      {"an opening corner bracket never ends a line before Japanese",
       "ダイス「カード」",
       8,
       {"ダイス", "「カー", "ド」"}},
      {"the text's own breaks", "UNLOCK\nALL", 40, {"UNLOCK", "ALL"}},
      {"no box: one line per paragraph", "a b c d e f\ng h", 0, {"a b c d e f", "g h"}},
      {"a word wider than the box is split", "ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
      {"a split keeps a full stop behind", "ABCD.", 4, {"ABC", "D."}},
      {"leading spaces indent the first word", "  50K", 10, {"  50K"}},
      {"an empty text is one empty line", "", 10, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.want) << c.what;
}

TEST(LineBreaking, NoLineOutgrowsTheBoxOrStartsWithAClosingMark) {
  const char* const texts[] = {
      "감사합니다! 응원의 리뷰 한 줄이 개발자에게 큰 힘이 됩니다.",
      "ありがとうございます！\n皆様のレビューが開発者の\n大きな励みになります。",
      "Thank you! Your review is a huge boost for the developer.",
      "데미지 2배 주사위 등장 확률 증가\n(MAX Lv.15)",
  };
  for (const char* t : texts) {
    for (double width = 4; width <= 40; width += 1) {
      for (const std::string& line : Wrap(t, width)) {
        EXPECT_LE(Units(line), width) << t << " at " << width << ": " << line;
        if (line.empty()) continue;
        const char32_t first = util::DecodeUtf8(line).front();
        EXPECT_TRUE(first != U'.' && first != U'!' && first != U'？' && first != U'！' && first != U'。' &&
                    first != U' ')
            << t << " at " << width << ": " << line;
      }
    }
  }
}

TEST(LineBreaking, DecodesBrokenUtf8ByteByByte) {
  EXPECT_EQ(util::DecodeUtf8("a\xED\x95"), (std::vector<char32_t>{U'a', 0xED, 0x95}));
  EXPECT_EQ(util::DecodeUtf8("한"), (std::vector<char32_t>{U'한'}));
  EXPECT_EQ(Wrap("\xFF\xFE", 1), (Lines{"\xFF", "\xFE"}));
}

}  // namespace
