#ifndef FAILING_STUDENTS_WORD_READER_H
#define FAILING_STUDENTS_WORD_READER_H

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

#include "input/input_source.h"

namespace failing_students {

// A word of the input, as the reader met it.
struct Word {
  std::string_view text;  // valid until the word reader moves on
  std::uintmax_t offset;  // of its first byte in the input
  std::uintmax_t line;    // counted from 1, lines ending at LF, CR LF or CR
  bool first_on_line;     // no word stands before it on its line
  bool rest_of_split;     // what was left of a word that a grade was read from
  bool cut_short;         // by a failed read: more of it may have followed
  bool beyond_bound;      // longer than longest_word: text holds its start
};

// The longest word read: a name or a grade is never longer, and a word
// without end (a file of one line of letters) would take memory without end.
inline constexpr std::size_t longest_word = std::size_t{1} << 20;

// The input as words separated by whitespace. A UTF-8 byte-order mark at the
// start of a line is not part of any word.
class Word_reader {
 public:
  explicit Word_reader(std::streambuf* source);

  // The next word, read if it has not been yet, or nullptr at the end of
  // the input or where a read failed before it. The reader stands at it
  // until consume is called; at a word beyond the bound, for good.
  const Word* peek();

  // Moves past the first n bytes of the word that peek gave; what is left
  // of it is the next word.
  void consume(std::size_t n);

  // Whether a tab has been met on the input's first line.
  bool tab_on_line_one() const { return tab_on_line_one_; }

  // Line of the last word met so far; 0 if there is none.
  std::uintmax_t last_word_line() const { return last_word_line_; }

  // Why the input could not be read to its end; empty if it could.
  const std::string& read_error() const { return source_.read_error(); }

 private:
  // Reads the next word into word_; false at the end of the input.
  bool read_word();
  // Moves past whitespace, counting line ends; false at the end of the
  // input.
  bool skip_separators();
  bool refill();

  Input_source source_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  // Offset in the input of the byte at next_.
  std::uintmax_t offset_ = 0;
  std::uintmax_t line_ = 1;
  // The last separator was a CR: a LF right after it ends the same line.
  bool after_cr_ = false;
  // Offset of the first byte of the line being read.
  std::uintmax_t line_start_ = 0;
  bool line_has_word_ = false;
  bool tab_on_line_one_ = false;
  std::uintmax_t last_word_line_ = 0;

  // The bytes of the current word; word_.text is a part of them.
  std::string text_;
  Word word_{};
  bool has_word_ = false;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORD_READER_H
