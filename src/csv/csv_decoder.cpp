#include "csv/csv_decoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace failing_students {

namespace {

iconv_t as_iconv(void* converter) { return static_cast<iconv_t>(converter); }

// A converter from the encoding named; null, with why in error, where the
// system has none. Wanting memory for it is the program's out of memory,
// not a verdict on the input.
void* open_converter(const char* from, std::string& error) {
  // glibc's iconv_open, short of memory inside, may say that it has no such
  // converter (EINVAL), or leave another call's errno: a converter that
  // opens at the second try was there all along.
  for (int attempt = 1;; ++attempt) {
    const iconv_t converter = iconv_open("UTF-8", from);
    // iconv_open says it failed with (iconv_t)-1, an integer made a
    // pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (converter != reinterpret_cast<iconv_t>(-1)) return converter;
    const int why = errno;
    if (why == ENOMEM) throw std::bad_alloc();
    if (attempt == 2) {
      error = std::string("cannot convert from ") + from + ": " +
              std::strerror(why);
      return nullptr;
    }
  }
}

}  // namespace

Csv_decoder::Csv_decoder(std::streambuf* source) : source_(source) {}

Csv_decoder::~Csv_decoder() {
  if (converter_ != nullptr) iconv_close(as_iconv(converter_));
  if (legacy_ != nullptr) iconv_close(as_iconv(legacy_));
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
      void* const converter = open_converter("UTF-16", converter_error_);
      if (converter == nullptr) {
        ended_ = true;
        return std::nullopt;
      }
      converter_ = converter;
      encoding_ = Csv_encoding::utf16;
      decided_ = true;
    }
  }
  if (converter_ != nullptr) {
    const std::string_view decoded = from_utf16(raw);
    if (decoded.empty() && ended_) return std::nullopt;
    return decoded;
  }
  const bool last = raw.empty();
  taken_ += raw.size();
  const std::string_view text = from_8bit(raw, last);
  if (last) {
    ended_ = true;
    if (text.empty()) return std::nullopt;
  }
  return text;
}

namespace {

// How many bytes a UTF-8 character that begins with b has; 0 where b
// begins none.
int utf8_length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

bool continues(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string_view Csv_decoder::from_8bit(std::string_view raw, bool last) {
  if (decided_) {
    if (encoding_ == Csv_encoding::windows_1252 ||
        encoding_ == Csv_encoding::mac_roman)
      return from_legacy(raw);
    check_utf8(raw);
    // A character that the input ends inside is not UTF-8 either.
    if (last && needed_ > 0 && encoding_ == Csv_encoding::utf8)
      encoding_ = Csv_encoding::mixed;
    return raw;
  }
  see_line_ends(raw, last);
  std::string_view text = raw;
  if (!pending_.empty()) {
    pending_ += raw;
    eight_bit_ = std::move(pending_);
    pending_.clear();
    text = eight_bit_;
  }
  std::size_t i = 0;
  // Eight bytes at a time: most exports are ASCII throughout.
  for (std::uint64_t eight = 0; i + 8 <= text.size(); i += 8) {
    std::memcpy(&eight, text.data() + i, 8);
    if ((eight & 0x8080808080808080U) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  if (i == text.size()) return text;
  const auto length = static_cast<std::size_t>(
      utf8_length(static_cast<unsigned char>(text[i])));
  if (length != 0 && i + length > text.size() && !last) {
    // The rest of the character comes with the next block.
    pending_ = text.substr(i);
    return text.substr(0, i);
  }
  bool valid = length != 0 && i + length <= text.size();
  for (std::size_t k = 1; valid && k < length; ++k)
    valid = continues(static_cast<unsigned char>(text[i + k]));
  if (valid) {
    decided_ = true;
    encoding_ = Csv_encoding::utf8;
    check_utf8(text.substr(i));
    if (last && needed_ > 0 && encoding_ == Csv_encoding::utf8)
      encoding_ = Csv_encoding::mixed;
    return text;
  }
  // The first line end tells an old Mac's export from a Windows one: until
  // it comes, the bytes wait.
  if (line_end_ == 0 && !last) {
    pending_ = text;
    return {};
  }
  decided_ = true;
  encoding_ =
      line_end_ == '\r' ? Csv_encoding::mac_roman : Csv_encoding::windows_1252;
  void* const converter = open_converter(
      encoding_ == Csv_encoding::mac_roman ? "MACINTOSH" : "CP1252",
      converter_error_);
  if (converter == nullptr) {
    // The input cannot be read on: the rows so far are named, and the
    // error says why.
    encoding_ = Csv_encoding::utf8;
    ended_ = true;
    return text;
  }
  legacy_ = converter;
  // The bytes before are ASCII, the same in either encoding.
  const std::string copy(text);
  return from_legacy(copy);
}

void Csv_decoder::see_line_ends(std::string_view raw, bool last) {
  for (std::size_t k = 0; k < raw.size() && line_end_ == 0; ++k) {
    if (cr_at_end_) {
      line_end_ = raw[k] == '\n' ? '\n' : '\r';
      cr_at_end_ = false;
    } else if (raw[k] == '\n') {
      line_end_ = '\n';
    } else if (raw[k] == '\r') {
      if (k + 1 < raw.size())
        line_end_ = raw[k + 1] == '\n' ? '\n' : '\r';
      else
        cr_at_end_ = true;
    }
  }
  if (last && cr_at_end_) line_end_ = '\r';
}

void Csv_decoder::check_utf8(std::string_view raw) {
  if (encoding_ != Csv_encoding::utf8) return;
  for (const char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    if (needed_ > 0) {
      if (!continues(b)) {
        encoding_ = Csv_encoding::mixed;
        return;
      }
      --needed_;
      continue;
    }
    if (b < 0x80) continue;
    const int length = utf8_length(b);
    if (length == 0) {
      encoding_ = Csv_encoding::mixed;
      return;
    }
    needed_ = length - 1;
  }
}

std::string_view Csv_decoder::from_legacy(std::string_view raw) {
  decoded_.clear();
  // A byte of these encodings is at most three of UTF-8.
  std::string out(raw.size() * 3 + 4, '\0');
  std::string in(raw);
  char* from = in.data();
  std::size_t from_left = in.size();
  while (from_left > 0) {
    char* to = out.data();
    std::size_t to_left = out.size();
    const std::size_t done =
        iconv(as_iconv(legacy_), &from, &from_left, &to, &to_left);
    decoded_.append(out.data(), out.size() - to_left);
    if (done != static_cast<std::size_t>(-1)) break;
    // A byte that Windows-1252 leaves undefined is the control character
    // of its number, as browsers read it.
    const auto b = static_cast<unsigned char>(*from);
    decoded_ += static_cast<char>(0xC0 | (b >> 6));
    decoded_ += static_cast<char>(0x80 | (b & 0x3F));
    ++from;
    --from_left;
  }
  return decoded_;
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

}  // namespace failing_students
