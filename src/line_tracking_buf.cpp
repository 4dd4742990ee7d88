#include "line_tracking_buf.h"

#include <algorithm>
#include <ios>

namespace {

constexpr std::size_t block_size = std::size_t{1} << 16;

// Whitespace as the classic locale has it, which is what separates words.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The line of the last word in [begin, end), given the line that begin is on,
// or 0 when the range holds only whitespace.
std::uintmax_t last_word_line(const char* begin, const char* end,
                              std::uintmax_t first_line) {
  const auto rbegin = std::make_reverse_iterator(end);
  const auto rend = std::make_reverse_iterator(begin);
  const auto last = std::find_if_not(rbegin, rend, is_space);
  if (last == rend) return 0;
  return first_line +
         static_cast<std::uintmax_t>(std::count(begin, last.base(), '\n'));
}

}  // namespace

Line_tracking_buf::Line_tracking_buf(std::streambuf* source)
    : source_(source), buffer_(block_size) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

std::uintmax_t Line_tracking_buf::line_of_next() const {
  return lines_before_block_ + 1 +
         static_cast<std::uintmax_t>(std::count(eback(), gptr(), '\n'));
}

std::uintmax_t Line_tracking_buf::line_of_last_word() const {
  const auto line = last_word_line(eback(), gptr(), lines_before_block_ + 1);
  return line != 0 ? line : last_word_line_;
}

Line_tracking_buf::int_type Line_tracking_buf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());

  // The block is about to be replaced: keep what it says about lines.
  const auto line = last_word_line(eback(), egptr(), lines_before_block_ + 1);
  if (line != 0) last_word_line_ = line;
  lines_before_block_ +=
      static_cast<std::uintmax_t>(std::count(eback(), egptr(), '\n'));
  setg(buffer_.data(), buffer_.data(), buffer_.data());

  if (!read_error_.empty()) return traits_type::eof();
  std::streamsize got = 0;
  try {
    got = source_->sgetn(buffer_.data(),
                         static_cast<std::streamsize>(buffer_.size()));
  } catch (const std::ios_base::failure& e) {
    // A file stream reports a failed read (standard input being a directory,
    // say) this way; treating it as the end of the input would pass a
    // truncated class off as a whole one.
    read_error_ = e.code().message();
    if (read_error_.empty()) read_error_ = "read error";
    return traits_type::eof();
  }
  if (got <= 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
