#include "input/input_source.h"

#include <algorithm>
#include <ios>

namespace failing_students {

namespace {

constexpr std::size_t block_size = std::size_t{1} << 16;

}  // namespace

Input_source::Input_source(std::streambuf* source)
    : source_(source), buffer_(block_size) {}

std::string_view Input_source::next_block() {
  if (ended_) return {};
  try {
    // The first look fills the source's own buffer with one read; taking no
    // more than that keeps the source from reading again, so that a typed
    // line is answered without waiting for the next. A source without a
    // buffer of its own says 0 is ready, yet has one byte at least.
    if (std::streambuf::traits_type::eq_int_type(
            source_->sgetc(), std::streambuf::traits_type::eof())) {
      ended_ = true;
      return {};
    }
    const auto ready = std::clamp<std::streamsize>(
        source_->in_avail(), 1, static_cast<std::streamsize>(buffer_.size()));
    const auto got = source_->sgetn(buffer_.data(), ready);
    return {buffer_.data(), static_cast<std::size_t>(got)};
  } catch (const std::ios_base::failure& e) {
    // A file stream reports a failed read (standard input being a directory,
    // say) this way; treating it as the end of the input would pass a
    // truncated class off as a whole one.
    read_error_ = e.code().message();
    if (read_error_.empty()) read_error_ = "read error";
    ended_ = true;
    return {};
  }
}

}  // namespace failing_students
