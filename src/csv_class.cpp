#include "csv_class.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "input_source.h"
#include "number_extraction.h"

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// The whole input; the read error, if a read failed.
std::string read_all(std::istream& in, std::string& read_error) {
  Input_source source(in.rdbuf());
  std::string text;
  for (std::string_view block = source.next_block(); !block.empty();
       block = source.next_block())
    text += block;
  read_error = source.read_error();
  return text;
}

// UTF-16 with a byte-order mark as UTF-8, which glibc's iconv writes; or
// where it is not valid UTF-16, the offset of the first byte that does not
// decode.
std::variant<std::string, std::size_t> from_utf16(const std::string& text) {
  iconv_t converter = iconv_open("UTF-8", "UTF-16");
  // iconv_open says it failed with (iconv_t)-1, an integer made a pointer.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::size_t{0};
  std::string out(text.size() * 2 + 16, '\0');
  char* in_next = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out_next = out.data();
  std::size_t out_left = out.size();
  const std::size_t done =
      iconv(converter, &in_next, &in_left, &out_next, &out_left);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) || in_left != 0)
    return static_cast<std::size_t>(in_next - text.data());
  out.resize(out.size() - out_left);
  return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

struct Cell {
  std::string text;
  std::uintmax_t offset;
};

struct Row {
  std::uintmax_t offset;
  std::uintmax_t line;
  std::vector<Cell> cells;
  // The column whose quotes are wrong, if any, and whether it is a quoted
  // cell that the input ended inside.
  std::optional<std::size_t> bad_quotes;
  bool unclosed = false;
};

// Cuts the text into rows and cells: cells quoted with '"' may hold
// separators, line ends and doubled quotes; rows end at CR LF, LF or CR.
class Row_reader {
 public:
  Row_reader(std::string_view text, char separator, std::uintmax_t line)
      : text_(text), separator_(separator), line_(line) {}

  bool read(Row& row) {
    if (at_ >= text_.size()) return false;
    row.offset = at_;
    row.line = line_;
    row.cells.clear();
    row.bad_quotes.reset();
    row.unclosed = false;
    for (;;) {
      Cell cell{std::string(), at_};
      const bool ok = at_ < text_.size() && text_[at_] == '"'
                          ? read_quoted(cell.text, row)
                          : read_plain(cell.text);
      row.cells.push_back(std::move(cell));
      if (!ok) {
        row.bad_quotes = row.cells.size() - 1;
        skip_to_row_end();
        return true;
      }
      if (at_ >= text_.size()) return true;
      if (text_[at_] == separator_) {
        ++at_;
        if (at_ >= text_.size()) {
          row.cells.push_back({std::string(), at_});
          return true;
        }
        continue;
      }
      end_row();
      return true;
    }
  }

 private:
  bool row_end(char c) const { return c == '\n' || c == '\r'; }

  // Moves past a line end, CR LF being one.
  void end_row() {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')
      ++at_;
    ++at_;
    ++line_;
  }

  void skip_to_row_end() {
    while (at_ < text_.size() && !row_end(text_[at_])) ++at_;
    if (at_ < text_.size()) end_row();
  }

  bool read_plain(std::string& cell) {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != separator_ &&
           !row_end(text_[at_])) {
      // A quote inside a cell that does not begin with one is not guessed
      // at.
      if (text_[at_] == '"') return false;
      ++at_;
    }
    cell.assign(text_.substr(start, at_ - start));
    return true;
  }

  bool read_quoted(std::string& cell, Row& row) {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        row.unclosed = true;
        return false;
      }
      const char c = text_[at_];
      if (c == '"') {
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
          cell += '"';
          at_ += 2;
          continue;
        }
        ++at_;
        // After the closing quote, only the cell's end.
        return at_ >= text_.size() || text_[at_] == separator_ ||
               row_end(text_[at_]);
      }
      if (c == '\r' || c == '\n') {
        if (c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
          cell += c;
          ++at_;
        }
        ++line_;
      }
      cell += text_[at_];
      ++at_;
    }
  }

  std::string_view text_;
  char separator_;
  std::uintmax_t line_;
  std::size_t at_ = 0;
};

// The separator of the first row: a tab if it has one outside quotes, else
// ';' if it has one, else ','.
char find_separator(std::string_view text) {
  bool quoted = false;
  bool semicolon = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == '\t') return '\t';
    if (c == ';') semicolon = true;
  }
  return semicolon ? ';' : ',';
}

