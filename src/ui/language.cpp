// Language choice and stepping.
#include "ui/language.h"

namespace ui {
namespace {

constexpr std::string_view kCodes[3] = {"en", "ko", "ja"};

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string GetLanguage(std::string_view device_code) {
  if (device_code.size() >= 2) {
    const char a = lower(device_code[0]);
    const char b = lower(device_code[1]);
    if (a == 'k' && b == 'o') return "ko";
    if (a == 'j' && b == 'a') return "ja";
  }
  return "en";
}

void GetSavedLanguage(double index, std::string& lan) {
  for (int i = 0; i < 3; ++i) {
    if (index == i) lan = kCodes[i];
  }
}

int language_index(std::string_view lan) {
  if (lan == "ko") return 1;
  if (lan == "ja") return 2;
  return 0;
}

void step_language(double& language, std::string& lan, int direction) {
  // A saved value that names no language (-1, or a damaged save) starts from the language on screen,
  // so the arrow always moves to a neighbour of what the player sees.
  int index = language_index(lan);
  if (language == 0 || language == 1 || language == 2) index = static_cast<int>(language);
  const int step = direction > 0 ? 1 : direction < 0 ? -1 : 0;
  index = (index + step + 3) % 3;
  language = index;
  GetSavedLanguage(language, lan);
}

}  // namespace ui
