// The text functions of the screens, each filling its struct from its table.
#include "ui/texts.h"

namespace ui {

void HomeString(HomeTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void TitleString(TitleTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void OptionString(OptionTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void PopupString(PopupTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void JokboString(JokboTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void AttendString(AttendTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void RewardString(RewardTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void ReviewString(ReviewTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void TutorialString(TutorialTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void EffectString(EffectTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}
void FightString(FightTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}

std::string WithFloor(std::string_view text, std::string_view floor) {
  static constexpr std::string_view kMark = "{floor}";
  std::string out(text);
  const size_t at = out.find(kMark);
  if (at != std::string::npos) out.replace(at, kMark.size(), floor);
  return out;
}
void SaveString(SaveDataTexts& texts, const TextTables& tables, std::string_view lan) {
  FillTexts(texts, tables, lan);
}

}  // namespace ui
