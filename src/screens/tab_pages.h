// The character and upgrade tabs: their input and drawing, and the badges that tell what is affordable.
#pragma once

#include <string_view>

#include "core/game.h"
#include "platform/canvas.h"

namespace screens {

class PlayScreen;

// The stats badge: the gold covers any one of the six costs.
void NewUpg(core::Game& g, PlayScreen& p);
// Each hand card's opacity (1 affordable, 0.3 not) and the hand-card badge.
void NewUpgGem(core::Game& g, PlayScreen& p);
// The relic badge: some relic below its last level costs no more than the gems.
void NewUpgRelic(core::Game& g, PlayScreen& p);

void StepCharacterTab(core::Game& g, PlayScreen& p);
void StepBottom1(core::Game& g, PlayScreen& p);
void StepBottom1_1(core::Game& g, PlayScreen& p);
void StepBottom1_2(core::Game& g, PlayScreen& p);
void DrawCharacterTab(core::Game& g, PlayScreen& p, platform::Canvas& c);
void DrawUpgradeTab(core::Game& g, PlayScreen& p, platform::Canvas& c);
// The dark panel the character, upgrade and explore tabs sit on, from H - 950 down, with its title.
void DrawTabPanelBase(core::Game& g, platform::Canvas& c, std::string_view title);

}  // namespace screens
