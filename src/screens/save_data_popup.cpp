// The save data pop-up: copying the save as text, pasting one after a question, the backups and going
// back to one. Installing a save starts the game again on it, with the game before kept as a backup.
#include "screens/save_data_popup.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "combat/stages.h"
#include "core/numbers.h"
#include "manifests/fonts.h"
#include "ui/draw.h"
#include "ui/sound.h"
#include "ui/text_table.h"

namespace screens {

namespace {

constexpr platform::Layer kL = platform::Layer::Screen;
const platform::Color kPaleViolet(156, 201, 229);
const platform::Color kNote(255, 226, 110);
const platform::Color kWarn(255, 120, 140);
// The rows of the backups, from the first one's centre.
constexpr double kRowTop = 50, kRowGap = 92;

void draw_button(core::Game& g, platform::Canvas& c, const char* sprite, double x, double y,
                 const std::string& label, const ui::Button& b, double scale = 0.92) {
  const double s = scale * b.press_scale();
  ui::draw_sprite(c, kL, g.sprite(sprite), x, y, s);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, x, y, label, platform::kWhite, 1,
                platform::HAlign::Center, s * 0.8);
}

void wrapped(core::Game& g, platform::Canvas& c, double x, double y, double width, const std::string& text,
             platform::Color color = platform::kWhite) {
  platform::TextDraw t;
  t.font = manifests::localized(manifests::font::light_font_20, g.ps.lan == "ja");
  t.x = x;
  t.y = y;
  t.wrap_width = width;
  t.line_sep = 34;
  t.color = color;
  c.text(kL, t, text);
}

}  // namespace

std::string backup_time_text(const core::Game& g, const ui::SaveDataTexts& texts, double datetime) {
  if (datetime <= 0 || g.svc.clock == nullptr) return texts.str_saved_when_unknown;
  const platform::CalendarParts t = g.svc.clock->local(datetime);
  // The month by its name where the language has one: the table lists the twelve, space apart.
  std::string month = std::to_string(t.month);
  std::size_t from = 0;
  for (int m = 1; m <= 12 && from != std::string::npos; ++m) {
    const std::size_t to = texts.str_month_names.find(' ', from);
    if (m == t.month) {
      const std::string name = texts.str_month_names.substr(from, to == std::string::npos ? to : to - from);
      if (!name.empty()) month = name;
      break;
    }
    from = to == std::string::npos ? to : to + 1;
  }
  char time[8];
  std::snprintf(time, sizeof time, "%02d:%02d", t.hour, t.minute);
  std::string out = texts.str_saved_when;
  const std::pair<const char*, std::string> marks[] = {{"{year}", std::to_string(t.year)},
                                                       {"{month}", month},
                                                       {"{day}", std::to_string(t.day)},
                                                       {"{time}", time}};
  for (const auto& [mark, value] : marks) {
    const std::size_t at = out.find(mark);
    if (at != std::string::npos) out.replace(at, std::string_view(mark).size(), value);
  }
  return out;
}

void OpenSaveDataPopup(core::Game& g) {
  if (!g.reg.exists(core::TypeId::PopupSaveData)) g.reg.create<PopupSaveData>(g);
}

PopupSaveData::PopupSaveData(core::Game& g) : core::Instance(kType, core::kPopupParent) {
  set_depth(core::kDepthPopups - 5);
  refresh_texts(g);
  if (g.svc.files != nullptr) backups = core::list_backups(*g.svc.files);
}

void PopupSaveData::refresh_texts(core::Game& g) {
  if (g.texts != nullptr) ui::FillTexts(texts, *g.texts, g.ps.lan);
}

const char* PopupSaveData::page_name() const {
  switch (page) {
    case Page::List:
      return "list";
    case Page::ConfirmPaste:
      return "confirm_paste";
    case Page::ConfirmRestore:
      return "confirm_restore";
  }
  return "?";
}

const char* PopupSaveData::warning(const core::Game& g) const {
  if (g.ps.savefile && g.ps.savefile->saving_off()) return "str_saving_off";
  if (g.svc.device != nullptr && g.svc.device->save_may_be_erased()) return "str_save_not_kept";
  return "";
}

