#include "line_tracking_buf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <istream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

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
    if (i % 7 == 0) input += "\t\r ";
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

}  // namespace
