#include "class_input_buf.h"

#include <algorithm>
#include <cstring>
#include <ios>
#include <iterator>
#include <optional>
#include <string_view>

#include "Student_info.h"

namespace {

constexpr std::size_t block_size = std::size_t{1} << 16;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::reverse_iterator<const char*> backwards(const char* p) {
  return std::make_reverse_iterator(p);
}

// The last non-whitespace character in [begin, end), or nullptr.
const char* last_non_space(const char* begin, const char* end) {
  const auto last =
      std::find_if_not(backwards(end), backwards(begin), is_separator);
  return last == backwards(begin) ? nullptr : &*last;
}

// Whether the nearest of a line feed and a word before end in [begin, end)
// is a word; none if there is neither.
std::optional<bool> word_after_last_line_end(const char* begin,
                                             const char* end) {
  const auto mark = std::find_if(backwards(end), backwards(begin), [](char c) {
    return c == '\n' || !is_separator(c);
  });
  if (mark == backwards(begin)) return std::nullopt;
  return *mark != '\n';
}

}  // namespace

Class_input_buf::Class_input_buf(std::streambuf* source)
    : source_(source), buffer_(block_size), counted_up_to_(buffer_.data()) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

std::uintmax_t Class_input_buf::line_at(const char* p) {
  // Counting on from the last place asked about costs one pass over the
  // input in all, however often a record asks; asked about a place before
  // it (a record's last word after the next one), the count goes back.
  if (p >= counted_up_to_)
    counted_line_ +=
        static_cast<std::uintmax_t>(std::count(counted_up_to_, p, '\n'));
  else
    counted_line_ -=
        static_cast<std::uintmax_t>(std::count(p, counted_up_to_, '\n'));
  counted_up_to_ = p;
  return counted_line_;
}

std::uintmax_t Class_input_buf::line_of_next() { return line_at(gptr()); }

std::uintmax_t Class_input_buf::line_of_last_word() {
  const char* last = last_non_space(eback(), gptr());
  return last != nullptr ? line_at(last) : last_word_line_;
}

bool Class_input_buf::continues_word() const {
  if (gptr() == eback()) return open_word_.size != 0;
  return !is_separator(gptr()[-1]);
}

bool Class_input_buf::follows_word_on_line() const {
  return word_after_last_line_end(eback(), gptr())
      .value_or(open_line_has_word_);
}

Class_input_buf::Word_start Class_input_buf::word_start() const {
  const auto space =
      std::find_if(backwards(gptr()), backwards(eback()), is_separator);
  if (space == backwards(eback())) {
    Word_excerpt before_next = open_word_;
    extend(
        before_next,
        std::string_view(eback(), static_cast<std::size_t>(gptr() - eback())));
    return {open_word_offset_, before_next};
  }
  const char* start = space.base();
  return {block_offset_ + static_cast<std::uintmax_t>(start - eback()),
          excerpt_of(std::string_view(
              start, static_cast<std::size_t>(gptr() - start)))};
}

void Class_input_buf::keep_rest_of_word() {
  keeping_rest_ = true;
  rest_ended_ = false;
  rest_ = {};
  rest_followed_to_ =
      block_offset_ + static_cast<std::uintmax_t>(gptr() - eback());
}

void Class_input_buf::follow_rest(const char* p) {
  if (!keeping_rest_ || rest_ended_) return;
  const char* from =
      eback() + static_cast<std::ptrdiff_t>(rest_followed_to_ - block_offset_);
  if (from >= p) return;
  const char* end = std::find_if(from, p, is_separator);
  extend(rest_, std::string_view(from, static_cast<std::size_t>(end - from)));
  rest_ended_ = end != p;
  rest_followed_to_ =
      block_offset_ + static_cast<std::uintmax_t>(end - eback());
}

Word_excerpt Class_input_buf::take_rest_of_word() {
  for (;;) {
    follow_rest(egptr());
    if (!keeping_rest_ || rest_ended_) break;
    // All the block has left belongs to the word; reading is done with it.
    setg(eback(), egptr(), egptr());
    if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
  }
  keeping_rest_ = false;
  return std::move(rest_);
}

void Class_input_buf::carry_over_block_end() {
  const char* begin = eback();
  const char* end = egptr();
  if (const char* last = last_non_space(begin, end); last != nullptr)
    last_word_line_ = line_at(last);
  line_at(end);
  follow_rest(end);

  const auto space =
      std::find_if(backwards(end), backwards(begin), is_separator);
  if (space == backwards(begin)) {
    extend(open_word_,
           std::string_view(begin, static_cast<std::size_t>(end - begin)));
  } else {
    const char* start = space.base();
    open_word_offset_ =
        block_offset_ + static_cast<std::uintmax_t>(start - begin);
    open_word_ = excerpt_of(
        std::string_view(start, static_cast<std::size_t>(end - start)));
  }
  open_line_has_word_ =
      word_after_last_line_end(begin, end).value_or(open_line_has_word_);
  block_offset_ += static_cast<std::uintmax_t>(end - begin);
}

std::size_t Class_input_buf::read_source(std::size_t from) {
  if (source_ended_) return 0;
  try {
    // The first look fills the source's own buffer with one read; taking no
    // more than that keeps the source from reading again. A source without
    // a buffer of its own says 0 is ready, yet has one byte at least.
    if (traits_type::eq_int_type(source_->sgetc(), traits_type::eof())) {
      source_ended_ = true;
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
    source_ended_ = true;
    return 0;
  }
}

std::size_t Class_input_buf::skip_byte_order_mark(std::size_t size) {
  // The mark may come in more than one read, as anything on a pipe may.
  while (size < byte_order_mark.size() && !source_ended_ &&
         byte_order_mark.starts_with(std::string_view(buffer_.data(), size)))
    size += read_source(size);
  if (!std::string_view(buffer_.data(), size).starts_with(byte_order_mark))
    return size;
  size -= byte_order_mark.size();
  std::memmove(buffer_.data(), buffer_.data() + byte_order_mark.size(), size);
  // A read that gave the mark alone is not the end of the input.
  return size != 0 ? size : read_source(0);
}

Class_input_buf::int_type Class_input_buf::underflow() {
  carry_over_block_end();
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  counted_up_to_ = buffer_.data();

  std::size_t size = read_source(0);
  if (!looked_for_byte_order_mark_) {
    looked_for_byte_order_mark_ = true;
    size = skip_byte_order_mark(size);
  }
  if (size == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + size);
  return traits_type::to_int_type(*gptr());
}
