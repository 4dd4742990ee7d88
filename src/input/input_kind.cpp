#include "input/input_kind.h"

#include <algorithm>
#include <string_view>

namespace failing_students {

namespace {

constexpr std::string_view zip_local_header = "PK\x03\x04";
constexpr std::string_view zip_empty_archive = "PK\x05\x06";
constexpr std::string_view ole2_signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

constexpr std::size_t block_size = std::size_t{1} << 16;

}  // namespace

Input_kind identify_input(std::streambuf& source, std::string& taken,
                          bool& ended) {
  using traits = std::streambuf::traits_type;
  taken.clear();
  ended = false;
  const auto first = source.sgetc();
  if (traits::eq_int_type(first, traits::eof())) {
    ended = true;
    return Input_kind::text;
  }
  // Most text begins with neither signature's first byte, and goes on
  // untouched.
  const char c = traits::to_char_type(first);
  if (c != zip_local_header[0] && c != ole2_signature[0])
    return Input_kind::text;
  const auto begins = [&](std::string_view signature) {
    return signature.substr(0, taken.size()) == taken;
  };
  for (;;) {
    // A byte is looked at before it is taken, and the next one asked for
    // only while the bytes so far may begin an archive.
    const auto next = source.sgetc();
    if (traits::eq_int_type(next, traits::eof())) {
      ended = true;
      return Input_kind::text;
    }
    taken += traits::to_char_type(next);
    source.sbumpc();
    if (taken == zip_local_header || taken == zip_empty_archive)
      return Input_kind::zip_archive;
    if (taken == ole2_signature) return Input_kind::ole2_file;
    if (!begins(zip_local_header) && !begins(zip_empty_archive) &&
        !begins(ole2_signature))
      return Input_kind::text;
  }
}

Replay_buffer::Replay_buffer(std::string taken, std::streambuf& source,
                             bool ended)
    : taken_(std::move(taken)),
      source_(source),
      ended_(ended),
      buffer_(block_size) {
  setg(taken_.data(), taken_.data(), taken_.data() + taken_.size());
}

Replay_buffer::int_type Replay_buffer::underflow() {
  // One read of the source's at a time, as the readers above ask: the bytes
  // it has ready, or one at least.
  if (ended_ || traits_type::eq_int_type(source_.sgetc(), traits_type::eof())) {
    ended_ = true;
    return traits_type::eof();
  }
  const auto ready = std::clamp<std::streamsize>(
      source_.in_avail(), 1, static_cast<std::streamsize>(buffer_.size()));
  const auto got = source_.sgetn(buffer_.data(), ready);
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return got > 0 ? traits_type::to_int_type(buffer_[0]) : traits_type::eof();
}

std::streamsize Replay_buffer::showmanyc() {
  return ended_ ? -1 : source_.in_avail();
}

}  // namespace failing_students
