// Writing the manual page: the flag table of the command line plus the game's files, in man(7) markup.
#include "app/manual_page.h"

#include <vector>

#include "app/command_line.h"

namespace app {

std::string roff_escape(std::string_view text) {
  std::string out;
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out += "\\&";
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\n') {
      // A new line of running text may not start a request either.
      out += '\n';
      out += "\\&";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Everything is built by appending: GCC 12 misreads chains of string concatenation in optimised builds
// (-Wrestrict).
template <typename... Parts>
std::string cat(const Parts&... parts) {
  std::string out;
  (out.append(parts), ...);
  return out;
}

std::string bold(std::string_view s) {
  return cat("\\fB", roff_escape(s), "\\fR");
}
std::string italic(std::string_view s) {
  return cat("\\fI", roff_escape(s), "\\fR");
}

std::string flag_with_value(const Flag& f) {
  return *f.value == '\0' ? bold(f.name) : cat(bold(f.name), " ", italic(f.value));
}

struct Page {
  std::string text;
  void section(std::string_view title) { text.append(cat(".SH \"", title, "\"\n")); }
  void para(std::string_view body) { text.append(cat(".PP\n", roff_escape(body), "\n")); }
  // `tag` is already marked up.
  void item(std::string_view tag, std::string_view body) {
    text.append(cat(".TP\n", tag, "\n", roff_escape(body), "\n"));
  }
  void example(std::string_view command) {
    text.append(cat(".PP\n.RS\n.nf\n", roff_escape(command), "\n.fi\n.RE\n"));
  }
};

}  // namespace

std::string manual_page(const ManualFacts& facts) {
  Page p;
  p.text =
      cat(".TH SHADOWROLL 6 \"", facts.date, "\" \"Shadowroll ", roff_escape(facts.version), "\" \"Games\"\n",
          ".nh\n");  // paths and flags read better unbroken
  p.section("NAME");
  p.text += "shadowroll \\- portrait, one\\-finger idle battler played with dice\n";

  p.section("SYNOPSIS");
  p.text += ".B shadowroll\n";
  for (const Flag& f : flags()) p.text.append(cat("[", flag_with_value(f), "]\n"));

  p.section("DESCRIPTION");
  p.para(
      "Shadowroll is a portrait, one-finger idle battler. The Shadow climbs a tower floor by floor and "
      "fights "
      "the enemies in its way on its own. Below the field, eight pools roll dice on cool-downs; drag them "
      "into "
      "the five slots, where they read as a poker hand (jokers wild, golden dice double), and the attack "
      "launches that many homing shots.");
  p.para(
      "Without options the game opens a portrait window. Click or touch to play; Escape or Backspace is the "
      "back key. The texts follow the desktop's language (English, Korean or Japanese) until one is chosen "
      "in "
      "the options.");
  p.para(
      "With --headless the same game runs without a window, sound card or display, deterministic from its "
      "seed, clock and input script, for tests, replays, screenshots and benchmarks.");

  p.section("OPTIONS");
  for (const Flag& f : flags()) p.item(flag_with_value(f), f.help);

  p.section("INPUT SCRIPTS");
  p.para(
      "An input script has one event per line, FRAME EVENT [X Y], where EVENT is down, move, up, back, pause "
      "or "
      "resume, X and Y are in screen-layer units (about 694 by 1503 on a 1080 by 2340 display) and # starts "
      "a "
      "comment. Frames are counted from 1.");

  p.section("FILES");
  p.item(italic("$XDG_DATA_HOME/shadowroll/shadowroll/usersavesave.vault"),
         "All progress, written whole on every save through a temporary file renamed over the old one. "
         "XDG_DATA_HOME defaults to ~/.local/share. A file that fails to load is kept beside it as "
         "usersavesave.vault.damaged-YYYYMMDD-HHMMSS and the game starts from a new save. --help prints the "
         "folder this system uses.");
  p.item(italic("$XDG_CACHE_HOME/shadowroll/art"),
         "Art drawn for the screen's size, kept so that the game starts quickly. XDG_CACHE_HOME defaults to "
         "~/.cache. It may be deleted at any time.");
  p.item(italic(facts.data_dir),
         "The game's art, sounds, texts and fonts; a game unpacked elsewhere keeps them in share/shadowroll "
         "beside its bin folder.");

  p.section("ENVIRONMENT");
  p.item(
      cat(bold("XDG_DATA_HOME"), ", ", bold("XDG_CACHE_HOME"), ", ", bold("HOME")),
      "Where the save file and the art cache go, as above. Values that are not absolute paths are ignored.");

  p.section("EXIT STATUS");
  p.para(
      "0 when the game ends normally, 1 when it cannot open its window or write the state dump, and 2 on a "
      "malformed command line, an unreadable input script or a headless run that cannot start.");

  p.section("EXAMPLES");
  p.para("Play in Korean:");
  p.example("shadowroll --locale ko");
  p.para("Replay an input script headless and keep a picture and the end state:");
  p.example(
      "shadowroll --headless --seed 4 --clock 2026-12-23T10:00:00 --input taps.txt \\\n"
      "    --frames 400 --screenshot 300:shot.png --dump-state end.json");
  return p.text;
}

}  // namespace app
