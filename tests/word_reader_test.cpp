#include "words/word_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_source.h"

using namespace failing_students;

namespace {

// A word as a test states it.
struct Word_seen {
  std::string text;
  std::uintmax_t line;
  bool first_on_line;

  friend bool operator==(const Word_seen&, const Word_seen&) = default;
  friend void PrintTo(const Word_seen& w, std::ostream* os) {
    *os << "'" << w.text << "' line " << w.line
        << (w.first_on_line ? " first" : "");
  }
};

std::vector<Word_seen> words_of(Word_reader& reader) {
  std::vector<Word_seen> words;
  while (const Word* w = reader.peek()) {
    words.push_back({std::string(w->text), w->line, w->first_on_line});
    reader.consume(w->text.size());
  }
  return words;
}

TEST(WordReader, KnowsTheLineOfEveryWordAcrossBlocks) {
  // Words on lines of varied length, with blank lines between them, and
  // long enough to span many blocks.
  std::string input;
  std::vector<Word_seen> expected;
  std::uintmax_t line = 1;
  bool first = true;
  for (int i = 0; i < 40000; ++i) {
    std::string text = "w";
    text += std::to_string(i);
    expected.push_back({text, line, first});
    input += text;
    first = i % 3 != 0;
    if (!first) {
      input += ' ';
      continue;
    }
    const int ends = 1 + i % 4;
    // Lines end at LF, CR LF and lone CRs alike (a lone CR never right
    // before a LF, which would make them one).
    const char* const line_ends[] = {"\n", "\r", "\r\n"};
    for (int e = 0; e < ends; ++e) input += line_ends[(i + e) % 3];
    line += static_cast<std::uintmax_t>(ends);
    // Whitespace that ends no line.
    if (i % 7 == 0) input += "\t\v\f ";
  }
  // Trailing whitespace longer than a block must not move the last word.
  input.append(200000, '\n');
  std::istringstream source(input);
  Word_reader reader(source.rdbuf());
  EXPECT_EQ(reader.last_word_line(), 0U);
  EXPECT_EQ(words_of(reader), expected);
  EXPECT_EQ(reader.last_word_line(), expected.back().line);
  EXPECT_EQ(reader.read_error(), "");
}

TEST(WordReader, ReadsWordsWhateverTheReads) {
  // Each piece is what one read gives: words, lines and line starts go on
  // across them.
  struct Pieces_case {
    const char* label;
    std::vector<std::string> pieces;
    std::vector<Word_seen> words;
  };
  const std::string mark = "\xEF\xBB\xBF";
  const Pieces_case cases[] = {
      {"a word over three reads",
       {"An", "n", "e 1\n"},
       {{"Anne", 1, true}, {"1", 1, false}}},
      {"a read of blanks alone between words on a line",
       {"A 1 1 1", " ", "B 2 2 2"},
       {{"A", 1, true},
        {"1", 1, false},
        {"1", 1, false},
        {"1", 1, false},
        {"B", 1, false},
        {"2", 1, false},
        {"2", 1, false},
        {"2", 1, false}}},
      {"a line end at the end of a read",
       {"A 1\n", " B"},
       {{"A", 1, true}, {"1", 1, false}, {"B", 2, true}}},
      {"a line ends at LF, CR LF or a lone CR",
       {"A\r\n\rB\vC\fD\rE\nF"},
       {{"A", 1, true},
        {"B", 3, true},
        {"C", 3, false},
        {"D", 3, false},
        {"E", 4, true},
        {"F", 5, true}}},
      {"a CR LF over two reads",
       {"A\r", "\nB\r", "\rC"},
       {{"A", 1, true}, {"B", 2, true}, {"C", 4, true}}},
      {"a mark after a lone CR",
       {"A\r" + mark + "B"},
       {{"A", 1, true}, {"B", 2, true}}},
      {"a byte-order mark at the start",
       {mark + "Ann 1"},
       {{"Ann", 1, true}, {"1", 1, false}}},
      {"a mark over two reads",
       {"\xEF",
        "\xBB\xBF"
        "Ann"},
       {{"Ann", 1, true}}},
      {"a mark alone in the first read", {mark, "Ann"}, {{"Ann", 1, true}}},
      {"a mark on a line of its own", {mark + "\nAnn"}, {{"Ann", 2, true}}},
      {"the whole input a mark", {mark}, {}},
      {"only the first of two marks",
       {mark + mark + "Ann"},
       {{mark + "Ann", 1, true}}},
      {"a mark after a blank", {" " + mark + "Ann"}, {{mark + "Ann", 1, true}}},
      {"a mark after the first word",
       {"Ann " + mark},
       {{"Ann", 1, true}, {mark, 1, false}}},
      {"a mark cut short", {"\xEF\xBB"}, {{"\xEF\xBB", 1, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Scripted_source source(c.pieces);
    Word_reader reader(&source);
    EXPECT_EQ(words_of(reader), c.words);
  }
}

TEST(WordReader, HandsOnTheRestOfAWord) {
  Scripted_source source({"Ann\n  12", ",5 x"});
  Word_reader reader(&source);
  reader.consume(reader.peek()->text.size());
  const Word* w = reader.peek();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->text, "12,5");
  EXPECT_EQ(w->offset, 6U);
  EXPECT_FALSE(w->rest_of_split);
  reader.consume(2);
  w = reader.peek();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->text, ",5");
  EXPECT_EQ(w->offset, 8U);
  EXPECT_EQ(w->line, 2U);
  EXPECT_FALSE(w->first_on_line);
  EXPECT_TRUE(w->rest_of_split);
  reader.consume(2);
  w = reader.peek();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->text, "x");
  EXPECT_FALSE(w->rest_of_split);
}

TEST(WordReader, ReadsNoFurtherThanTheWordItStandsAt) {
  // A word is whole at the blank after it: the read after that one is not
  // made until the next word is asked for.
  Scripted_source source({"Ann 5x", "y", "z more", "never read"});
  Word_reader reader(&source);
  reader.consume(reader.peek()->text.size());
  EXPECT_EQ(reader.peek()->text, "5xyz");
  EXPECT_EQ(source.reads(), 3);
}

TEST(WordReader, StopsOnePastTheLongestWordWhateverTheReads) {
  // A word of the longest length is whole; one byte more and it is beyond
  // the bound, read no further than that byte however long it goes on.
  const struct {
    const char* label;
    std::size_t length;
    std::size_t read_size;
    bool beyond;
  } cases[] = {
      {"the longest word, in one read", longest_word, longest_word + 2, false},
      {"the longest word, in reads of 4096", longest_word, 4096, false},
      {"the longest word, in reads of 1000", longest_word, 1000, false},
      {"one byte more, in one read", longest_word + 1, longest_word + 2, true},
      {"one byte more, in reads of 1000", longest_word + 1, 1000, true},
      {"three times as long, in reads of 65536", 3 * longest_word, 65536, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string input = "Ann " + std::string(c.length, 'n') + " 1\n";
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < input.size(); at += c.read_size)
      pieces.push_back(input.substr(at, c.read_size));
    Scripted_source source(pieces);
    Word_reader reader(&source);
    reader.consume(reader.peek()->text.size());
    const Word* w = reader.peek();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->beyond_bound, c.beyond);
    EXPECT_EQ(w->offset, 4U);
    EXPECT_EQ(w->text.size(), c.beyond ? longest_word + 1 : c.length);
    if (c.beyond) {
      // Reads up to the byte past the bound, and none after it.
      EXPECT_EQ(static_cast<std::size_t>(source.reads()),
                (4 + longest_word + 1 + c.read_size - 1) / c.read_size);
      continue;
    }
    reader.consume(w->text.size());
    ASSERT_NE(reader.peek(), nullptr);
    EXPECT_EQ(reader.peek()->text, "1");
  }
}

}  // namespace
