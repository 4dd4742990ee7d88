#ifndef FAILING_STUDENTS_INPUT_SOURCE_H
#define FAILING_STUDENTS_INPUT_SOURCE_H

#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace failing_students {

// The UTF-8 byte-order mark, which both readers skip at the start of a
// line.
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Standard input taken in blocks: each block is what one read of the source
// gives, and once the source has reported its end it is not asked again.
class Input_source {
 public:
  explicit Input_source(std::streambuf* source);
  // A copy would read the same source on its own.
  Input_source(const Input_source&) = delete;
  Input_source& operator=(const Input_source&) = delete;

  // The next block, valid until the next call; empty at the end of the
  // input and after a failed read.
  std::string_view next_block();

  // Why reading the source failed; empty while it has not.
  const std::string& read_error() const { return read_error_; }

 private:
  std::streambuf* source_;
  std::vector<char> buffer_;
  bool ended_ = false;
  std::string read_error_;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_INPUT_SOURCE_H
