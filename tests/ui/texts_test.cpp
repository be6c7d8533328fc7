// The shipped string tables against the text structs, and the two steps every text function takes.
#include "ui/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace {

const ui::TextTables& Shipped() {
  static const ui::TextTables tables = [] {
    ui::TextTables t;
    platform::headless::CapturingLog log;
    const bool clean = t.load(SHADOWROLL_ASSET_DIR "/text", &log);
    EXPECT_TRUE(clean);
    for (const auto& line : log.lines) ADD_FAILURE() << line;
    return t;
  }();
  return tables;
}

template <class Texts>
std::vector<std::string> FieldKeys() {
  std::vector<std::string> keys;
  Texts texts;
  texts.for_each_field([&](std::string_view key, std::string&) { keys.emplace_back(key); });
  return keys;
}

// Every field has a row and every row a field, in the file's order.
template <class Texts>
void ExpectFieldsMatchTable() {
  const ui::TextTable* table = Shipped().table(Texts::kTable);
  ASSERT_NE(table, nullptr) << Texts::kTable;
  EXPECT_EQ(FieldKeys<Texts>(), table->keys) << Texts::kTable;
}

TEST(Texts, EveryFieldHasARowAndEveryRowAField) {
  ExpectFieldsMatchTable<ui::HomeTexts>();
  ExpectFieldsMatchTable<ui::TitleTexts>();
  ExpectFieldsMatchTable<ui::OptionTexts>();
  ExpectFieldsMatchTable<ui::PopupTexts>();
  ExpectFieldsMatchTable<ui::HandTableTexts>();
  ExpectFieldsMatchTable<ui::AttendTexts>();
  ExpectFieldsMatchTable<ui::RewardTexts>();
  ExpectFieldsMatchTable<ui::ReviewTexts>();
  ExpectFieldsMatchTable<ui::TutorialTexts>();
  ExpectFieldsMatchTable<ui::EffectTexts>();
  ExpectFieldsMatchTable<ui::FightTexts>();
  ExpectFieldsMatchTable<ui::SaveDataTexts>();
}

// Texts whose Korean or Japanese is the English text on purpose: the credits and small print are English
// only, the banners and the combo label read the same everywhere, and a few labels stay in Latin letters.
const std::set<std::tuple<std::string, std::string, std::string>>& EnglishByDesign() {
  static const auto cells = [] {
    std::set<std::tuple<std::string, std::string, std::string>> s = {
        {"option", "str_bgm", "ko"}, {"option", "str_bgm", "ja"},           {"option", "str_credit", "ja"},
        {"popup", "str_or", "ko"},   {"effects", "str_critical_hit", "ja"},
    };
    for (const char* key :
         {"str_boss_banner", "str_stage_clear", "str_combo", "str_credit_title", "str_special_thanks",
          "str_tap_exit", "str_credit_role", "str_credit_role_2", "str_credit_name", "str_thanks_col_1",
          "str_thanks_col_2", "str_thanks_col_3", "str_footer"}) {
      s.insert({"effects", key, "ko"});
      s.insert({"effects", key, "ja"});
    }
    return s;
  }();
  return cells;
}

// Every row has all three languages, and a translation that merely repeats the English is a slip unless
// the design wants the English there.
TEST(Texts, EveryRowHasAllThreeLanguages) {
  for (const auto& [name, table] : Shipped().tables()) {
    for (const auto& key : table.keys) {
      const ui::TextRow& row = table.rows.at(key);
      EXPECT_FALSE(row.en.empty()) << name << " " << key;
      for (const auto& [lan, text] : {std::pair{"ko", &row.ko}, std::pair{"ja", &row.ja}}) {
        EXPECT_FALSE(text->empty()) << name << " " << key << " " << lan;
        const bool english = EnglishByDesign().count({name, key, lan}) > 0;
        EXPECT_EQ(*text == row.en, english) << name << " " << key << " " << lan << ": " << *text;
      }
    }
  }
}

