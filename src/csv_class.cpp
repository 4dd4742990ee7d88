#include "csv_class.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csv_decoder.h"
#include "csv_rows.h"
#include "number_extraction.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The start of an export: its separator, and the bytes read to find it,
// from the first row on.
struct Csv_start {
  char separator = ',';
  std::string text;
  std::uintmax_t line = 1;
  std::uintmax_t offset = 0;
};

// No first row is looked at further than this for its separator.
constexpr std::size_t longest_first_row = std::size_t{1} << 20;

// Reads as much of the export as its separator needs: a first line "sep=;",
// as some spreadsheets write, names it; otherwise it is the separator of
// the first row: a tab if it has one outside quotes, else ';' if it has
// one, else ','.
Csv_start read_start(Csv_decoder& decoder) {
  Csv_start start;
  std::string& text = start.text;
  bool more = true;
  const auto read_more = [&] {
    const std::string_view block = decoder.next_block();
    more = !block.empty();
    text += block;
  };
  while (more && text.size() < 6) read_more();
  const auto ends_line = [](char c) { return c == '\n' || c == '\r'; };
  if (text.size() >= 5 && text.starts_with("sep=") && !ends_line(text[4]) &&
      (text.size() == 5 || ends_line(text[5]))) {
    start.separator = text[4];
    std::size_t after = std::min<std::size_t>(text.size(), 6);
    // CR LF is one line end, and its LF may not have come yet.
    if (text.size() > 5 && text[5] == '\r') {
      while (more && text.size() < 7) read_more();
      if (text.size() > 6 && text[6] == '\n') ++after;
    }
    text.erase(0, after);
    start.line = 2;
    start.offset = after;
    return start;
  }
  bool quoted = false;
  bool semicolon = false;
  for (std::size_t i = 0;; ++i) {
    while (i == text.size() && more && text.size() < longest_first_row)
      read_more();
    if (i == text.size()) break;
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == '\t') {
      start.separator = '\t';
      return start;
    }
    if (c == ';') semicolon = true;
  }
  start.separator = semicolon ? ';' : ',';
  return start;
}

// Reads a grade cell whole, a decimal comma as a point where the separator
// is not a comma.
std::optional<double> grade_of(std::string_view cell, char separator,
                               std::string& with_point) {
  std::string_view text = cell;
  if (separator != ',' && cell.find(',') != std::string_view::npos) {
    with_point.assign(cell);
    std::replace(with_point.begin(), with_point.end(), ',', '.');
    text = with_point;
  }
  double x = 0;
  const std::optional<std::size_t> taken = extract_number(text, x);
  if (!taken || *taken != text.size()) return std::nullopt;
  return x;
}

bool is_blank_row(const Csv_row& row) {
  if (row.bad_quotes) return false;
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) return false;
  return true;
}

// A row as a student, or the errors that keep it from being one, each
// handed on as it is found; the empty homework cells that other students
// have grades in, once every row is known.
class Class_builder {
 public:
  Class_builder(Reading_sink& sink, char separator)
      : sink_(sink), separator_(separator) {}

  // Whether the first row is a header: its second or third cell holds text
  // that is not a number.
  bool is_header(const Csv_row& row) {
    if (row.bad_quotes) return false;
    for (std::size_t i = 1; i <= 2 && i < row.size; ++i) {
      const std::string_view cell = trimmed(row.cell(i));
      if (!cell.empty() && !grade_of(cell, separator_, with_point_))
        return true;
    }
    return false;
  }

  void take_header(const Csv_row& row) {
    for (std::size_t i = 0; i < row.size; ++i) {
      const std::string_view name = trimmed(row.cell(i));
      header_.push_back(name.empty() ? std::nullopt
                                     : std::optional(excerpt_of(name)));
    }
  }

