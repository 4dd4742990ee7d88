#include "table/student_row.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "table/cells.h"
#include "table/not_students.h"

namespace failing_students {

Row_reading Student_row_reader::read(const Table_row& row) {
  const Column_layout& layout = header_.layout();
  if (row.bad_quotes) {
    sink_.take_diagnostic(
        {row.line, row.offset,
         Row_error{excerpt_of(trimmed(row.cell(layout.name.front()))),
                   Malformed_quotes{header_.cell(*row.bad_quotes, row.line),
                                    row.unclosed}}});
    return Row_reading::unusable;
  }
  const std::string_view name = name_of(row);
  if (names_no_student(name)) {
    sink_.take_diagnostic(
        {row.line, row.offset, Not_a_student{excerpt_of(name)}});
    return Row_reading::left_out;
  }
  if (layout.status) {
    const std::string_view status = trimmed(row.cell(*layout.status));
    if (says_student_left(status)) {
      sink_.take_diagnostic(
          {row.line, row.offset,
           Student_who_left{excerpt_of(name), excerpt_of(status)}});
      return Row_reading::left_out;
    }
    if (says_staff(status)) {
      sink_.take_diagnostic({row.line, row.offset,
                             Staff_row{excerpt_of(name), excerpt_of(status)}});
      return Row_reading::left_out;
    }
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
    any_grade =
        any_grade || (holds_grades(header_.role_of(i)) && !texts_[i].empty());
  }
  // Blanks typed between the cells of a row, or a cell too many, would put
  // every grade in the wrong column.
  const std::size_t header_width = header_.width();
  const bool beyond_header =
      header_width > 1 && (row.size == 1 || width > header_width);
  if (!beyond_header && !name.empty() && !any_grade) {
    sink_.take_diagnostic(
        {row.line, row.offset, Row_without_grades{excerpt_of(name)}});
    return Row_reading::left_out;
  }
  if (!beyond_header && name.empty() && holds_no_number(row)) {
    sink_.take_diagnostic({row.line, row.offset, Row_of_text{}});
    return Row_reading::left_out;
  }
  std::size_t errors = 0;
  const auto fail = [&](std::uintmax_t offset, auto fault) {
    sink_.take_diagnostic(
        {row.line, offset, Row_error{excerpt_of(name), std::move(fault)}});
    ++errors;
  };
  if (beyond_header) {
    fail(row.offset, Cells_beyond_header{width, header_width});
    return Row_reading::unusable;
  }
  if (name.empty())
    fail(row.offset,
         Empty_cell{std::nullopt, header_.cell(layout.name.front(), row.line)});
  Student_info& s = student_;
  s.name = name;
  s.homework.clear();
  s.maxima.reset();
  const bool out_of_maxima = header_.any_maximum();
  if (out_of_maxima) maxima_.homework.clear();
  empty_.clear();
  graded_.clear();
  candidate_.reset();
  // The cells in the order of the row, so that its errors come in that
  // order too.
  const std::size_t end = std::max(row.size, header_.columns_with_roles());
  for (std::size_t i = 0; i < end; ++i) {
    const std::optional<Role> role = header_.role_of(i);
    if (!holds_grades(role)) continue;
    const std::string_view cell =
        i < texts_.size() ? texts_[i] : std::string_view();
    const std::uintmax_t offset =
        i < row.size ? row.cells[i].offset : row.offset;
    if (cell.empty()) {
      if (role == Role::homework)
        empty_.push_back(i);
      else
        fail(offset,
             Empty_cell{role == Role::midterm ? Role::midterm : Role::final,
                        header_.cell(i, row.line)});
      continue;
    }
    const auto g = grade_of(row, i, cell, separator_, with_point_);
    if (!g) {
      fail(offset,
           Unreadable_cell{excerpt_of(cell), header_.cell(i, row.line)});
      continue;
    }
    // A grade written as a percentage is one whatever its column's maximum;
    // a column that may be the sum of the others may pass it.
    const bool percentage = cell.back() == '%';
    any_percentage_ = any_percentage_ || percentage;
    if (!percentage && layout.maybe_computed != i) {
      if (const double scale = header_.scale_of(i); *g > scale) {
        fail(offset, Above_maximum{excerpt_of(cell), header_.cell(i, row.line),
                                   *g, scale});
        continue;
      }
      greatest_ = std::max(greatest_, *g);
    }
    const double maximum = percentage ? 0 : header_.maximum_of(i);
    if (role == Role::homework) {
      if (layout.maybe_computed == i)
        candidate_ = Computed_candidate{s.homework.size(), decimals_of(cell)};
      s.homework.push_back(*g);
      if (out_of_maxima) maxima_.homework.push_back(maximum);
      graded_.push_back(i);
    } else if (role == Role::midterm) {
      s.midterm = *g;
      maxima_.midterm = maximum;
    } else {
      s.final = *g;
      maxima_.final = maximum;
    }
  }
  if (errors > 0) return Row_reading::unusable;
  if (out_of_maxima) share_maxima();
  if (s.homework.empty()) {
    sink_.take_diagnostic(
        {row.line, row.offset, Student_without_homework{excerpt_of(s.name)}});
    return Row_reading::unusable;
  }
  return Row_reading::student;
}

// Gives the student the maxima of its grades: those of the row before where
// they are the same, as they are in most rows, so that a class shares a few.
void Student_row_reader::share_maxima() {
  const auto none = [](double m) { return m == 0; };
  if (none(maxima_.midterm) && none(maxima_.final) &&
      std::all_of(maxima_.homework.begin(), maxima_.homework.end(), none))
    return;
  if (!shared_maxima_ || *shared_maxima_ != maxima_)
    shared_maxima_ = std::make_shared<const Grade_maxima>(maxima_);
  student_.maxima = shared_maxima_;
}

// Whether no cell of a row reads as a number.
bool Student_row_reader::holds_no_number(const Table_row& row) {
  for (std::size_t i = 0; i < row.size; ++i) {
    const std::string_view text = grade_text(row.cell(i));
    if (!text.empty() && grade_of(row, i, text, separator_, with_point_))
      return false;
  }
  return true;
}

// The name of a row: its name cells joined, each trimmed, an empty one left
// out, with their line ends read as blanks, and a warning for those.
std::string_view Student_row_reader::name_of(const Table_row& row) {
  const Column_layout& layout = header_.layout();
  const std::vector<std::size_t>& columns = layout.name;
  const std::string_view first = trimmed(row.cell(columns.front()));
  if (columns.size() == 1 &&
      first.find_first_of("\r\n") == std::string_view::npos)
    return first;
  name_.clear();
  bool line_ends = false;
  for (const std::size_t c : columns) {
    const std::string_view part = trimmed(row.cell(c));
    if (part.empty()) continue;
    if (!name_.empty()) name_ += layout.last_name_first ? ", " : " ";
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

}  // namespace failing_students
