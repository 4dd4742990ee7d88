#include "csv_class.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "csv_decoder.h"
#include "csv_dialect.h"
#include "csv_rows.h"
#include "number_extraction.h"

namespace {

bool same_letters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(
             text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a')
                                            : a) == b;
             });
}

// Whether a cell says that there is no grade: a dash, or what platforms
// write for work excused or not graded.
bool says_no_grade(std::string_view cell) {
  // Most cells are grades: a look at the first byte tells.
  if (cell.empty() || cell.size() > 7) return false;
  switch (cell.front()) {
    case '-':
    case '\xE2':
    case 'E':
    case 'e':
    case 'N':
    case 'n':
      break;
    default:
      return false;
  }
  static constexpr std::string_view dashes[] = {"-", "\xE2\x80\x93",
                                                "\xE2\x80\x94"};
  static constexpr std::string_view words[] = {"ex", "excused", "n/a"};
  return std::find(std::begin(dashes), std::end(dashes), cell) !=
             std::end(dashes) ||
         std::any_of(std::begin(words), std::end(words),
                     [&](std::string_view w) { return same_letters(cell, w); });
}

// Whether a name says that its row is not a student's, as the rows that
// platforms add above or below the students do.
bool names_no_student(std::string_view name) {
  static constexpr std::string_view names[] = {
      "points possible", "possible points", "points",        "date",
      "due date",        "weight",          "class average", "average",
      "median",          "total",           "totals"};
  return std::any_of(std::begin(names), std::end(names),
                     [&](std::string_view n) { return same_letters(name, n); });
}

// The text of a grade cell, trimmed; empty where it says there is no
// grade.
std::string_view grade_text(std::string_view cell) {
  const std::string_view text = trimmed(cell);
  return says_no_grade(text) ? std::string_view() : text;
}

