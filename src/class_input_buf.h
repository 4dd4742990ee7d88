#ifndef FAILING_STUDENTS_LINE_TRACKING_BUF_H
#define FAILING_STUDENTS_LINE_TRACKING_BUF_H

#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

// A read-only stream buffer over another (standard input's) that can tell on
// which line of the input reading stands, so that a diagnostic can point a
// teacher at the typo in a long class file. It also reads the way a filter
// must:
//  - a refill takes what one read of the source gives, so nothing waits for
//    input that the reader will not use;
//  - once the source has reported its end it is not asked again, so one
//    Ctrl-D ends typed input;
//  - a UTF-8 byte-order mark at the very start, as many editors and
//    spreadsheets write, is not handed out as part of the first name.
class Line_tracking_buf : public std::streambuf {
 public:
  explicit Line_tracking_buf(std::streambuf* source);

  // Line, counted from 1, of the next character to be read. Counting goes on
  // from where the last call left it, so that asking once a record costs one
  // pass over the input in all.
  std::uintmax_t line_of_next();

  // Line of the last non-whitespace character consumed so far; 0 if there is
  // none. At the end of the input this is where the last word stood.
  std::uintmax_t line_of_last_word();

  // Why reading the source failed; empty while it has not.
  const std::string& read_error() const { return read_error_; }

 protected:
  int_type underflow() override;

 private:
  // Line of the character at p, in the block being handed out.
  std::uintmax_t line_at(const char* p);
  // One read of the source into the buffer from offset from on; the number
  // of bytes it gave, 0 at the end of the input or on a failed read.
  std::size_t fill(std::size_t from);
  // Leaves out a byte-order mark at the start of the first block; returns
  // the number of bytes in the block.
  std::size_t skip_byte_order_mark(std::size_t got);

  std::streambuf* source_;
  std::vector<char> buffer_;
  // The line count stands at counted_ in the current block.
  const char* counted_;
  std::uintmax_t line_ = 1;
  // Of the blocks already handed out and replaced.
  std::uintmax_t last_word_line_ = 0;
  bool started_ = false;
  bool at_end_ = false;
  std::string read_error_;
};

#endif  // FAILING_STUDENTS_LINE_TRACKING_BUF_H
