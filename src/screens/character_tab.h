// The character tab: the four characters to choose or unlock, the skins' owned effects, and the two pop-ups.
#pragma once

#include <string>

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace screens {

// The character tab's two halves under its header: the characters and the skins; the state dump writes the
// numbers.
enum class CharacterPage : int { Characters = 0, Skins = 1 };

// The character tab's state: the half shown, the character whose portrait is picked (1..4, the one in play
// when the screen opens), the header, portrait and action buttons, the ten skins' icons and their tap hint's
// pulse.
struct CharacterTab {
  CharacterPage page = CharacterPage::Characters;
  int shown = 1;
  ui::Button header_button[2], portrait_button[5];
  ui::Button choose_button;      // wears the character shown, when owned
  ui::Button gem_unlock_button;  // unlocks it for gems
  ui::Button buy_button;         // opens the unlock pop-up
  ui::Button skin_button[10];
  double skin_tap_alpha = 1;
  bool skin_tap_brightening = false;
};

class PlayScreen;

void StepCharacterPage(core::Game& g, PlayScreen& p);
void DrawCharacterPage(core::Game& g, PlayScreen& p, platform::Canvas& c);

// Choosing a character takes off the skin; wearing a skin keeps the character.
void ChooseCharacter(core::Game& g, int character);
void SetSkin(core::Game& g, int skin);
// The unlock button of a character not yet owned (2..4): it for 50000 gems, or the shop's CURRENCY page when
// the gems fall short.
void UnlockCharacterWithGems(core::Game& g, PlayScreen& p, int character);
// The look prefix of a character or skin in the art: knight, wizard, archer, axe, skin1 … skin9.
std::string look_prefix(const core::PlayerStats& ps, int skin);

class PopupSkin : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PopupSkin;
  PopupSkin(core::Game& g, int skin);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;
  void GetName(core::Game& g);

  int skin;
  std::string str_name;
  double img_size = 1, size = 1.2, anim = 0;
  ui::HomeTexts home;
  ui::PopupTexts texts;
  ui::Button left, right, main, close;
};

class PopupBuyCharacter : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::PopupBuyCharacter;
  PopupBuyCharacter(core::Game& g, int character);
  void step(core::Game& g) override;
  void draw_gui(core::Game& g, platform::Canvas& canvas) override;

  int character;
  double size = 1.2;
  ui::PopupTexts texts;
  ui::Button upper, lower, outside;
};

}  // namespace screens
