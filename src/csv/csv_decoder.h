#ifndef FAILING_STUDENTS_CSV_DECODER_H
#define FAILING_STUDENTS_CSV_DECODER_H

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "input/input_source.h"

namespace failing_students {

// Whether c ends a line of a spreadsheet export: CR LF, LF or CR.
inline bool ends_line(char c) { return c == '\n' || c == '\r'; }

// What an export's bytes were read as.
enum class Csv_encoding {
  utf8,          // so far: ASCII, or UTF-8 from its first byte beyond ASCII
  utf16,         // after its byte-order mark
  windows_1252,  // its first byte beyond ASCII begins no UTF-8 character
  mac_roman,     // the same, in an export whose lines end at lone CRs
  mixed,         // UTF-8 first, then bytes that are not UTF-8, kept as they are
};

// A spreadsheet export's bytes as UTF-8, in blocks as they arrive: UTF-16
// with a byte-order mark converted block by block; an export whose first
// byte beyond ASCII begins no UTF-8 character read as Windows-1252, as
// Excel writes "CSV" on Windows (or Mac Roman, where its lines end at lone
// CRs, as old Macs wrote them); and a UTF-8 byte-order mark at the start of
// any line (as exports joined with cat carry) left out. Lines end at CR
// LF, LF or CR.
class Csv_decoder {
 public:
  explicit Csv_decoder(std::streambuf* source);
  ~Csv_decoder();
  Csv_decoder(const Csv_decoder&) = delete;
  Csv_decoder& operator=(const Csv_decoder&) = delete;

  // The next block, valid until the next call; empty at the end of the
  // input, after a failed read, and where UTF-16 does not decode.
  std::string_view next_block();

  // Why the input could not be read to its end, or converted: empty where
  // it was.
  const std::string& read_error() const {
    return source_.read_error().empty() ? converter_error_
                                        : source_.read_error();
  }

  // Where the input is UTF-16 that does not decode, the first byte that
  // does not, counted from 1.
  std::optional<std::uintmax_t> invalid_utf16_byte() const {
    return invalid_byte_;
  }

  // What the bytes given so far were read as.
  Csv_encoding encoding() const { return encoding_; }

 private:
  // The next bytes of the input as UTF-8, maybe none yet; none at its end.
  std::optional<std::string_view> next_utf8();
  std::string_view from_utf16(std::string_view raw);
  // Bytes that are not UTF-16, as UTF-8: as they are, until a byte tells
  // that they are of a legacy encoding; last where the input has ended.
  std::string_view from_8bit(std::string_view raw, bool last);
  std::string_view from_legacy(std::string_view raw);
  // Looks for a byte that is not UTF-8 after the input was found to be.
  void check_utf8(std::string_view raw);
  // Looks for the input's first line end in the next bytes.
  void see_line_ends(std::string_view raw, bool last);
  // The block with the marks at its lines' starts left out.
  std::string_view without_marks(std::string_view block);

  Input_source source_;
  bool started_ = false;
  bool ended_ = false;
  // An iconv_t where the input is UTF-16.
  void* converter_ = nullptr;
  // An iconv_t where it is Windows-1252 or Mac Roman.
  void* legacy_ = nullptr;
  // Bytes of the input taken so far, undecoded ones included.
  std::uintmax_t taken_ = 0;
  // UTF-16 bytes that do not make a whole character yet.
  std::string undecoded_;
  std::string decoded_;
  // The start of a mark at a line's start, held back until its end comes.
  std::string held_;
  std::string first_;
  std::string joined_;
  // Why no converter could be had for the input's encoding.
  std::string converter_error_;
  std::string unmarked_;
  bool at_line_start_ = true;
  std::optional<std::uintmax_t> invalid_byte_;
  Csv_encoding encoding_ = Csv_encoding::utf8;
  // Whether the first byte beyond ASCII has been met.
  bool decided_ = false;
  // The first line end met while undecided: '\n' for LF or CR LF, '\r' for
  // a lone CR.
  char line_end_ = 0;
  // A CR ended the last block; the next byte tells whether a LF is with it.
  bool cr_at_end_ = false;
  // While undecided, the start of a character that the block ended inside.
  std::string pending_;
  std::string eight_bit_;
  // After UTF-8 was found: the continuation bytes the character being read
  // still needs.
  int needed_ = 0;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_CSV_DECODER_H
