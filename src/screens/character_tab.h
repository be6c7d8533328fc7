// The character tab: the four characters to choose or unlock, the skins' owned effects, and the two pop-ups.
#pragma once

#include <string>

#include "core/game.h"
#include "core/instance.h"
#include "platform/canvas.h"
#include "ui/texts.h"
#include "ui/touch.h"

namespace dice {
class Player;
}

namespace screens {

void StepCharacterPage(core::Game& g, dice::Player& p);
void DrawCharacterPage(core::Game& g, dice::Player& p, platform::Canvas& c);

// Choosing a character takes off the skin; wearing a skin keeps the character.
void ChooseCharacter(core::Game& g, int character);
void SetSkin(core::Game& g, int skin);
// The unlock button of a character not yet owned (2..4): it for 50000 gems, or the shop's CURRENCY page when
// the gems fall short.
void UnlockCharacterWithGems(core::Game& g, dice::Player& p, int character);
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