// Screens that fill two tables (the skin pop-up) or show one text from two tables must read alike.
TEST(Texts, SharedKeysAgreeAcrossTables) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"popup", "home"}, {"jokbo", "home"}, {"attend", "reward"}, {"tutorial", "review"}};
  for (const auto& [a, b] : pairs) {
    const ui::TextTable* ta = Shipped().table(a);
    const ui::TextTable* tb = Shipped().table(b);
    ASSERT_TRUE(ta && tb);
    for (const auto& [key, row] : ta->rows) {
      const auto other = tb->rows.find(key);
      if (other == tb->rows.end()) continue;
      EXPECT_EQ(row.en, other->second.en) << a << "/" << b << " " << key;
      EXPECT_EQ(row.ko, other->second.ko) << a << "/" << b << " " << key;
      EXPECT_EQ(row.ja, other->second.ja) << a << "/" << b << " " << key;
    }
  }
}

TEST(Texts, TextFunctionsFollowTheLanguageInForce) {
  ui::HomeTexts home;
  ui::FillTexts(home, Shipped(), "ko");
  EXPECT_EQ(home.str_cancel, "버리기");
  EXPECT_EQ(home.str_gold_catch, "잡아라! 골드!");
  EXPECT_EQ(home.str_golden_dice_exp, "데미지 2배 주사위 등장 확률 증가\n(MAX Lv.15)");
  ui::FillTexts(home, Shipped(), "ja");
  EXPECT_EQ(home.str_cancel, "全破棄");
  EXPECT_EQ(home.str_hours, "H");
  // Any other code, and a refresh back to English after a change, gives the English texts.
  for (const char* lan : {"en", "fr", "", "jp"}) {
    ui::FillTexts(home, Shipped(), lan);
    EXPECT_EQ(home.str_cancel, "DISCARD") << lan;
    EXPECT_EQ(home.five_of_a_kind, "FIVE OF A KIND") << lan;
  }

  ui::EffectTexts fx;
  ui::FillTexts(fx, Shipped(), "ja");
  EXPECT_EQ(fx.str_critical_hit, "CRITICAL!");
  EXPECT_EQ(fx.str_pierce_hit, "貫通！");
  ui::ReviewTexts review;
  ui::FillTexts(review, Shipped(), "ja");
  EXPECT_EQ(review.str_thanks, "ありがとうございます！\n皆様のレビューが開発者の\n大きな励みになります。");
  ui::RewardTexts reward;
  ui::FillTexts(reward, Shipped(), "en");
  EXPECT_EQ(reward.str_hours, "H");
}

// The death cover's lines put the floor where each language wants it: every language keeps the mark once.
TEST(Texts, FloorLinesKeepTheirFloorMarkInEveryLanguage) {
  const ui::TextTable* fight = Shipped().table("fight");
  ASSERT_NE(fight, nullptr);
  for (const char* key : {"str_back_to", "str_retry_floor"}) {
    const ui::TextRow& row = fight->rows.at(key);
    for (const std::string* text : {&row.en, &row.ko, &row.ja}) {
      const size_t at = text->find("{floor}");
      ASSERT_NE(at, std::string::npos) << key << ": " << *text;
      EXPECT_EQ(text->find("{floor}", at + 1), std::string::npos) << key << ": " << *text;
      const std::string line = ui::WithFloor(*text, "2-37F");
      EXPECT_NE(line.find("2-37F"), std::string::npos);
      EXPECT_EQ(line.find('{'), std::string::npos);
    }
  }
  EXPECT_EQ(ui::WithFloor("NO MARK", "1-1F"), "NO MARK");
}

TEST(Texts, ALanguageWithoutATextKeepsTheEnglishOne) {
  ui::TextTables tables;
  ASSERT_TRUE(tables.load_text("title", "keys,en,ko,ja\nstr_tap_start,TAP TO START,,\n", nullptr));
  ui::TitleTexts title;
  title.str_tap_start = "stale";
  ui::FillTexts(title, tables, "ko");
  EXPECT_EQ(title.str_tap_start, "TAP TO START");
  // A table without the row leaves no stale text behind either.
  ui::TextTables empty;
  ui::FillTexts(title, empty, "ja");
  EXPECT_EQ(title.str_tap_start, "");
}

}  // namespace
