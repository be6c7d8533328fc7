// The language in force: chosen from the device or the saved index, and stepped by the options' arrows.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// "ko" or "ja" when the device's code starts with those two letters (any case, so "ko_KR" and "JA" count);
// "en" for every other code and for none.
std::string GetLanguage(std::string_view device_code);

// Sets lan from a saved index: 0 "en", 1 "ko", 2 "ja". Any other index leaves lan as it was.
void GetSavedLanguage(double index, std::string& lan);

// 1 for "ko", 2 for "ja", 0 for anything else.
int language_index(std::string_view lan);

// One press of an options arrow (direction +1 right, -1 left): from the saved index, or from lan's index
// while the save follows the device, to the next language in the ring English, Korean, Japanese.
// language takes the new index and lan follows it.
void step_language(double& language, std::string& lan, int direction);

}  // namespace ui
