// The save notice: one panel, the outcome in the player's language, the files named, one OK.
#include "screens/save_notice.h"

#include "manifests/fonts.h"
#include "ui/draw.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
using Outcome = core::SaveLoadReport::Outcome;

bool worth_telling(Outcome o) {
  return o == Outcome::Restored || o == Outcome::Reset || o == Outcome::PartlyLoaded ||
         o == Outcome::SavingOff;
}

}  // namespace

void ShowSaveNotice(core::Game& g) {
  if (!g.ps.savefile) return;
  if (!worth_telling(g.ps.savefile->load_report().outcome) && !g.ps.savefile->stopped_mid_run()) return;
  if (!g.reg.exists(core::TypeId::SaveNotice)) g.reg.create<SaveNotice>(g);
}

SaveNotice::SaveNotice(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups - 8);
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
}

void SaveNotice::step(core::Game& g) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  if (ok.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + 180, 240, 86))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
  }
}

void SaveNotice::draw_gui(core::Game& g, platform::Canvas& c) {
  if (!g.ps.savefile) return;
  const core::SaveLoadReport& r = g.ps.savefile->load_report();
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.8);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_notice"), w2, h2);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, h2 - 200, texts.str_notice_title,
                platform::Color(255, 226, 110));
  const std::string* body = &texts.str_notice_reset;
  if (r.outcome == Outcome::Restored) body = &texts.str_notice_restored;
  if (r.outcome == Outcome::PartlyLoaded) body = &texts.str_notice_partly;
  if (r.outcome == Outcome::SavingOff) body = &texts.str_notice_saving_off;
  const bool stopped = g.ps.savefile->stopped_mid_run();
  if (stopped) body = &texts.str_notice_folder_taken;
  platform::TextDraw t;
  t.font = manifests::localized(manifests::font::light_font_20, g.ps.lan == "ja");
  t.x = w2;
  t.y = h2 - 120;
  t.wrap_width = 500;
  t.line_sep = 36;
  c.text(kL, t, *body);
  // The files by name, each on a line of its own in the Latin face: they are names, not words.
  struct Line {
    const std::string* label;
    std::string file;
  };
  const Line lines[] = {
      {r.outcome == Outcome::SavingOff ? &texts.str_left_as_is : &texts.str_kept_as,
       r.outcome == Outcome::SavingOff ? g.ps.savefile->file_name("usersave") : r.kept_as},
      {&texts.str_restored_from, r.restored_from},
  };
  double line_y = h2 - 5;
  for (const Line& l : lines) {
    if (l.file.empty() || stopped) continue;
    ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2, line_y, *l.label,
                  platform::Color(200, 200, 225));
    ui::draw_number(c, kL, manifests::font::medium_font_16, w2, line_y + 34, l.file,
                    platform::Color(140, 240, 255));
    line_y += 80;
  }
  const double s = ok.press_scale();
  ui::draw_sprite(c, kL, g.sprite("spr_pop_btn_green"), w2, h2 + 180, s);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, h2 + 180, texts.str_ok, platform::kWhite, 1,
                platform::HAlign::Center, 0.8 * s);
}

}  // namespace screens
