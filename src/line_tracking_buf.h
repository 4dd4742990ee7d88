#ifndef FAILING_STUDENTS_LINE_TRACKING_BUF_H
#define FAILING_STUDENTS_LINE_TRACKING_BUF_H

#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

// A read-only stream buffer over another one that can tell on which line of
// the input reading stands, so that a diagnostic can point a teacher at the
// typo in a long class file. Lines are counted a block at a time when the
// block is refilled, so reading costs nothing extra per character.
class Line_tracking_buf : public std::streambuf {
 public:
  explicit Line_tracking_buf(std::streambuf* source);

  // Line, counted from 1, of the next character to be read.
  std::uintmax_t line_of_next() const;

  // Line of the last non-whitespace character consumed so far; 0 if there is
  // none. At the end of the input this is where the last word stood.
  std::uintmax_t line_of_last_word() const;

  // Why reading the source failed; empty while it has not.
  const std::string& read_error() const { return read_error_; }

 protected:
  int_type underflow() override;

 private:
  std::streambuf* source_;
  std::vector<char> buffer_;
  // Counts over the blocks already handed out and replaced.
  std::uintmax_t lines_before_block_ = 0;
  std::uintmax_t last_word_line_ = 0;
  std::string read_error_;
};

#endif  // FAILING_STUDENTS_LINE_TRACKING_BUF_H
