// The hand-card page of the upgrade tab: seven cards in a sideways row, raised with gems by tap or by hold.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace dice {
class Player;
}

namespace screens {

// Raises card n (1..7) by one level for its gems; the caller has checked that it is affordable.
void UpgCard(core::Game& g, dice::Player& p, int n);
void StepCardsPage(core::Game& g, dice::Player& p);
void DrawCardsPage(core::Game& g, dice::Player& p, platform::Canvas& c);
// The hand kind a card serves: cards follow the multipliers, so card 4 is the full house's and 5 the
// straight's.
int card_hand_kind(int card);

}  // namespace screens
