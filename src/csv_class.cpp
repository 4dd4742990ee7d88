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

#include "csv_columns.h"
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
  extract_number(moved, y);
  return y;
}

bool is_blank_row(const Csv_row& row) {
  if (row.bad_quotes) return false;
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) return false;
  return true;
}

// What a column holds, as the layout says.
enum class Role : unsigned char { none, name, midterm, final, homework };

// A row as a student, or the errors that keep it from being one, each
// handed on as it is found; the empty homework cells that other students
// have grades in, and the names found on two rows, once every row is known.
class Class_builder {
 public:
  Class_builder(Reading_sink& sink, char separator, const Column_choice& choice)
      : sink_(sink), separator_(separator), choice_(choice) {}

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

  // Takes a row as the header, says it where note is set, and finds the
  // columns by its words.
  void take_header(const Csv_row& row, bool note) {
    for (std::size_t i = 0; i < row.size; ++i) {
      const std::string_view name = trimmed(row.cell(i));
      header_.push_back(name.empty() ? std::nullopt
                                     : std::optional(excerpt_of(name)));
      header_text_.emplace_back(name);
      if (!name.empty()) header_width_ = i + 1;
    }
    if (note)
      sink_.take_diagnostic({row.line, row.offset, Header_row{separator_}});
    lay_out(row.line, row.offset);
  }

  // Finds the columns of an export without a header by their places.
  void take_no_header() { lay_out(0, 0); }