// Reads a grade cell's text whole: a grade may be followed by '%', and a
// decimal comma is read as a point where the separator is not a comma, or
// in a quoted cell.
std::optional<double> grade_of(std::string_view cell, bool quoted,
                               char separator, std::string& with_point) {
  std::string_view text = cell;
  if (text.ends_with('%')) text = trimmed(text.substr(0, text.size() - 1));
  if ((separator != ',' || quoted) &&
      text.find(',') != std::string_view::npos) {
    with_point.assign(text);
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
      const std::string_view cell = grade_text(row.cell(i));
      if (!cell.empty() &&
          !grade_of(cell, row.cells[i].quoted, separator_, with_point_))
        return true;
    }
    return false;
  }

  void take_header(const Csv_row& row) {
    for (std::size_t i = 0; i < row.size; ++i) {
      const std::string_view name = trimmed(row.cell(i));
      header_.push_back(name.empty() ? std::nullopt
                                     : std::optional(excerpt_of(name)));
      if (!name.empty()) header_width_ = i + 1;
    }
  }

  void take(const Csv_row& row) {
    if (row.bad_quotes) {
      ++records_;
      sink_.take_diagnostic(
          {row.line, row.offset,
           Row_error{excerpt_of(trimmed(row.cell(0))),
                     Malformed_quotes{column(*row.bad_quotes), row.unclosed}}});
      return;
    }
    const std::string_view name = name_of(row);
    if (names_no_student(name)) {
      sink_.take_diagnostic(
          {row.line, row.offset, Not_a_student{excerpt_of(name)}});
      return;
    }
    std::size_t width = 0;
    bool any_grade = false;
    for (std::size_t i = 0; i < row.size; ++i) {
      if (trimmed(row.cell(i)).empty()) continue;
      width = i + 1;
      any_grade = any_grade || (i > 0 && !grade_text(row.cell(i)).empty());
    }
    // Blanks typed between the cells of a row, or a cell too many, would
    // put every grade in the wrong column.
    const bool beyond_header =
        header_width_ > 1 && (row.size == 1 || width > header_width_);
    if (!beyond_header && !name.empty() && !any_grade) {
      sink_.take_diagnostic(
          {row.line, row.offset, Row_without_grades{excerpt_of(name)}});
      return;
    }
    ++records_;
    std::size_t errors = 0;
    const auto fail = [&](std::uintmax_t offset, auto fault) {
      sink_.take_diagnostic(
          {row.line, offset, Row_error{excerpt_of(name), std::move(fault)}});
      ++errors;
    };
    if (beyond_header) {
      fail(row.offset, Cells_beyond_header{width, header_width_});
      return;
    }
    if (name.empty()) fail(row.offset, Empty_cell{std::nullopt, column(0)});
    Student_info& s = student_;
    s.name = name;
    s.homework.clear();
    const Grade_kind exams[] = {Grade_kind::midterm, Grade_kind::final};
    double* exam_grades[] = {&s.midterm, &s.final};
    for (std::size_t i = 1; i <= 2; ++i) {
      const std::string_view cell = grade_text(row.cell(i));
      const std::uintmax_t offset =
          i < row.size ? row.cells[i].offset : row.offset;
      if (cell.empty()) {
        fail(offset, Empty_cell{exams[i - 1], column(i)});
      } else if (const auto g = grade_of(cell, row.cells[i].quoted, separator_,
                                         with_point_)) {
        *exam_grades[i - 1] = *g;
      } else {
        fail(offset, Unreadable_cell{excerpt_of(cell), column(i)});
      }
    }
    empty_.clear();
    graded_here_.clear();
    for (std::size_t i = 3; i < row.size; ++i) {
      const std::string_view cell = grade_text(row.cell(i));
      if (cell.empty()) {
        empty_.push_back(i);
      } else if (const auto g = grade_of(cell, row.cells[i].quoted, separator_,
                                         with_point_)) {
        s.homework.push_back(*g);
        graded_here_.push_back(i);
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
    // Only the rows that are used say which columns students have grades
    // in.
    for (const std::size_t i : graded_here_) {
      if (graded_.size() <= i) graded_.resize(i + 1, false);
      graded_[i] = true;
    }
    // A row that ends before the header's last column has empty cells
    // there, as one with trailing separators does.
    if (!empty_.empty() || row.size < header_.size())
      gaps_.push_back(
          {row.line, row.offset, excerpt_of(s.name), empty_, row.size});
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
      for (std::size_t c = std::max<std::size_t>(gap.width, 3);
           c < std::min(header_.size(), graded_.size()); ++c)
        if (graded_[c]) missing.columns.push_back(column(c));
      if (!missing.columns.empty())
        sink_.take_diagnostic({gap.line, gap.offset, std::move(missing)});
    }
    return records_;
  }

 private:
  Column column(std::size_t i) const {
    return {i + 1, i < header_.size() ? header_[i] : std::nullopt};
  }

  // The name of a row, its line ends read as blanks, with a warning.
  std::string_view name_of(const Csv_row& row) {
    const std::string_view name = trimmed(row.cell(0));
    if (name.find_first_of("\r\n") == std::string_view::npos) return name;
    name_.clear();
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (name[i] != '\r' && name[i] != '\n') {
        name_ += name[i];
        continue;
      }
      name_ += ' ';
      if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n') ++i;
    }
    sink_.take_diagnostic(
        {row.line, row.offset, Name_with_line_ends{excerpt_of(name_)}});
    return name_;
  }

  // A student's empty homework cells, and the cells of the row.
  struct Gap {
    std::uintmax_t line;
    std::uintmax_t offset;
    Word_excerpt name;
    std::vector<std::size_t> columns;
    std::size_t width;
  };

  Reading_sink& sink_;
  char separator_;
  std::uintmax_t records_ = 0;
  std::vector<std::optional<Word_excerpt>> header_;
  // Up to the header's last cell that is not empty.
  std::size_t header_width_ = 0;
  // Which homework columns some student has a grade in.
  std::vector<bool> graded_;
  std::vector<Gap> gaps_;
  // Kept from row to row for their buffers.
  Student_info student_;
  std::vector<std::size_t> empty_;
  std::vector<std::size_t> graded_here_;
  std::string name_;
  std::string with_point_;
};

// Says where UTF-16 did not decode, or why the input could not be read to
// its end; false where it was.
bool say_how_the_input_ended(const Csv_decoder& decoder, Reading_sink& sink) {
  if (const auto byte = decoder.invalid_utf16_byte()) {
    sink.take_diagnostic({0, *byte - 1, Invalid_utf16{*byte}});
    return true;
  }
  if (!decoder.read_error().empty()) {
    sink.take_diagnostic({0, 0, Read_error{decoder.read_error()}});
    return true;
  }
  return false;
}

}  // namespace

std::uintmax_t read_csv_class(std::istream& in, Reading_sink& sink) {
  Csv_decoder decoder(in.rdbuf());
  Csv_dialect dialect = read_dialect(decoder);
  if (!dialect.separator) {
    // Lines that a failed read cut short tell nothing of the separator; a
    // first line that names one is whole.
    if (std::holds_alternative<Unknown_separator>(dialect.error->what) ||
        !say_how_the_input_ended(decoder, sink))
      sink.take_diagnostic(std::move(*dialect.error));
    return 0;
  }
  const char separator = *dialect.separator;
  Csv_rows rows(decoder, std::move(dialect.start), separator, dialect.line,
                dialect.offset);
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
  if (!say_how_the_input_ended(decoder, sink) && records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

Class_reading read_csv_class(std::istream& in) {
  Class_reading reading;
  reading.records = read_csv_class(in, reading);
  return reading;
}
