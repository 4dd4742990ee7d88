#ifndef FAILING_STUDENTS_CSV_DECODER_H
#define FAILING_STUDENTS_CSV_DECODER_H

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "input_source.h"

// Whether c ends a line of a spreadsheet export: CR LF, LF or CR.
inline bool ends_line(char c) { return c == '\n' || c == '\r'; }

// A spreadsheet export's bytes as UTF-8, in blocks as they arrive: UTF-16
// with a byte-order mark converted block by block, and a UTF-8 byte-order
// mark at the start of any line (as exports joined with cat carry) left
// out. Lines end at CR LF, LF or CR.
class Csv_decoder {
 public:
  explicit Csv_decoder(std::streambuf* source);
  ~Csv_decoder();
  Csv_decoder(const Csv_decoder&) = delete;
  Csv_decoder& operator=(const Csv_decoder&) = delete;

  // The next block, valid until the next call; empty at the end of the
  // input, after a failed read, and where UTF-16 does not decode.
  std::string_view next_block();

  // Why reading the source failed; empty while it has not.
  const std::string& read_error() const { return source_.read_error(); }

  // Where the input is UTF-16 that does not decode, the first byte that
  // does not, counted from 1.
  std::optional<std::uintmax_t> invalid_utf16_byte() const {
    return invalid_byte_;
  }

 private:
  // The next bytes of the input as UTF-8, maybe none yet; none at its end.
  std::optional<std::string_view> next_utf8();
  std::string_view from_utf16(std::string_view raw);
  // The block with the marks at its lines' starts left out.
  std::string_view without_marks(std::string_view block);

  Input_source source_;
  bool started_ = false;
  bool ended_ = false;
  // An iconv_t where the input is UTF-16.
  void* converter_ = nullptr;
  // Bytes of the input taken so far, undecoded ones included.
  std::uintmax_t taken_ = 0;
  // UTF-16 bytes that do not make a whole character yet.
  std::string undecoded_;
  std::string decoded_;
  // The start of a mark at a line's start, held back until its end comes.
  std::string held_;
  std::string first_;
  std::string joined_;
  std::string unmarked_;
  bool at_line_start_ = true;
  std::optional<std::uintmax_t> invalid_byte_;
};

#endif  // FAILING_STUDENTS_CSV_DECODER_H
