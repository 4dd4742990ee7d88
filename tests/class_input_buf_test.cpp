#include "class_input_buf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>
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

TEST(ClassInputBuf, KnowsTheLineOfEveryWordAcrossBlocks) {
  std::string input;
  const auto words = make_words(input);
  // Trailing whitespace longer than a block must not move the last word.
  input.append(200000, '\n');
  std::istringstream source(input);
  Class_input_buf buf(source.rdbuf());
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

TEST(ClassInputBuf, AnswersForAnEarlierWordAfterALaterPlace) {
  std::istringstream source("Ann\n\n Bob\n");
  Class_input_buf buf(source.rdbuf());
  std::istream is(&buf);
  std::string word;
  ASSERT_TRUE(is >> word >> std::ws);
  EXPECT_EQ(buf.line_of_next(), 3U);
  EXPECT_EQ(buf.line_of_last_word(), 1U);
  EXPECT_EQ(buf.line_of_next(), 3U);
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

TEST(ClassInputBuf, ReportsAFailedReadInsteadOfAnEnd) {
  Failing_buf source;
  Class_input_buf buf(&source);
  std::istream is(&buf);
  std::string word;
  EXPECT_FALSE(is >> word);
  EXPECT_EQ(buf.read_error(),
            std::make_error_code(std::errc::is_a_directory).message());
}

TEST(ClassInputBuf, ReadsOnceARefillAndNeverPastTheEnd) {
  // What one read gives is handed out before the source is read again, and
  // after the end (Ctrl-D at a terminal) the source is not asked again, so
  // what is typed after it stays unread.
  Scripted_source source({"Ann 1 2", "", "Bob 3 4"});
  Class_input_buf buf(&source);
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

TEST(ClassInputBuf, SkipsOneByteOrderMarkAtTheStartOnly) {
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
    Class_input_buf buf(&source);
    const std::string text{std::istreambuf_iterator<char>(&buf), {}};
    EXPECT_EQ(text, c.text);
  }
}

TEST(ClassInputBuf, CountsLinesAfterAByteOrderMarkFromOne) {
  Scripted_source source({"\xEF\xBB\xBF\nAnn\n"});
  Class_input_buf buf(&source);
  std::istream is(&buf);
  std::string word;
  ASSERT_TRUE(is >> word);
  EXPECT_EQ(word, "Ann");
  EXPECT_EQ(buf.line_of_last_word(), 2U);
}

// A copy would hand out the bytes of the original's buffer.
static_assert(!std::is_copy_constructible_v<Class_input_buf>);
static_assert(!std::is_copy_assignable_v<Class_input_buf>);

// A source without a buffer of its own, as standard input is while it is
// kept in step with C stdio: it hands out one byte at a time and never
// says that more is ready.
class Unbuffered_source : public std::streambuf {
 public:
  explicit Unbuffered_source(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    return next_ < text_.size() ? traits_type::to_int_type(text_[next_])
                                : traits_type::eof();
  }
  int_type uflow() override {
    const int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++next_;
    return c;
  }
  std::streamsize showmanyc() override { return 0; }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

TEST(ClassInputBuf, ReadsASourceThatNeverSaysMoreIsReady) {
  const std::string text = "Ann 1 2 3\nBob 4 5 6\n";
  Unbuffered_source source(text);
  Class_input_buf buf(&source);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(&buf), {}), text);
}

TEST(ClassInputBuf, TellsWhetherAWordStandsBeforeOnTheLine) {
  // Each piece is one read, so one block: the line's earlier words may be in
  // a block already replaced.
  Scripted_source source({"Ann 1\n", " Bo", "b 2 ", "\t Cy 3\n", " \v Di"});
  Class_input_buf buf(&source);
  std::istream is(&buf);
  struct Step {
    const char* word;
    bool follows_word_on_line;
    bool continues_word;
  };
  for (const Step& step : {Step{"Ann", false, false}, Step{"1", true, false},
                           Step{"Bob", false, false}, Step{"2", true, false},
                           Step{"Cy", true, false}, Step{"3", true, false},
                           Step{"Di", false, false}}) {
    SCOPED_TRACE(step.word);
    is >> std::ws;
    EXPECT_EQ(buf.follows_word_on_line(), step.follows_word_on_line);
    EXPECT_EQ(buf.continues_word(), step.continues_word);
    std::string word;
    ASSERT_TRUE(is >> word);
    EXPECT_EQ(word, step.word);
  }
}

TEST(ClassInputBuf, KnowsAWordGoesOnFromTheBlockBefore) {
  Scripted_source source({"Ann 12", ",5 x"});
  Class_input_buf buf(&source);
  std::istream is(&buf);
  std::string name;
  double grade = 0;
  ASSERT_TRUE(is >> name >> grade);
  // The grade ended with the first block; the next begins with its rest.
  ASSERT_EQ(is.peek(), ',');
  EXPECT_TRUE(buf.continues_word());
  const Class_input_buf::Word_start start = buf.word_start();
  EXPECT_EQ(start.offset, 4U);
  EXPECT_EQ(start.before_next.head, "12");
}

TEST(ClassInputBuf, KeepsTheStartAndTheRestOfAWordOverManyBlocks) {
  // A grade of 150,002 characters, glued to a rest of 150,002, behind more
  // than a block of other words: what is kept of each is its first bytes and
  // its length.
  std::string filler;
  while (filler.size() < 100000) filler += "x\n";
  const std::string number = "0." + std::string(150000, '0');
  const std::string rest = ",5" + std::string(150000, 'r');
  std::istringstream source(filler + number + rest + " after");
  Class_input_buf buf(source.rdbuf());
  std::istream is(&buf);
  std::string word;
  for (std::size_t i = 0; i < filler.size() / 2; ++i) ASSERT_TRUE(is >> word);
  double grade = 1;
  ASSERT_TRUE(is >> grade);
  EXPECT_EQ(grade, 0);

  EXPECT_TRUE(buf.continues_word());
  const Class_input_buf::Word_start start = buf.word_start();
  EXPECT_EQ(start.offset, filler.size());
  EXPECT_EQ(start.before_next.size, number.size());
  EXPECT_EQ(start.before_next.head, number.substr(0, Word_excerpt::kept));

  buf.keep_rest_of_word();
  ASSERT_TRUE(is >> word);
  EXPECT_EQ(word, rest);
  ASSERT_TRUE(is >> word);
  EXPECT_EQ(word, "after");
  const Word_excerpt kept = buf.take_rest_of_word();
  EXPECT_EQ(kept.size, rest.size());
  EXPECT_EQ(kept.head, rest.substr(0, Word_excerpt::kept));
}

TEST(ClassInputBuf, ReadsOnToTheEndOfTheKeptWordAndNoFurther) {
  // Reading stopped inside the word; the rest arrives in later reads, and
  // what comes after the word's end must stay unread.
  Scripted_source source({"Ann 5x", "y", "z more", "never read"});
  Class_input_buf buf(&source);
  std::istream is(&buf);
  std::string name;
  double grade = 0;
  ASSERT_TRUE(is >> name >> grade);
  EXPECT_EQ(source.reads(), 1);
  buf.keep_rest_of_word();
  const Word_excerpt rest = buf.take_rest_of_word();
  EXPECT_EQ(rest.head, "xyz");
  EXPECT_EQ(rest.size, 3U);
  EXPECT_EQ(source.reads(), 3);
}

}  // namespace