const std::string& PopupSaveData::text_of(const std::string& key) const {
  static const std::string kNone;
  const std::string* found = &kNone;
  const_cast<ui::SaveDataTexts&>(texts).for_each_field([&](std::string_view k, std::string& text) {
    if (k == key) found = &text;
  });
  return *found;
}

void PopupSaveData::step(core::Game& g) {
  size += (1 - size) * 0.35;
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  if (page == Page::List) {
    list_step(g, w2, h2);
  } else {
    confirm_step(g, w2, h2);
  }
}

void PopupSaveData::list_step(core::Game& g, double w2, double h2) {
  if (close.update_vibe(g, ui::TouchCheckHalf(g, w2, h2 + 450, 110, 110))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    g.reg.destroy(g, this);
    return;
  }
  if (copy.update_vibe(g, ui::TouchCheckHalf(g, w2 - 130, h2 - 160, 240, 86))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    // What is in memory is the newest state of the game, saved or not.
    const std::string file = g.ps.savefile ? g.ps.savefile->encode(2) : std::string();
    const bool copied =
        !file.empty() && g.svc.device != nullptr && g.svc.device->set_clipboard(core::save_to_text(file));
    message = copied ? "str_copied" : "str_clipboard_failed";
  }
  if (paste.update_vibe(g, ui::TouchCheckHalf(g, w2 + 130, h2 - 160, 240, 86))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    const std::optional<std::string> text =
        g.svc.device != nullptr ? g.svc.device->clipboard() : std::optional<std::string>();
    std::string why;
    std::optional<std::string> bytes = text ? core::save_from_text(*text, why) : std::nullopt;
    core::SaveSummary s = bytes ? core::summarize_save(*bytes) : core::SaveSummary{};
    if (!text) {
      message = "str_clipboard_failed";
    } else if (!bytes || !s.loads) {
      message = "str_not_a_save";
    } else {
      pending = std::move(*bytes);
      pending_summary = s;
      page = Page::ConfirmPaste;
      message.clear();
    }
  }
  for (std::size_t i = 0; i < backups.size(); ++i) {
    const double row_y = h2 + kRowTop + kRowGap * static_cast<double>(i);
    const bool usable = backups[i].summary.loads;
    if (restore[i].update_vibe(g, ui::TouchCheckHalf(g, w2 + 175, row_y, 180, 66), usable)) {
      ui::PlaySound(g.ps, "snd_ui_click");
      pending = backups[i].bytes;
      pending_summary = backups[i].summary;
      page = Page::ConfirmRestore;
      message.clear();
    }
  }
}

void PopupSaveData::confirm_step(core::Game& g, double w2, double h2) {
  if (no.update_vibe(g, ui::TouchCheckHalf(g, w2 - 130, h2 + 165, 240, 86))) {
    ui::PlaySound(g.ps, "snd_ui_click");
    page = Page::List;
    pending.clear();
    return;
  }
  if (!yes.update_vibe(g, ui::TouchCheckHalf(g, w2 + 130, h2 + 165, 240, 86))) return;
  ui::PlaySound(g.ps, "snd_confirm");
  std::string why;
  // Through the game's own store, so that nothing of the game in memory is written over the new save.
  if (g.ps.savefile && g.ps.savefile->install("usersave", pending, &why)) {
    g.restart_requested = true;
    return;
  }
  page = Page::List;
  pending.clear();
  message = "str_install_failed";
}

void PopupSaveData::draw_gui(core::Game& g, platform::Canvas& c) {
  const double w2 = g.screen_w / 2, h2 = g.screen_h / 2;
  c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.8);
  draw_list(g, c, w2, h2);
  // The question stands over the list it came from.
  if (page != Page::List) {
    c.rect(kL, 0, 0, g.screen_w, g.screen_h, platform::kBlack, 0.6);
    draw_confirm(g, c, w2, h2);
  }
}

