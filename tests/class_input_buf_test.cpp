#include "line_tracking_buf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "scripted_source.h"

namespace {

struct Word {
  std::string text;
  std::uintmax_t line;
};

// Words on lines of varied length, with blank lines between them, and long
// enough to span many of the buffer's blocks.
std::vector<Word> make_words(std::string& input) {
  std::vector<Word> words;
  std::uintmax_t line = 1;
  for (int i = 0; i < 40000; ++i) {
    std::string text = "w";
    text += std::to_string(i);
    words.push_back({text, line});
    input += text;
    if (i % 3 == 0) {
      input += ' ';
      continue;
    }
    const int ends = 1 + i % 4;
    input.append(static_cast<std::size_t>(ends), '\n');
    line += static_cast<std::uintmax_t>(ends);
    if (i % 7 == 0) input += "\t\r\v\f ";
  }
  return words;
}

TEST(LineTrackingBuf, KnowsTheLineOfEveryWordAcrossBlocks) {
  std::string input;
  const auto words = make_words(input);
  // Trailing whitespace longer than a block must not move the last word.
  input.append(200000, '\n');
  std::istringstream source(input);
  Line_tracking_buf buf(source.rdbuf());
  std::istream is(&buf);

  EXPECT_EQ(buf.line_of_last_word(), 0U);
  for (const auto& w : words) {
    is >> std::ws;
    ASSERT_EQ(buf.line_of_next(), w.line) << w.text;
    std::string got;
    ASSERT_TRUE(is >> got);
    ASSERT_EQ(got, w.text);
    ASSERT_EQ(buf.line_of_last_word(), w.line) << w.text;
  }
  std::string rest;
  EXPECT_FALSE(is >> rest);
  EXPECT_EQ(buf.line_of_last_word(), words.back().line);
  EXPECT_EQ(buf.line_of_next(), static_cast<std::uintmax_t>(std::count(
                                    input.begin(), input.end(), '\n')) +
                                    1);
  EXPECT_TRUE(buf.read_error().empty());
}

// A source that fails the way a file stream does when the read system call
// fails.
class Failing_buf : public std::streambuf {
 protected:
  int_type underflow() override {
    throw std::ios_base::failure(
        "read failed", std::make_error_code(std::errc::is_a_directory));
  }
};

TEST(LineTrackingBuf, ReportsAFailedReadInsteadOfAnEnd) {
  Failing_buf source;
  Line_tracking_buf buf(&source);
  std::istream is(&buf);
  std::string word;
  EXPECT_FALSE(is >> word);
  EXPECT_EQ(buf.read_error(),
            std::make_error_code(std::errc::is_a_directory).message());
}

TEST(LineTrackingBuf, ReadsOnceARefillAndNeverPastTheEnd) {
  // What one read gives is handed out before the source is read again, and
  // after the end (Ctrl-D at a terminal) the source is not asked again, so
  // what is typed after it stays unread.
  Scripted_source source({"Ann 1 2", "", "Bob 3 4"});
  Line_tracking_buf buf(&source);
  std::istream is(&buf);
  std::string word;
  for (const char* expected : {"Ann", "1"}) {
    ASSERT_TRUE(is >> word);
    EXPECT_EQ(word, expected);
    EXPECT_EQ(source.reads(), 1);
  }
  ASSERT_TRUE(is >> word);
  EXPECT_EQ(word, "2");
  EXPECT_EQ(source.reads(), 2);
  for (int again = 0; again < 3; ++again) {
    is.clear();
    EXPECT_FALSE(is >> word);
  }
  EXPECT_EQ(source.reads(), 2);
}

TEST(LineTrackingBuf, SkipsOneByteOrderMarkAtTheStartOnly) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    const char* label;
    std::vector<std::string> pieces;
    std::string text;
  };
  const Case cases[] = {
      {"at the start", {mark + "Ann 1"}, "Ann 1"},
      {"split over two reads",
       {"\xEF",
        "\xBB\xBF"
        "Ann"},
       "Ann"},
      {"alone in the first read", {mark, "Ann"}, "Ann"},
      {"the whole input", {mark}, ""},
      {"only the first of two", {mark + mark + "Ann"}, mark + "Ann"},
      {"not at the start", {"Ann " + mark}, "Ann " + mark},
      {"not at the start of a later read", {"Ann", mark}, "Ann" + mark},
      {"a mark cut short", {"\xEF\xBB"}, "\xEF\xBB"},
      {"a mark cut short by a letter",
       {"\xEF\xBB"
        "A"},
       "\xEF\xBB"
       "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Scripted_source source(c.pieces);
    Line_tracking_buf buf(&source);
    const std::string text{std::istreambuf_iterator<char>(&buf), {}};
    EXPECT_EQ(text, c.text);
  }
}

TEST(LineTrackingBuf, CountsLinesAfterAByteOrderMarkFromOne) {
  Scripted_source source({"\xEF\xBB\xBF\nAnn\n"});
  Line_tracking_buf buf(&source);
  std::istream is(&buf);
  std::string word;
  ASSERT_TRUE(is >> word);
  EXPECT_EQ(word, "Ann");
  EXPECT_EQ(buf.line_of_last_word(), 2U);
}

}  // namespace