  void take(const Csv_row& row) {
    if (!layout_) return;
    if (row.bad_quotes) {
      ++records_;
      sink_.take_diagnostic(
          {row.line, row.offset,
           Row_error{excerpt_of(trimmed(row.cell(layout_->name.front()))),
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
      any_grade = any_grade || (is_grade(role_of(i)) && !texts_[i].empty());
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
    if (name.empty())
      fail(row.offset, Empty_cell{std::nullopt, column(layout_->name.front())});
    Student_info& s = student_;
    s.name = name;
    s.homework.clear();
    empty_.clear();
    graded_here_.clear();
    // The cells in the order of the row, so that its errors come in that
    // order too.
    const std::size_t end = std::max(row.size, roles_.size());
    for (std::size_t i = 0; i < end; ++i) {
      const Role role = role_of(i);
      if (!is_grade(role)) continue;
      const std::string_view cell =
          i < texts_.size() ? texts_[i] : std::string_view();
      const std::uintmax_t offset =
          i < row.size ? row.cells[i].offset : row.offset;
      if (cell.empty()) {
        if (role == Role::homework)
          empty_.push_back(i);
        else
          fail(offset, Empty_cell{role == Role::midterm ? Grade_kind::midterm
                                                        : Grade_kind::final,
                                  column(i)});
        continue;
      }
      const auto g = grade_of(cell, i < row.size && row.cells[i].quoted,
                              separator_, with_point_);
      if (!g) {
        fail(offset, Unreadable_cell{excerpt_of(cell), column(i)});
      } else if (role == Role::homework) {
        s.homework.push_back(*g);
        graded_here_.push_back(i);
      } else {
        (role == Role::midterm ? s.midterm : s.final) = *g;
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
    if (!empty_.empty())
      gaps_.push_back({row.line, row.offset, excerpt_of(s.name), empty_});
    see_name(s.name, row.line);
    hand_on(s);
  }

  // Hands on the students held, then notes the empty homework cells in
  // columns that other students have grades in and the names found on an
  // earlier row too, in the order of their rows. Returns the number of rows
  // read; none where the columns are not known.
  std::optional<std::uintmax_t> finish() {
    if (unknown_columns_) return std::nullopt;
    if (as_fractions_ && any_inside_) {
      sink_.take_diagnostic({0, 0, Grades_as_fractions{}});
      for (Student_info& s : held_) {
        s.midterm = as_percentage(s.midterm);
        s.final = as_percentage(s.final);
        for (double& h : s.homework) h = as_percentage(h);
      }
    }
    for (const Student_info& s : held_) sink_.take_student(s);
    const std::vector<Repeat> repeats = repeated_names();
    auto next = repeats.begin();
    const auto say_repeats_before = [&](std::uintmax_t line) {
      for (; next != repeats.end() && next->line < line; ++next)
        sink_.take_diagnostic({next->line, 0, Repeated_name{next->first_line}});
    };
    for (auto& gap : gaps_) {
      Missing_grades missing{std::move(gap.name), {}};
      for (const std::size_t c : gap.columns)
        if (c < graded_.size() && graded_[c])
          missing.columns.push_back(column(c));
      if (missing.columns.empty()) continue;
      say_repeats_before(gap.line + 1);
      sink_.take_diagnostic({gap.line, gap.offset, std::move(missing)});
    }
    say_repeats_before(UINTMAX_MAX);
    return records_;
  }

 private:
  // A row's name, by a hash of it, and its line, in 12 bytes: memory
  // grows little with the class, and two names of the same 64-bit hash are
  // all but unheard of.
  struct Name_seen {
    std::uint32_t hash_high;
    std::uint32_t hash_low;
    std::uint32_t line;

    std::uint64_t hash() const {
      return (std::uint64_t{hash_high} << 32) | hash_low;
    }
  };

  // A row whose name an earlier row has too.
  struct Repeat {
    std::uint32_t line;
    std::uint32_t first_line;
  };

  void see_name(std::string_view name, std::uintmax_t line) {
    // Beyond four thousand million lines, names are not compared.
    if (line > UINT32_MAX) return;
    const std::uint64_t hash = std::hash<std::string_view>()(name);
    names_.push_back({static_cast<std::uint32_t>(hash >> 32),
                      static_cast<std::uint32_t>(hash),
                      static_cast<std::uint32_t>(line)});
  }

  // The rows whose name an earlier row has too, in the order of their
  // lines.
  std::vector<Repeat> repeated_names() {
    std::sort(names_.begin(), names_.end(),
              [](const Name_seen& a, const Name_seen& b) {
                return a.hash() != b.hash() ? a.hash() < b.hash()
                                            : a.line < b.line;
              });
    std::vector<Repeat> repeats;
    std::size_t first = 0;
    for (std::size_t i = 1; i < names_.size(); ++i) {
      if (names_[i].hash() != names_[first].hash()) {
        first = i;
        continue;
      }
      repeats.push_back({names_[i].line, names_[first].line});
    }
    names_ = {};
    std::sort(repeats.begin(), repeats.end(),
              [](const Repeat& a, const Repeat& b) { return a.line < b.line; });
    return repeats;
  }

  static bool is_grade(Role role) {
    return role == Role::midterm || role == Role::final ||
           role == Role::homework;
  }

  Role role_of(std::size_t i) const {
    return i < roles_.size() ? roles_[i] : beyond_;
  }

  // Settles the columns, or says why they cannot be, and then no row is
  // read.
  void lay_out(std::uintmax_t line, std::uintmax_t offset) {
    std::vector<std::string> header(
        header_text_.begin(),
        header_text_.begin() + static_cast<std::ptrdiff_t>(header_width_));
    auto laid_out = lay_out_columns(header, choice_);
    if (auto* error = std::get_if<Layout_error>(&laid_out)) {
      unknown_columns_ = true;
      std::visit(
          [&](auto& e) {
            sink_.take_diagnostic({line, offset, std::move(e)});
          },
          *error);
      return;
    }
    layout_ = std::move(std::get<Column_layout>(laid_out));
    const Column_layout& l = *layout_;
    std::size_t size = std::max(l.midterm, l.final) + 1;
    for (const std::size_t i : l.name) size = std::max(size, i + 1);
    for (const std::size_t i : l.homework) size = std::max(size, i + 1);
    beyond_ = l.every_other_column_is_homework ? Role::homework : Role::none;
    roles_.assign(size, beyond_);
    for (const std::size_t i : l.homework) roles_[i] = Role::homework;
    for (const std::size_t i : l.name) roles_[i] = Role::name;
    roles_[l.midterm] = Role::midterm;
    roles_[l.final] = Role::final;
    if (!l.unused.empty()) {
      Unused_columns unused;
      for (const std::size_t i : l.unused) unused.columns.push_back(column(i));
      sink_.take_diagnostic({line, offset, std::move(unused)});
    }
  }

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

  // The name of a row: its name cells joined, each trimmed, an empty one
  // left out, with their line ends read as blanks, and a warning for
  // those.
  std::string_view name_of(const Csv_row& row) {
    const std::vector<std::size_t>& columns = layout_->name;
    const std::string_view first = trimmed(row.cell(columns.front()));
    if (columns.size() == 1 &&
        first.find_first_of("\r\n") == std::string_view::npos)
      return first;
    name_.clear();
    bool line_ends = false;
    for (const std::size_t c : columns) {
      const std::string_view part = trimmed(row.cell(c));
      if (part.empty()) continue;
      if (!name_.empty()) name_ += layout_->last_name_first ? ", " : " ";
      for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '\r' && part[i] != '\n') {
          name_ += part[i];
          continue;
        }
        line_ends = true;
        name_ += ' ';
        if (part[i] == '\r' && i + 1 < part.size() && part[i + 1] == '\n') ++i;
      }
    }
    if (line_ends)
      sink_.take_diagnostic(
          {row.line, row.offset, Name_with_line_ends{excerpt_of(name_)}});
    return name_;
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
  const Column_choice& choice_;
  std::uintmax_t records_ = 0;
  std::vector<std::optional<Word_excerpt>> header_;
  std::vector<std::string> header_text_;
  // Up to the header's last cell that is not empty.
  std::size_t header_width_ = 0;
  // None until the columns are known, and where they cannot be; an
  // export of titles alone has none to know.
  std::optional<Column_layout> layout_;
  bool unknown_columns_ = false;
  // The role of each column up to the last of a grade or a name, and of
  // every column beyond.
  std::vector<Role> roles_;
  Role beyond_ = Role::none;
  // Which homework columns some student has a grade in.
  std::vector<bool> graded_;
  std::vector<Gap> gaps_;
  std::vector<Name_seen> names_;
  // Kept from row to row for their buffers.
  Student_info student_;
  std::vector<std::size_t> empty_;
  std::vector<std::size_t> graded_here_;
  // The text of each cell of the row being taken; empty where it holds no
  // grade.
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
                              const Csv_options& options) {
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
  Class_builder builder(sink, separator, options.columns);
  // The first row that is not a title is held until the row below it
  // tells whether it groups the header's columns.
  Csv_row row;
  Csv_row held;
  bool above_table = true;
  bool holding = false;
  const auto take_first = [&](const Csv_row& first) {
    bool guessed = false;
    if (!builder.is_header(first, guessed)) {
      builder.take_no_header();
      builder.take(first);
      return;
    }
    builder.take_header(first,
                        guessed || options.header_note == Header_note::always);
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
  const std::optional<std::uintmax_t> records = builder.finish();
  if (!say_how_the_input_ended(decoder, sink) && records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records.value_or(0);
}

Class_reading read_csv_class(std::istream& in, const Csv_options& options) {
  Class_reading reading;
  reading.records = read_csv_class(in, reading, options);
  return reading;
}
