#include "csv_decoder.h"

#include <iconv.h>

#include <cerrno>

namespace {

iconv_t as_iconv(void* converter) { return static_cast<iconv_t>(converter); }

}  // namespace

Csv_decoder::Csv_decoder(std::streambuf* source) : source_(source) {}

Csv_decoder::~Csv_decoder() {
  if (converter_ != nullptr) iconv_close(as_iconv(converter_));
}

std::string_view Csv_decoder::next_block() {
  for (;;) {
    const std::optional<std::string_view> utf8 = next_utf8();
    if (!utf8) {
      // The start of a mark that the input ended inside is no mark.
      joined_ = std::move(held_);
      held_.clear();
      return joined_;
    }
    const std::string_view block = without_marks(*utf8);
    if (!block.empty()) return block;
  }
}

std::optional<std::string_view> Csv_decoder::next_utf8() {
  if (ended_) return std::nullopt;
  std::string_view raw = source_.next_block();
  if (!started_) {
    started_ = true;
    // The byte-order mark of UTF-16 is two bytes, which one read may not
    // give.
    if (raw.size() == 1) {
      first_.assign(1, raw.front());
      first_ += source_.next_block();
      raw = first_;
    }
    if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
      iconv_t converter = iconv_open("UTF-8", "UTF-16");
      // iconv_open says it failed with (iconv_t)-1, an integer made a
      // pointer.
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      if (converter == reinterpret_cast<iconv_t>(-1)) {
        invalid_byte_ = 1;
        ended_ = true;
        return std::nullopt;
      }
      converter_ = converter;
    }
  }
  if (converter_ != nullptr) {
    const std::string_view decoded = from_utf16(raw);
    if (decoded.empty() && ended_) return std::nullopt;
    return decoded;
  }
  if (raw.empty()) {
    ended_ = true;
    return std::nullopt;
  }
  taken_ += raw.size();
  return raw;
}

std::string_view Csv_decoder::from_utf16(std::string_view raw) {
  const bool last = raw.empty();
  if (last) ended_ = true;
  undecoded_ += raw;
  // Two bytes of UTF-16 make at most three of UTF-8.
  decoded_.resize(undecoded_.size() * 2 + 16);
  char* in = undecoded_.data();
  std::size_t in_left = undecoded_.size();
  char* out = decoded_.data();
  std::size_t out_left = decoded_.size();
  const std::size_t done =
      iconv(as_iconv(converter_), &in, &in_left, &out, &out_left);
  const auto used = static_cast<std::size_t>(in - undecoded_.data());
  const bool illegal = done == static_cast<std::size_t>(-1) && errno == EILSEQ;
  // What is left at the end of the input does not make a character either.
  if (illegal || (last && in_left != 0)) {
    invalid_byte_ = taken_ + used + 1;
    ended_ = true;
  }
  taken_ += used;
  decoded_.resize(decoded_.size() - out_left);
  undecoded_.erase(0, used);
  return decoded_;
}

std::string_view Csv_decoder::without_marks(std::string_view block) {
  std::string_view text = block;
  if (!held_.empty()) {
    joined_ = std::move(held_);
    held_.clear();
    joined_ += block;
    text = joined_;
  }
  if (text.empty()) return text;
  // Most exports hold no byte of a mark at all.
  if (text.find(byte_order_mark.front()) == std::string_view::npos) {
    at_line_start_ = ends_line(text.back());
    return text;
  }
  unmarked_.clear();
  std::size_t from = 0;
  for (;;) {
    if (at_line_start_) {
      const std::string_view rest = text.substr(from);
      if (rest.starts_with(byte_order_mark)) {
        from += byte_order_mark.size();
      } else if (rest.size() < byte_order_mark.size() &&
                 byte_order_mark.starts_with(rest)) {
        // The rest of the mark may come in the next block.
        held_ = rest;
        break;
      }
    }
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
      unmarked_ += text.substr(from);
      at_line_start_ = false;
      break;
    }
    unmarked_ += text.substr(from, end + 1 - from);
    at_line_start_ = true;
    from = end + 1;
    if (from == text.size()) break;
  }
  return unmarked_;
}
