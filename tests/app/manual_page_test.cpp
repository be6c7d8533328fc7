// The manual page: text that could read as a request is escaped, and every flag of --help has its entry.
#include "app/manual_page.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"

namespace {

TEST(ManualPage, EscapesWhatRoffWouldReadAsMarkup) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"--save-dir", "\\-\\-save\\-dir"},        {".hidden request", "\\&.hidden request"},
      {"'quoted request", "\\&'quoted request"}, {"a\\fBbold", "a\\efBbold"},
      {"first\n.second", "first\n\\&.second"},   {"plain words, 1080x2340", "plain words, 1080x2340"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::roff_escape(c.text), c.want) << c.text;
}

TEST(ManualPage, EveryLineIsTextOrARequestThePageMeans) {
  // Facts that start like requests must stay text.
  const std::string page = app::manual_page({"2.1.1", "2026-12-24", ".local/share/shadowroll"});
  const std::set<std::string> requests = {".TH", ".SH", ".PP", ".TP", ".B",
                                          ".RS", ".RE", ".nf", ".fi", ".nh"};
  std::istringstream in(page);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
    EXPECT_EQ(requests.count(line.substr(0, line.find(' '))), 1u) << "line " << lines << ": " << line;
  }
  EXPECT_GT(lines, 50);
}

TEST(ManualPage, ListsEveryFlagWithItsHelp) {
  const std::string page = app::manual_page({"2.1.1", "2026-12-24", "/usr/share/shadowroll"});
  for (const app::Flag& f : app::flags()) {
    std::string tag = "\\fB" + app::roff_escape(f.name) + "\\fR";
    if (*f.value != '\0') tag += " \\fI" + app::roff_escape(f.value) + "\\fR";
    EXPECT_NE(page.find(".TP\n" + tag + "\n" + app::roff_escape(f.help) + "\n"), std::string::npos) << f.name;
    EXPECT_NE(page.find("[" + tag + "]\n"), std::string::npos) << f.name << " in the synopsis";
  }
  EXPECT_EQ(page.rfind(".TH SHADOWROLL 6 \"2026-12-24\" \"Shadowroll 2.1.1\"", 0), 0u);
}

}  // namespace
