// The hand-card page of the upgrade tab: seven cards in a sideways row, raised with gems by tap or by hold.
#pragma once

#include "core/game.h"
#include "platform/canvas.h"

namespace screens {

// The hand-card page's state: the row's scroll and its fling, the press that may become a drag or a held
// repeat, and each card's swell, flash and opacity (cards 1..7 at [1..7]).
struct CardsPage {
  double scroll_x = 0;
  double scroll_max = 1380;  // the row's scroll at its right end
  double scroll_speed = 0;   // the fling the row keeps after a drag
  double touch_x = 0, touch_y = 0;
  // Frames a steady press waits before it repeats the raise of the card under it.
  int hold_countdown = 20;
  bool dragging = false, hold_clicked = false;
  bool card_pressed[8] = {};
  double card_size[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  double card_light[8] = {};
  double card_alpha[8] = {1, 1, 1, 1, 1, 1, 1, 1};  // 1 affordable, 0.3 not

  // Drops the drag and the pressed cards (a tab change or a tap outside the panel).
  void reset_drag();
};

class PlayScreen;

// Raises card n (1..7) by one level for its gems; the caller has checked that it is affordable.
void UpgCard(core::Game& g, PlayScreen& p, int n);
void StepCardsPage(core::Game& g, PlayScreen& p);
void DrawCardsPage(core::Game& g, PlayScreen& p, platform::Canvas& c);
// The hand kind a card serves: cards follow the multipliers, so card 4 is the full house's and 5 the
// straight's.
int card_hand_kind(int card);

}  // namespace screens
