#include "csv_class.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <list>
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

// The words of a header cell: runs of letters and digits, in lower case;
// a byte of a character beyond ASCII counts as a letter.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        static_cast<unsigned char>(c) >= 0x80;
    if (c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c - 'A' + 'a');
    } else if (letter) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Whether a header cell names a column of names: its words are exactly
// those of a name, a first name or a last name (not "Student ID").
bool names_name_column(std::string_view cell) {
  using Words = std::vector<std::string>;
  static const Words names[] = {
      {"name"},         {"student"},       {"student", "name"},
      {"full", "name"}, {"first", "name"}, {"given", "name"},
      {"last", "name"}, {"surname"},       {"family", "name"}};
  const Words words = words_of(cell);
  return std::find(std::begin(names), std::end(names), words) !=
         std::end(names);
}

// Whether a header cell holds a word that names what a column holds.
bool holds_column_word(std::string_view cell) {
  static constexpr std::string_view known[] = {
      "name",       "student", "first", "given",    "last",  "surname",
      "family",     "midterm", "final", "homework", "hw",    "assignment",
      "total",      "average", "mean",  "sum",      "score", "percent",
      "percentage", "grade",   "letter"};
  const std::vector<std::string> words = words_of(cell);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    if (std::find(std::begin(known), std::end(known), w) != std::end(known))
      return true;
    // "HW1", and "Mid term".
    if (w.size() > 2 && w.starts_with("hw") &&
        w.find_first_not_of("0123456789", 2) == std::string_view::npos)
      return true;
    if (w == "mid" && i + 1 < words.size() && words[i + 1] == "term")
      return true;
  }
  return false;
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

// How many cells of a row hold something.
std::size_t cells_in_use(const Csv_row& row) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) ++n;
  return n;
}

// The text of the one cell of a row that holds something.
std::string_view first_text(const Csv_row& row) {
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) return trimmed(row.cell(i));
  return {};
}

