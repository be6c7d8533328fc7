// The string-table reader: quoting, escapes, missing cells and malformed lines that must not cost the rest.
#include "ui/text_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/headless/headless_platform.h"

namespace {

const std::string kHeader = "keys,en,ko,ja\n";

struct QuotingCase {
  const char* name;
  std::string csv;  // the whole file
  std::string en, ko, ja;
};

class Quoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(Quoting, ReadsTheCellsOfKey) {
  const auto& c = GetParam();
  ui::TextTables tables;
  platform::headless::CapturingLog log;
  EXPECT_TRUE(tables.load_text("t", c.csv, &log));
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_EQ(tables.get("t", "key", "en"), c.en);
  EXPECT_EQ(tables.get("t", "key", "ko"), c.ko);
  EXPECT_EQ(tables.get("t", "key", "ja"), c.ja);
}

INSTANTIATE_TEST_SUITE_P(
    TextTable, Quoting,
    ::testing::Values(
        QuotingCase{"plain", kHeader + "key,DISCARD,버리기,全破棄\n", "DISCARD", "버리기", "全破棄"},
        QuotingCase{"comma_in_quotes", kHeader + "key,\"5 slots, 2x\",\"5슬롯 공격 시, 2배\",x\n",
                    "5 slots, 2x", "5슬롯 공격 시, 2배", "x"},
        QuotingCase{"doubled_quotes", kHeader + "key,\"say \"\"YES!\"\"\",\"\",\"\"\"\"\n", "say \"YES!\"",
                    "say \"YES!\"", "\""},
        QuotingCase{"escaped_line_break", kHeader + "key,a\\nb,가\\n나,\"あ\\nい\"\n", "a\nb", "가\n나",
                    "あ\nい"},
        QuotingCase{"escaped_backslash", kHeader + "key,a\\\\nb,x,y\n", "a\\nb", "x", "y"},
        QuotingCase{"real_line_break_in_quotes", kHeader + "key,\"a\nb\",x,y\n", "a\nb", "x", "y"},
        QuotingCase{"crlf_and_bom", "\xEF\xBB\xBFkeys,en,ko,ja\r\nkey,A,B,C\r\n", "A", "B", "C"},
        QuotingCase{"no_final_line_break", kHeader + "key,A,B,C", "A", "B", "C"},
        QuotingCase{"columns_by_name", "ja,keys,en,ko\nC,key,A,B\n", "A", "B", "C"},
        QuotingCase{"blank_lines_between", kHeader + "\nother,x,y,z\n\nkey,A,B,C\n\n", "A", "B", "C"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TextTable, MissingCellsFallBackToEnglish) {
  ui::TextTables tables;
  ASSERT_TRUE(tables.load_text("t", kHeader + "short,Hello\njaonly,Hi,,やあ\n", nullptr));
  EXPECT_EQ(tables.get("t", "short", "ko"), "Hello");
  EXPECT_EQ(tables.get("t", "short", "ja"), "Hello");
  EXPECT_EQ(tables.get("t", "jaonly", "ko"), "Hi");
  EXPECT_EQ(tables.get("t", "jaonly", "ja"), "やあ");
  // Other codes read English; unknown keys and tables read empty.
  for (const char* lan : {"en", "fr", "", "KO", "ko_KR"})
    EXPECT_EQ(tables.get("t", "jaonly", lan), "Hi") << lan;
  EXPECT_EQ(tables.get("t", "nothing", "en"), "");
  EXPECT_EQ(tables.get("none", "short", "en"), "");
}

struct MalformedCase {
  const char* name;
  std::string bad_line;
  std::string message;  // part of the report
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

// The bad line sits between two good rows: it is reported with its line number and the good rows survive.
TEST_P(Malformed, IsReportedAndSkipped) {
  const auto& c = GetParam();
  ui::TextTables tables;
  platform::headless::CapturingLog log;
  EXPECT_FALSE(tables.load_text("t", kHeader + "before,A,B,C\n" + c.bad_line + "\nafter,D,E,F\n", &log));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("line 3"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(c.message), std::string::npos) << log.lines[0];
  EXPECT_EQ(tables.get("t", "before", "ko"), "B");
  EXPECT_EQ(tables.get("t", "after", "ja"), "F");
  EXPECT_EQ(tables.get("t", "bad", "en"), "");
}

INSTANTIATE_TEST_SUITE_P(
    TextTable, Malformed,
    ::testing::Values(MalformedCase{"unclosed_quote", "bad,\"never closed,x,y", "never closed"},
                      MalformedCase{"text_after_quote", "bad,\"A\"B,x,y", "closing quote"},
                      MalformedCase{"stray_quote", "bad,A\"B,x,y", "quote inside"},
                      MalformedCase{"unquoted_comma", "bad,Hello, world,x,y", "more cells"},
                      MalformedCase{"no_key", ",A,B,C", "without a key"},
                      MalformedCase{"bad_utf8", "bad,A\xC3,B,C", "UTF-8"},
                      MalformedCase{"overlong_utf8", "bad,\xC0\xAF,B,C", "UTF-8"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TextTable, DuplicateKeyKeepsTheFirstRow) {
  ui::TextTables tables;
  platform::headless::CapturingLog log;
  EXPECT_FALSE(tables.load_text("t", kHeader + "k,first,,\nk,second,,\n", &log));
  EXPECT_EQ(tables.get("t", "k", "en"), "first");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("twice"), std::string::npos);
  ASSERT_NE(tables.table("t"), nullptr);
  EXPECT_EQ(tables.table("t")->keys, std::vector<std::string>{"k"});
}

TEST(TextTable, UnusableFilesLoadNothing) {
  for (const std::string csv : {"", "key,en\n", "a,b,c\nx,y,z\n", "\"keys,en\n"}) {
    ui::TextTables tables;
    platform::headless::CapturingLog log;
    EXPECT_FALSE(tables.load_text("t", csv, &log)) << csv;
    EXPECT_EQ(log.lines.size(), 1u) << csv;
    EXPECT_EQ(tables.table("t"), nullptr) << csv;
  }
}

TEST(TextTable, LoadsEveryCsvOfAFolderAndKeepsGoingPastABadOne) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("shadowroll_texts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "good.csv") << kHeader << "k,Good,좋음,良い\n";
  std::ofstream(dir / "broken.csv") << "not,a,header\n";
  std::ofstream(dir / "notes.txt") << kHeader << "k,Ignored,,\n";

  ui::TextTables tables;
  platform::headless::CapturingLog log;
  EXPECT_FALSE(tables.load(dir.string(), &log));
  EXPECT_EQ(tables.get("good", "k", "ja"), "良い");
  EXPECT_EQ(tables.table("notes"), nullptr);
  EXPECT_EQ(tables.table("broken"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
  std::filesystem::remove_all(dir);

  ui::TextTables none;
  EXPECT_FALSE(none.load((dir / "missing").string(), &log));
  EXPECT_TRUE(none.tables().empty());
}

}  // namespace