// Reads a grade cell whole, a decimal comma as a point where the separator
// is not a comma.
std::optional<double> grade_of(std::string_view cell, char separator) {
  std::string_view text = cell;
  std::string with_point;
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

bool is_blank_row(const Row& row) {
  return !row.bad_quotes &&
         std::all_of(row.cells.begin(), row.cells.end(),
                     [](const Cell& c) { return trimmed(c.text).empty(); });
}

// A row as a student, or the errors that keep it from being one.
class Class_builder {
 public:
  Class_builder(Reading_sink& sink, char separator)
      : sink_(sink), separator_(separator) {}

  void take_header(const Row& row) {
    for (const auto& cell : row.cells) {
      const std::string_view name = trimmed(cell.text);
      header_.push_back(name.empty() ? std::nullopt
                                     : std::optional(excerpt_of(name)));
    }
  }

  void take(const Row& row) {
    ++records_;
    const std::string_view name =
        row.cells.empty() ? std::string_view() : trimmed(row.cells[0].text);
    std::size_t errors = 0;
    const auto fail = [&](std::uintmax_t offset, auto fault) {
      said_.push_back(
          {row.line, offset, Row_error{excerpt_of(name), std::move(fault)}});
      ++errors;
    };
    if (row.bad_quotes) {
      fail(row.offset, Malformed_quotes{column(*row.bad_quotes), row.unclosed});
      return;
    }
    if (name.empty()) fail(row.offset, Empty_cell{std::nullopt, column(0)});
    Student_info s;
    s.name = name;
    const Grade_kind exams[] = {Grade_kind::midterm, Grade_kind::final};
    double* exam_grades[] = {&s.midterm, &s.final};
    for (std::size_t i = 1; i <= 2; ++i) {
      const std::string_view cell =
          i < row.cells.size() ? trimmed(row.cells[i].text) : "";
      const std::uintmax_t offset =
          i < row.cells.size() ? row.cells[i].offset : row.offset;
      if (cell.empty()) {
        fail(offset, Empty_cell{exams[i - 1], column(i)});
      } else if (const auto g = grade_of(cell, separator_)) {
        *exam_grades[i - 1] = *g;
      } else {
        fail(offset, Unreadable_cell{excerpt_of(cell), column(i)});
      }
    }
    std::vector<std::size_t> empty;
    for (std::size_t i = 3; i < row.cells.size(); ++i) {
      const std::string_view cell = trimmed(row.cells[i].text);
      if (cell.empty()) {
        empty.push_back(i);
      } else if (const auto g = grade_of(cell, separator_)) {
        s.homework.push_back(*g);
        if (graded_.size() <= i) graded_.resize(i + 1, false);
        graded_[i] = true;
      } else {
        fail(row.cells[i].offset, Unreadable_cell{excerpt_of(cell), column(i)});
      }
    }
    if (errors > 0) return;
    if (s.homework.empty()) {
      said_.push_back(
          {row.line, row.offset, Student_without_homework{excerpt_of(s.name)}});
      return;
    }
    if (!empty.empty())
      gaps_.push_back({said_.size(), row.line, row.offset, excerpt_of(s.name),
                       std::move(empty)});
    sink_.take_student(s);
  }

  // Hands on what was said of the rows, in their order, with a note of the
  // empty homework cells in columns that other students have grades in,
  // once every row is known. Returns the number of rows read.
  std::uintmax_t finish() {
    auto gap = gaps_.begin();
    for (std::size_t i = 0; i <= said_.size(); ++i) {
      for (; gap != gaps_.end() && gap->before == i; ++gap) {
        Missing_grades missing{std::move(gap->name), {}};
        for (const std::size_t c : gap->columns)
          if (c < graded_.size() && graded_[c])
            missing.columns.push_back(column(c));
        if (!missing.columns.empty())
          sink_.take_diagnostic({gap->line, gap->offset, std::move(missing)});
      }
      if (i < said_.size()) sink_.take_diagnostic(std::move(said_[i]));
    }
    return records_;
  }

 private:
  Column column(std::size_t i) const {
    return {i + 1, i < header_.size() ? header_[i] : std::nullopt};
  }

  // A student's empty homework cells, and where among the row errors the
  // row stands.
  struct Gap {
    std::size_t before;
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
  std::vector<Diagnostic> said_;
  std::vector<Gap> gaps_;
};

// Whether the first row is a header: its second or third cell holds text
// that is not a number.
bool is_header(const Row& row, char separator) {
  for (std::size_t i = 1; i <= 2 && i < row.cells.size(); ++i) {
    const std::string_view cell = trimmed(row.cells[i].text);
    if (!cell.empty() && !grade_of(cell, separator)) return true;
  }
  return false;
}

}  // namespace

std::uintmax_t read_csv_class(std::istream& in, Reading_sink& sink) {
  std::string read_error;
  std::string text = read_all(in, read_error);
  // A read that failed may have cut the last row short: it is not used.
  if (!read_error.empty()) {
    const std::size_t end = text.find_last_of("\r\n");
    text.resize(end == std::string::npos ? 0 : end + 1);
  }
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    std::variant<std::string, std::size_t> converted = from_utf16(text);
    if (const auto* bad = std::get_if<std::size_t>(&converted)) {
      sink.take_diagnostic({0, *bad, Invalid_utf16{*bad + 1}});
      return 0;
    }
    text = std::move(std::get<std::string>(converted));
  }
  // Offsets count from here: they only order the diagnostics.
  std::string_view rest = text;
  if (rest.starts_with(utf8_mark)) rest.remove_prefix(utf8_mark.size());
  std::uintmax_t line = 1;
  char separator = 0;
  // A first line "sep=;" names the separator, as some spreadsheets write.
  if (rest.starts_with("sep=") && rest.size() >= 5) {
    const std::size_t end = rest.find_first_of("\r\n");
    if (end == 5 || (end == std::string_view::npos && rest.size() == 5)) {
      separator = rest[4];
      std::size_t after = end == std::string_view::npos ? rest.size() : end + 1;
      if (end != std::string_view::npos && rest[end] == '\r' &&
          end + 1 < rest.size() && rest[end + 1] == '\n')
        ++after;
      rest.remove_prefix(after);
      line = 2;
    }
  }
  if (separator == 0) separator = find_separator(rest);

  Row_reader rows(rest, separator, line);
  Class_builder builder(sink, separator);
  Row row;
  bool first = true;
  while (rows.read(row)) {
    if (is_blank_row(row)) continue;
    if (first) {
      first = false;
      if (!row.bad_quotes && is_header(row, separator)) {
        builder.take_header(row);
        continue;
      }
    }
    builder.take(row);
  }
  const std::uintmax_t records = builder.finish();
  if (!read_error.empty())
    sink.take_diagnostic({0, 0, Read_error{read_error}});
  else if (records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

Class_reading read_csv_class(std::istream& in) {
  Class_reading reading;
  reading.records = read_csv_class(in, reading);
  return reading;
}