  void take(const Csv_row& row) {
    ++records_;
    const std::string_view name = trimmed(row.cell(0));
    std::size_t errors = 0;
    const auto fail = [&](std::uintmax_t offset, auto fault) {
      sink_.take_diagnostic(
          {row.line, offset, Row_error{excerpt_of(name), std::move(fault)}});
      ++errors;
    };
    if (row.bad_quotes) {
      fail(row.offset, Malformed_quotes{column(*row.bad_quotes), row.unclosed});
      return;
    }
    if (name.empty()) fail(row.offset, Empty_cell{std::nullopt, column(0)});
    Student_info& s = student_;
    s.name = name;
    s.homework.clear();
    const Grade_kind exams[] = {Grade_kind::midterm, Grade_kind::final};
    double* exam_grades[] = {&s.midterm, &s.final};
    for (std::size_t i = 1; i <= 2; ++i) {
      const std::string_view cell = trimmed(row.cell(i));
      const std::uintmax_t offset =
          i < row.size ? row.cells[i].offset : row.offset;
      if (cell.empty()) {
        fail(offset, Empty_cell{exams[i - 1], column(i)});
      } else if (const auto g = grade_of(cell, separator_, with_point_)) {
        *exam_grades[i - 1] = *g;
      } else {
        fail(offset, Unreadable_cell{excerpt_of(cell), column(i)});
      }
    }
    empty_.clear();
    for (std::size_t i = 3; i < row.size; ++i) {
      const std::string_view cell = trimmed(row.cell(i));
      if (cell.empty()) {
        empty_.push_back(i);
      } else if (const auto g = grade_of(cell, separator_, with_point_)) {
        s.homework.push_back(*g);
        if (graded_.size() <= i) graded_.resize(i + 1, false);
        graded_[i] = true;
      } else {
        fail(row.cells[i].offset, Unreadable_cell{excerpt_of(cell), column(i)});
      }
    }
    if (errors > 0) return;
    if (s.homework.empty()) {
      sink_.take_diagnostic(
          {row.line, row.offset, Student_without_homework{excerpt_of(s.name)}});
      return;
    }
    if (!empty_.empty())
      gaps_.push_back({row.line, row.offset, excerpt_of(s.name), empty_});
    sink_.take_student(s);
  }

  // Notes the empty homework cells in columns that other students have
  // grades in, in the order of their rows. Returns the number of rows read.
  std::uintmax_t finish() {
    for (auto& gap : gaps_) {
      Missing_grades missing{std::move(gap.name), {}};
      for (const std::size_t c : gap.columns)
        if (c < graded_.size() && graded_[c])
          missing.columns.push_back(column(c));
      if (!missing.columns.empty())
        sink_.take_diagnostic({gap.line, gap.offset, std::move(missing)});
    }
    return records_;
  }

 private:
  Column column(std::size_t i) const {
    return {i + 1, i < header_.size() ? header_[i] : std::nullopt};
  }

  // A student's empty homework cells.
  struct Gap {
    std::uintmax_t line;
    std::uintmax_t offset;
    Word_excerpt name;
    std::vector<std::size_t> columns;
  };

  Reading_sink& sink_;
  char separator_;
  std::uintmax_t records_ = 0;
  std::vector<std::optional<Word_excerpt>> header_;
  // Which homework columns some student has a grade in.
  std::vector<bool> graded_;
  std::vector<Gap> gaps_;
  // Kept from row to row for their buffers.
  Student_info student_;
  std::vector<std::size_t> empty_;
  std::string with_point_;
};

}  // namespace

std::uintmax_t read_csv_class(std::istream& in, Reading_sink& sink) {
  Csv_decoder decoder(in.rdbuf());
  Csv_start start = read_start(decoder);
  const char separator = start.separator;
  Csv_rows rows(decoder, std::move(start.text), separator, start.line,
                start.offset);
  Class_builder builder(sink, separator);
  Csv_row row;
  bool first = true;
  while (rows.read(row)) {
    if (is_blank_row(row)) continue;
    if (first) {
      first = false;
      if (builder.is_header(row)) {
        builder.take_header(row);
        continue;
      }
    }
    builder.take(row);
  }
  const std::uintmax_t records = builder.finish();
  if (const auto byte = decoder.invalid_utf16_byte())
    sink.take_diagnostic({0, *byte - 1, Invalid_utf16{*byte}});
  else if (!decoder.read_error().empty())
    sink.take_diagnostic({0, 0, Read_error{decoder.read_error()}});
  else if (records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

Class_reading read_csv_class(std::istream& in) {
  Class_reading reading;
  reading.records = read_csv_class(in, reading);
  return reading;
}
