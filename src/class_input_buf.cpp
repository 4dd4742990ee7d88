#include "line_tracking_buf.h"

#include <algorithm>
#include <cstring>
#include <ios>
#include <string_view>

namespace {

constexpr std::size_t block_size = std::size_t{1} << 16;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Whitespace as the classic locale has it, which is what separates words.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The last non-whitespace character in [begin, end), or nullptr.
const char* last_non_space(const char* begin, const char* end) {
  const auto rbegin = std::make_reverse_iterator(end);
  const auto rend = std::make_reverse_iterator(begin);
  const auto last = std::find_if_not(rbegin, rend, is_space);
  return last == rend ? nullptr : &*last;
}

}  // namespace

Line_tracking_buf::Line_tracking_buf(std::streambuf* source)
    : source_(source), buffer_(block_size), counted_(buffer_.data()) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

std::uintmax_t Line_tracking_buf::line_at(const char* p) {
  // Asked for the last word after the next character, the count goes back.
  if (p >= counted_)
    line_ += static_cast<std::uintmax_t>(std::count(counted_, p, '\n'));
  else
    line_ -= static_cast<std::uintmax_t>(std::count(p, counted_, '\n'));
  counted_ = p;
  return line_;
}

std::uintmax_t Line_tracking_buf::line_of_next() { return line_at(gptr()); }

std::uintmax_t Line_tracking_buf::line_of_last_word() {
  const char* last = last_non_space(eback(), gptr());
  return last != nullptr ? line_at(last) : last_word_line_;
}

std::size_t Line_tracking_buf::fill(std::size_t from) {
  if (at_end_) return 0;
  try {
    // The first look fills the source's own buffer with one read; taking no
    // more than that keeps the source from reading again.
    if (traits_type::eq_int_type(source_->sgetc(), traits_type::eof())) {
      at_end_ = true;
      return 0;
    }
    const auto room = static_cast<std::streamsize>(buffer_.size() - from);
    const auto ready =
        std::clamp<std::streamsize>(source_->in_avail(), 1, room);
    return static_cast<std::size_t>(
        source_->sgetn(buffer_.data() + from, ready));
  } catch (const std::ios_base::failure& e) {
    // A file stream reports a failed read (standard input being a directory,
    // say) this way; treating it as the end of the input would pass a
    // truncated class off as a whole one.
    read_error_ = e.code().message();
    if (read_error_.empty()) read_error_ = "read error";
    at_end_ = true;
    return 0;
  }
}

std::size_t Line_tracking_buf::skip_byte_order_mark(std::size_t got) {
  // The mark may come in more than one read, as anything on a pipe may.
  while (got < byte_order_mark.size() && !at_end_ &&
         byte_order_mark.starts_with(std::string_view(buffer_.data(), got)))
    got += fill(got);
  if (!std::string_view(buffer_.data(), got).starts_with(byte_order_mark))
    return got;
  got -= byte_order_mark.size();
  std::memmove(buffer_.data(), buffer_.data() + byte_order_mark.size(), got);
  // A read that gave the mark alone is not the end of the input.
  return got != 0 ? got : fill(0);
}

Line_tracking_buf::int_type Line_tracking_buf::underflow() {
  // The block is about to be replaced: keep what it says about lines.
  if (const char* last = last_non_space(eback(), egptr()); last != nullptr)
    last_word_line_ = line_at(last);
  line_at(egptr());
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  counted_ = buffer_.data();

  std::size_t got = fill(0);
  if (!started_) {
    started_ = true;
    got = skip_byte_order_mark(got);
  }
  if (got == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