// x with its decimal point moved two places to the right: the grade of a
// percentage saved as a fraction, exactly as its shortest decimal says
// (0.57 as 57, where 0.57 * 100 is 56.99999999999999 in doubles).
double as_percentage(double x) {
  std::array<char, 64> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + 60, x,
                                          std::chars_format::scientific);
  const std::string_view written(text.data(),
                                 static_cast<std::size_t>(end - text.data()));
  const std::size_t e = written.find('e');
  int exponent = 0;
  std::from_chars(written.data() + e + 1 + (written[e + 1] == '+' ? 1 : 0),
                  written.data() + written.size(), exponent);
  std::string moved(written.substr(0, e));
  moved += 'e';
  moved += std::to_string(exponent + 2);
  double y = x;
  std::from_chars(moved.data(), moved.data() + moved.size(), y);
  return y;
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

  // Whether a row is the header: its first cell names a column of names,
  // or its cells after the first are 1, 2, 3 and on, or its second and third
  // cells hold text that is not a number and no later cell is a number.
  // guessed says whether only the last made it one.
  bool is_header(const Csv_row& row, bool& guessed) {
    guessed = false;
    if (row.bad_quotes) return false;
    if (names_name_column(trimmed(row.cell(0)))) return true;
    std::size_t width = 0;
    for (std::size_t i = 0; i < row.size; ++i)
      if (!trimmed(row.cell(i)).empty()) width = i + 1;
    // At least 1, 2 and 3: a student's grades can be 1 and 2.
    bool counted = width > 3;
    for (std::size_t i = 1; i < width && counted; ++i)
      counted = trimmed(row.cell(i)) == std::to_string(i);
    if (counted) return true;
    const auto is_text = [&](std::size_t i) {
      const std::string_view cell = grade_text(row.cell(i));
      return !cell.empty() &&
             !grade_of(cell, row.cells[i].quoted, separator_, with_point_);
    };
    if (row.size < 3 || !is_text(1) || !is_text(2)) return false;
    for (std::size_t i = 3; i < row.size; ++i) {
      const std::string_view cell = grade_text(row.cell(i));
      if (!cell.empty() &&
          grade_of(cell, row.cells[i].quoted, separator_, with_point_))
        return false;
    }
    guessed = true;
    for (std::size_t i = 0; i < row.size && guessed; ++i)
      guessed = !holds_column_word(row.cell(i));
    return true;
  }

  // Whether a row is the header again.
  bool repeats_header(const Csv_row& row) const {
    if (header_text_.empty() || row.bad_quotes) return false;
    for (std::size_t i = 0; i < std::max(row.size, header_text_.size()); ++i) {
      const std::string_view named =
          i < header_text_.size() ? header_text_[i] : std::string_view();
      if (trimmed(row.cell(i)) != named) return false;
    }
    return true;
  }

  void take_header(const Csv_row& row) {
    for (std::size_t i = 0; i < row.size; ++i) {
      const std::string_view name = trimmed(row.cell(i));
      header_.push_back(name.empty() ? std::nullopt
                                     : std::optional(excerpt_of(name)));
      header_text_.emplace_back(name);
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
    // Each cell's text is looked at once: how far the row goes, and its
    // grades.
    std::size_t width = 0;
    bool any_grade = false;
    texts_.clear();
    for (std::size_t i = 0; i < row.size; ++i) {
      const std::string_view text = trimmed(row.cell(i));
      texts_.push_back(says_no_grade(text) ? std::string_view() : text);
      if (text.empty()) continue;
      width = i + 1;
      any_grade = any_grade || (i > 0 && !texts_[i].empty());
    }
    const auto grade_cell = [&](std::size_t i) {
      return i < texts_.size() ? texts_[i] : std::string_view();
    };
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
      const std::string_view cell = grade_cell(i);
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
      const std::string_view cell = grade_cell(i);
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
    hand_on(s);
  }

  // Notes the empty homework cells in columns that other students have
  // grades in, in the order of their rows. Returns the number of rows read.
  std::uintmax_t finish() {
    if (as_fractions_ && any_inside_) {
      sink_.take_diagnostic({0, 0, Grades_as_fractions{}});
      for (Student_info& s : held_) {
        s.midterm = as_percentage(s.midterm);
        s.final = as_percentage(s.final);
        for (double& h : s.homework) h = as_percentage(h);
      }
    }
    for (const Student_info& s : held_) sink_.take_student(s);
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

  // Hands a student on, or holds it while every grade so far lies between
  // 0 and 1: the class may be one of percentages saved as fractions.
  void hand_on(const Student_info& s) {
    if (as_fractions_) {
      const auto fraction = [](double x) { return x >= 0 && x <= 1; };
      if (fraction(s.midterm) && fraction(s.final) &&
          std::all_of(s.homework.begin(), s.homework.end(), fraction)) {
        // A class of 0s and 1s alone says nothing of fractions.
        const auto inside = [](double x) { return x > 0 && x < 1; };
        any_inside_ = any_inside_ || inside(s.midterm) || inside(s.final) ||
                      std::any_of(s.homework.begin(), s.homework.end(), inside);
        held_.push_back(s);
        return;
      }
      as_fractions_ = false;
      for (const Student_info& before : held_) sink_.take_student(before);
      held_.clear();
    }
    sink_.take_student(s);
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
  std::vector<std::string> header_text_;
  // Up to the header's last cell that is not empty.
  std::size_t header_width_ = 0;
  // Which homework columns some student has a grade in.
  std::vector<bool> graded_;
  std::vector<Gap> gaps_;
  // Kept from row to row for their buffers.
  Student_info student_;
  std::vector<std::size_t> empty_;
  std::vector<std::size_t> graded_here_;
  // The text of each grade cell of the row being taken; empty where it
  // holds no grade.
  std::vector<std::string_view> texts_;
  // Whether every grade so far lies between 0 and 1, and the students held
  // until that is known.
  bool as_fractions_ = true;
  bool any_inside_ = false;
  std::list<Student_info> held_;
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

std::uintmax_t read_csv_class(std::istream& in, Reading_sink& sink,
                              Header_note header_note) {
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
  // The first row that is not a title is held until the row below it
  // tells whether it groups the header's columns.
  Csv_row row;
  Csv_row held;
  bool above_table = true;
  bool holding = false;
  const auto take_first = [&](const Csv_row& first) {
    bool guessed = false;
    if (!builder.is_header(first, guessed)) {
      builder.take(first);
      return;
    }
    builder.take_header(first);
    if (guessed || header_note == Header_note::always)
      sink.take_diagnostic({first.line, first.offset, Header_row{separator}});
  };
  while (rows.read(row)) {
    if (is_blank_row(row)) continue;
    if (above_table) {
      if (!holding) {
        if (!row.bad_quotes && cells_in_use(row) <= 1) {
          sink.take_diagnostic(
              {row.line, row.offset, Title_row{excerpt_of(first_text(row))}});
          continue;
        }
        held = row;
        holding = true;
        continue;
      }
      above_table = false;
      holding = false;
      if (!held.bad_quotes && !names_name_column(trimmed(held.cell(0))) &&
          !row.bad_quotes && names_name_column(trimmed(row.cell(0)))) {
        sink.take_diagnostic({held.line, held.offset, Group_row{}});
        take_first(row);
        continue;
      }
      take_first(held);
    }
    if (builder.repeats_header(row)) {
      sink.take_diagnostic({row.line, row.offset, Repeated_header{}});
      continue;
    }
    builder.take(row);
  }
  if (holding) take_first(held);
  const std::uintmax_t records = builder.finish();
  if (!say_how_the_input_ended(decoder, sink) && records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

Class_reading read_csv_class(std::istream& in, Header_note header_note) {
  Class_reading reading;
  reading.records = read_csv_class(in, reading, header_note);
  return reading;
}