void PopupSaveData::draw_list(core::Game& g, platform::Canvas& c, double w2, double h2) {
  ui::draw_sprite(c, kL, g.sprite("spr_pop_box"), w2, h2, size);
  ui::draw_text(g, c, kL, manifests::font::bold_font_32, w2, h2 - 320, texts.str_save_data, kPaleViolet, 1,
                platform::HAlign::Center, 1.1 * size);
  wrapped(g, c, w2, h2 - 248, 520, texts.str_transfer_hint, platform::Color(200, 200, 225));
  draw_button(g, c, "spr_pop_btn_blue", w2 - 130, h2 - 160, texts.str_copy_save, copy);
  draw_button(g, c, "spr_pop_btn_green", w2 + 130, h2 - 160, texts.str_paste_save, paste);
  if (!message.empty())
    ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2, h2 - 92, text_of(message),
                  message == "str_copied" ? kNote : kWarn);
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, h2 - 30, texts.str_backups, kPaleViolet);
  if (backups.empty()) {
    ui::draw_text(g, c, kL, manifests::font::light_font_20, w2, h2 + kRowTop, texts.str_no_backups,
                  platform::Color(200, 200, 225));
  }
  for (std::size_t i = 0; i < backups.size(); ++i) {
    const core::SaveBackup& b = backups[i];
    const double row_y = h2 + kRowTop + kRowGap * static_cast<double>(i);
    c.rect(kL, w2 - 265, row_y - 40, w2 + 265, row_y + 40, platform::Color(20, 16, 44), 0.6);
    if (b.summary.loads) {
      ui::draw_number(c, kL, manifests::font::bold_font_24, w2 - 245, row_y - 14,
                      combat::floor_label(g, b.summary.world, b.summary.stage), platform::kWhite, 1,
                      platform::HAlign::Left);
      // The moment's words take the language's face (the 16-unit face has none for Japanese): the 20-unit
      // face drawn at 16.
      ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2 - 245, row_y + 18,
                    backup_time_text(g, texts, b.summary.last_login), platform::Color(190, 190, 215), 1,
                    platform::HAlign::Left, 0.8);
      draw_button(g, c, "spr_pop_btn_dark", w2 + 175, row_y, texts.str_restore, restore[i], 0.7);
    } else {
      ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2 - 245, row_y, texts.str_backup_damaged, kWarn,
                    1, platform::HAlign::Left);
    }
  }
  const std::string key = warning(g);
  if (!key.empty()) wrapped(g, c, w2, h2 + 300, 520, text_of(key), kWarn);
  ui::draw_sprite(c, kL, g.sprite("spr_pop_close"), w2, h2 + 450, close.press_scale(0.92));
}

void PopupSaveData::draw_confirm(core::Game& g, platform::Canvas& c, double w2, double h2) {
  ui::draw_sprite(c, kL, g.sprite("spr_pop_notice"), w2, h2);
  ui::draw_text(g, c, kL, manifests::font::bold_font_24, w2, h2 - 208, texts.str_save_data, kPaleViolet);
  const std::string& question =
      page == Page::ConfirmPaste ? texts.str_confirm_paste : texts.str_confirm_restore;
  wrapped(g, c, w2, h2 - 135, 500, question);
  const core::SaveSummary& s = pending_summary;
  ui::draw_number(c, kL, manifests::font::bold_font_32, w2, h2 - 62,
                  combat::floor_label(g, s.world, s.stage));
  // The gems beside their icon, the pair centred.
  const std::string gems = std::to_string(core::to_whole<long long>(s.gem));
  const double half = (44 + c.text_width(manifests::font::medium_font_20, gems)) / 2;
  ui::draw_sprite(c, kL, g.sprite("spr_ui_gem"), w2 - half + 17, h2 - 10, 0.6);
  ui::draw_number(c, kL, manifests::font::medium_font_20, w2 - half + 44, h2 - 10, gems,
                  platform::Color(140, 240, 255), 1, platform::HAlign::Left);
  ui::draw_text(g, c, kL, manifests::font::medium_font_20, w2, h2 + 30,
                backup_time_text(g, texts, s.last_login), platform::Color(190, 190, 215), 1,
                platform::HAlign::Center, 0.8);
  wrapped(g, c, w2, h2 + 82, 500, texts.str_current_kept, platform::Color(200, 200, 225));
  draw_button(g, c, "spr_pop_btn_red", w2 - 130, h2 + 165, texts.str_no, no);
  draw_button(g, c, "spr_pop_btn_green", w2 + 130, h2 + 165, texts.str_yes, yes);
}

}  // namespace screens
