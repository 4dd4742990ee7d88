#ifndef FAILING_STUDENTS_CLASS_INPUT_BUF_H
#define FAILING_STUDENTS_CLASS_INPUT_BUF_H

#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

#include "word_excerpt.h"

// Standard input as the class reader reads it, through a read-only buffer
// over the source. A refill takes what one read of the source gives, and
// once the source has reported its end it is not asked again; a UTF-8
// byte-order mark at the very start is left out. Besides, it tells where in
// the input reading stands: the line, and the word and line around the next
// character.
class Class_input_buf : public std::streambuf {
 public:
  explicit Class_input_buf(std::streambuf* source);
  // A copy would hand out the original's bytes.
  Class_input_buf(const Class_input_buf&) = delete;
  Class_input_buf& operator=(const Class_input_buf&) = delete;

  // Line, counted from 1, of the next character to be read.
  std::uintmax_t line_of_next();

  // Line of the last non-whitespace character consumed so far; 0 if there is
  // none. At the end of the input this is where the last word stood.
  std::uintmax_t line_of_last_word();

  // Whether the character before the next one belongs to a word, so that
  // the next one goes on with it.
  bool continues_word() const;

  // Whether a non-whitespace character stands before the next one on its
  // line, lines ending at line feeds.
  bool follows_word_on_line() const;

  // The part of the word before the next character, and where in the input
  // (after any byte-order mark) that word begins.
  struct Word_start {
    std::uintmax_t offset;
    Word_excerpt before_next;
  };
  Word_start word_start() const;

  // Starts keeping the rest of the word from the next character on.
  void keep_rest_of_word();

  // The rest of the word since keep_rest_of_word. Reads on to the word's end
  // where reading has not got there yet, and never further; so it is asked
  // once reading is past the word or done.
  Word_excerpt take_rest_of_word();

  // Why reading the source failed; empty while it has not.
  const std::string& read_error() const { return read_error_; }

 protected:
  int_type underflow() override;

 private:
  // Line of the character at p, in the block being handed out.
  std::uintmax_t line_at(const char* p);
  // One read of the source into the buffer at offset from; the number of
  // bytes it gave, 0 at the end of the input or on a failed read.
  std::size_t read_source(std::size_t from);
  // Leaves out a byte-order mark at the start of the first block; returns
  // the number of bytes in the block.
  std::size_t skip_byte_order_mark(std::size_t size);
  // Keeps what the block being replaced says of lines and of the word and
  // the line that go on into the next.
  void carry_over_block_end();
  // Follows the kept rest of the word up to p, in the current block.
  void follow_rest(const char* p);

  std::streambuf* source_;
  std::vector<char> buffer_;

  // The line count: counted_line_ is the line of the character at
  // counted_up_to_, in the current block.
  const char* counted_up_to_;
  std::uintmax_t counted_line_ = 1;
  // Line of the last word in the blocks before the current one.
  std::uintmax_t last_word_line_ = 0;

  // Offset in the input of the current block's first byte.
  std::uintmax_t block_offset_ = 0;
  // The word that the current block's first byte goes on with, if any: where
  // it began and what came of it in the blocks before.
  std::uintmax_t open_word_offset_ = 0;
  Word_excerpt open_word_;
  // Whether the line that the block's first byte is on has a word before it.
  bool open_line_has_word_ = false;

  bool keeping_rest_ = false;
  bool rest_ended_ = false;
  // Offset up to which the rest of the word has been followed.
  std::uintmax_t rest_followed_to_ = 0;
  Word_excerpt rest_;

  bool looked_for_byte_order_mark_ = false;
  bool source_ended_ = false;
  std::string read_error_;
};

#endif  // FAILING_STUDENTS_CLASS_INPUT_BUF_H
