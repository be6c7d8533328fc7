// Choosing the language from the device or the save, and the options' arrows.
#include "ui/language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Language, DeviceCodeComparesTheFirstTwoLettersOnly) {
  const struct {
    const char* device;
    const char* lan;
  } cases[] = {{"ko", "ko"},    {"ko_KR", "ko"}, {"KO", "ko"}, {"kO-kr", "ko"}, {"ja", "ja"},
               {"ja_JP", "ja"}, {"JA", "ja"},    {"fr", "en"}, {"en_US", "en"}, {"", "en"},
               {"k", "en"},     {"jp", "en"},    {"zh", "en"}, {"okay", "en"}};
  for (const auto& c : cases) EXPECT_EQ(ui::GetLanguage(c.device), c.lan) << c.device;
}

TEST(Language, SavedIndexSetsOnlyKnownLanguages) {
  const struct {
    double index;
    const char* lan;
  } cases[] = {{0, "en"}, {1, "ko"}, {2, "ja"}, {-1, "was"}, {3, "was"}, {1.5, "was"}, {-2, "was"}};
  for (const auto& c : cases) {
    std::string lan = "was";
    ui::GetSavedLanguage(c.index, lan);
    EXPECT_EQ(lan, c.lan) << c.index;
  }
  EXPECT_EQ(ui::language_index("en"), 0);
  EXPECT_EQ(ui::language_index("ko"), 1);
  EXPECT_EQ(ui::language_index("ja"), 2);
  EXPECT_EQ(ui::language_index("fr"), 0);
}

TEST(Language, ArrowsStepRoundTheRing) {
  const struct {
    double language;
    const char* lan;
    int direction;
    double new_language;
    const char* new_lan;
  } cases[] = {
      {-1, "ko", +1, 2, "ja"},  // a Korean device following the device: right gives Japanese
      {-1, "ko", -1, 0, "en"},  // ... and left English
      {-1, "en", +1, 1, "ko"}, {0, "en", +1, 1, "ko"}, {1, "ko", +1, 2, "ja"}, {2, "ja", +1, 0, "en"},
      {0, "en", -1, 2, "ja"},  {2, "ja", -1, 1, "ko"}, {7, "en", +1, 1, "ko"},  // a damaged saved index steps
                                                                                // from the language on screen
  };
  for (const auto& c : cases) {
    double language = c.language;
    std::string lan = c.lan;
    ui::step_language(language, lan, c.direction);
    EXPECT_EQ(language, c.new_language) << c.language << " " << c.lan << " " << c.direction;
    EXPECT_EQ(lan, c.new_lan) << c.language << " " << c.lan << " " << c.direction;
  }
}

TEST(Language, ThreePressesOfOneArrowComeBack) {
  for (const char* start : {"en", "ko", "ja"}) {
    for (int direction : {+1, -1}) {
      double language = -1;
      std::string lan = start;
      for (int i = 0; i < 3; ++i) ui::step_language(language, lan, direction);
      EXPECT_EQ(lan, start) << direction;
      EXPECT_EQ(language, ui::language_index(start)) << direction;
    }
  }
}

}  // namespace
