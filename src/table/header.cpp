/*
 * Tells a table's header row from its other rows and settles what each column holds. is_header(),
 * groups() and repeats() only judge rows; take() or take_none() then runs lay_out(), which stores
 * the roles, or marks the columns unsettled after a diagnostic. cells_, texts_, maxima_ and roles_
 * share one column index from 0, and beyond_ answers for columns past roles_. take_maxima() and
 * say_maxima() read the roles, so they come after the columns are settled.
 */
#include "table/header.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <variant>

#include "table/cells.h"
#include "table/column_content.h"
#include "table/maxima.h"

namespace failing_students {

namespace {

// What teachers write for a grade not given, beyond what platforms write.
bool is_placeholder(std::string_view text) {
  static constexpr std::string_view placeholders[] = {
      "abs", "absent", "x", "?", "na", "inc", "nc", "missing"};
  return std::any_of(std::begin(placeholders), std::end(placeholders),
                     [&](std::string_view p) { return same_letters(text, p); });
}

// A letter grade: A to F, with + or - after it.
bool is_letter_grade(std::string_view text) {
  if (text.empty() || text.size() > 2) return false;
  // Clearing bit 0x20 makes 'b' (0x62) 'B' (0x42), and only a to f in either case land in the
  // range below. "b+" passes, "B2" and "Ab" do not.
  const char letter = static_cast<char>(text[0] & ~0x20);
  if (letter < 'A' || letter > 'F') return false;
  return text.size() == 1 || text[1] == '+' || text[1] == '-';
}

}  // namespace

// The tests run from the surest to the weakest. guessed can be left true beside an answer of
// false, so it counts only where the answer is true.
bool Table_header::is_header(const Table_row& row, bool& guessed) {
  guessed = false;
  if (row.bad_quotes) return false;
  if (names_name_column(trimmed(row.cell(0)))) return true;
  std::size_t width = 0;
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) width = i + 1;
  // At least 1, 2 and 3: a student's grades can be 1 and 2.
  bool counted = width > 3;
  // ",1,2,3,," has width 4, so cells 1 to 3 must read "1", "2" and "3"; the empty cells at its end
  // are not compared, but one in between ends the count.
  for (std::size_t i = 1; i < width && counted; ++i)
    counted = trimmed(row.cell(i)) == std::to_string(i);
  if (counted) return true;
  const auto is_text = [&](std::size_t i) {
    const std::string_view cell = grade_text(row.cell(i));
    return !cell.empty() && !grade_of(row, i, cell, separator_, with_point_);
  };
  if (row.size < 3 || !is_text(1) || !is_text(2)) return false;
  // Empty cells are let through here, unlike in the second and third, as a header may leave later
  // columns unnamed.
  for (std::size_t i = 3; i < row.size; ++i) {
    const std::string_view cell = grade_text(row.cell(i));
    if (!cell.empty() && grade_of(row, i, cell, separator_, with_point_))
      return false;
  }
  // One cell with a word of the table clears the guess, and the row is then a header without the
  // stricter test at the end.
  guessed = true;
  for (std::size_t i = 0; i < row.size && guessed; ++i)
    guessed = !holds_column_word(row.cell(i));
  // Without a word of the table, a student's row of placeholders or letter
  // grades ("Ann Lee,abs,abs,abs", "Ann Lee,B,C,A") would pass for one: a
  // header's cells are distinct texts, none of them such.
  return !guessed || names_columns_alone(row);
}

bool Table_header::names_columns_alone(const Table_row& row) {
  std::vector<std::string_view> seen;
  // The first cell is left out, as it may be a student's name. Texts are compared exactly, so "Ann
  // Lee,Art,Bio,Art" fails at its second "Art".
  for (std::size_t i = 1; i < row.size; ++i) {
    const std::string_view text = trimmed(row.cell(i));
    if (text.empty()) continue;
    if (says_no_grade(text) || is_placeholder(text) || is_letter_grade(text) ||
        std::find(seen.begin(), seen.end(), text) != seen.end())
      return false;
    seen.push_back(text);
  }
  return true;
}

bool Table_header::groups(const Table_row& above, const Table_row& below) {
  if (above.bad_quotes || below.bad_quotes) return false;
  if (!names_name_column(trimmed(above.cell(0))) &&
      names_name_column(trimmed(below.cell(0))))
    return true;
  // From here on both rows lack a column of names, or above has one; below can then only continue
  // a header, which an empty first cell shows.
  if (!trimmed(below.cell(0)).empty()) return false;
  const auto with_words = [](const Table_row& row) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < row.size; ++i)
      if (holds_column_word(row.cell(i))) ++n;
    return n;
  };
  for (std::size_t i = 0; i < below.size; ++i) {
    const std::string_view text = grade_text(below.cell(i));
    if (!text.empty() && grade_of(below, i, text, separator_, with_point_))
      return false;
  }
  bool guessed = false;
  // A tie is not enough: below must have strictly more cells with words. Whether above was only
  // guessed to be a header makes no difference here.
  return with_words(below) > with_words(above) && is_header(above, guessed);
}

bool Table_header::repeats(const Table_row& row) const {
  if (texts_.empty() || row.bad_quotes) return false;
  // Runs to the longer of the two, so that extra cells on either side must be empty:
  // "Name,Midterm,," repeats "Name,Midterm", but "Name,Midterm,x" does not.
  for (std::size_t i = 0; i < std::max(row.size, texts_.size()); ++i) {
    const std::string_view named =
        i < texts_.size() ? texts_[i] : std::string_view();
    if (trimmed(row.cell(i)) != named) return false;
  }
  return true;
}

// Appends to the column vectors without clearing them, so it is meant for one header per object; a
// second call would put its columns after the first's.
void Table_header::take(const Table_row& row, bool note, Reading_sink& sink,
                        const std::vector<Table_row>* below) {
  for (std::size_t i = 0; i < row.size; ++i) {
    const std::string_view name = trimmed(row.cell(i));
    cells_.push_back(name.empty() ? std::nullopt
                                  : std::optional(excerpt_of(name)));
    texts_.emplace_back(name);
    maxima_.push_back(maximum_in_label(name).value_or(0));
    if (!name.empty()) width_ = i + 1;
  }
  line_ = row.line;
  offset_ = row.offset;
  if (note)
    sink.take_diagnostic({row.line, row.offset, Header_row{separator_}});
  // Comes last, as it reads the texts and width gathered above. The row width is 0 because the
  // header's own texts say how many columns there are.
  lay_out(row.line, row.offset, 0, sink, below);
}

void Table_header::take_maxima(const Table_row& row) {
  if (maxima_.size() < row.size) maxima_.resize(row.size, 0);
  for (std::size_t i = 0; i < row.size; ++i) {
    // A column whose maximum the user chose is skipped, whatever the row says.
    if (!holds_grades(role_of(i)) || (i < chosen_.size() && chosen_[i]))
      continue;
    const std::string_view text = grade_text(row.cell(i));
    if (text.empty()) continue;
    const auto m = grade_of(row, i, text, separator_, with_point_);
    // Replaces the label's maximum even when the cell gives none: "50" stores 50, while "0", "40%"
    // or a word stores 0.
    maxima_[i] = m && *m > 0 && text.back() != '%' ? *m : 0;
  }
}

bool Table_header::say_maxima(std::uintmax_t line, std::uintmax_t offset,
                              Reading_sink& sink) {
  Grades_out_of_maxima fact;
  // maximum_of() gives 0 for columns without grades and for a maximum of 100, so neither is
  // listed.
  for (std::size_t i = 0; i < maxima_.size(); ++i)
    if (const double m = maximum_of(i); m > 0)
      fact.columns.push_back({column(i), m});
  any_maximum_ = !fact.columns.empty();
  if (any_maximum_) sink.take_diagnostic({line, offset, std::move(fact)});
  return any_maximum_;
}

void Table_header::choose_maxima(std::size_t row_width) {
  const Column_layout& l = *layout_;
  if (!maxima_chosen()) return;
  // Sized to reach every column known so far or chosen: a choice for index 6 needs at least 7
  // entries, even if the header is narrower.
  std::size_t size = std::max({maxima_.size(), roles_.size(), row_width});
  for (const auto& chosen : l.chosen_maxima)
    size = std::max(size, chosen.first + 1);
  maxima_.resize(size, 0);
  chosen_.assign(size, false);
  // The maximum for all columns goes in first, so that one chosen for a single column overrides
  // it.
  if (choice_.out_of) {
    std::fill(maxima_.begin(), maxima_.end(), *choice_.out_of);
    std::fill(chosen_.begin(), chosen_.end(), true);
  }
  for (const auto& [i, maximum] : l.chosen_maxima) {
    maxima_[i] = maximum;
    chosen_[i] = true;
  }
}

bool Table_header::refuse_names_by_place(std::uintmax_t line,
                                         std::uintmax_t offset,
                                         const std::vector<Table_row>& below,
                                         Reading_sink& sink) {
  const Column_layout& l = *layout_;
  // A place is no evidence alone: row numbers or student numbers in the
  // first column are no names, whatever its place.
  if (!l.name_by_place || l.name.size() != 1) return false;
  const std::size_t at = l.name.front();
  const Column_content names = content_of(below, line, at);
  // With no filled cell below there is nothing to judge by, and the place stands.
  if (names.filled == 0 || names.holds_names()) return false;
  sink.take_diagnostic({line, offset, Names_not_found{column(at)}});
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < width_; ++i) {
    const Column_content content = content_of(below, line, i);
    Column_values values{column(i), {}};
    for (const std::string_view v : content.first)
      values.values.push_back(excerpt_of(v));
    sink.take_diagnostic({line, offset, std::move(values)});
    // Only a column that has no role yet is offered, so that the suggested command does not take
    // one from another role.
    if (i != at && content.holds_names() &&
        std::find(l.unused.begin(), l.unused.end(), i) != l.unused.end())
      candidates.push_back(i);
  }
  // The names are refused even when no other column can be suggested.
  if (candidates.empty()) return true;
  // A column is named with --csv, which a workbook is read with too.
  const bool csv = options_.starts_with("--csv ") ||
                   options_.find(" --csv ") != std::string::npos;
  Command_to_run command{csv ? options_ : "--csv " + options_,
                         Role::name,
                         column(candidates.front()),
                         {}};
  for (std::size_t k = 1; k < candidates.size(); ++k)
    command.others.push_back(column(candidates[k]));
  sink.take_diagnostic({line, offset, std::move(command)});
  return true;
}

// No texts are stored, so the layout gets an empty header and must go by the row's width;
// diagnostics name columns by number alone.
void Table_header::take_none(const Table_row& first, Reading_sink& sink) {
  lay_out(first.line, first.offset, first.size, sink);
}

void Table_header::lay_out(std::uintmax_t line, std::uintmax_t offset,
                           std::size_t row_width, Reading_sink& sink,
                           const std::vector<Table_row>* below) {
  const std::vector<std::string> header(
      texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(width_));
  auto laid_out = lay_out_columns(header, choice_, row_width);
  if (auto* error = std::get_if<Layout_error>(&laid_out)) {
    unsettled_ = true;
    std::visit(
        [&](auto& e) {
          sink.take_diagnostic({line, offset, std::move(e)});
        },
        *error);
    return;
  }
  // Stored before the check below, which reads layout_; a refusal empties it again, so settled()
  // stays false.
  layout_ = std::move(std::get<Column_layout>(laid_out));
  if (below != nullptr && refuse_names_by_place(line, offset, *below, sink)) {
    layout_.reset();
    unsettled_ = true;
    return;
  }
  const Column_layout& l = *layout_;
  // One past the last column with a role: midterm 2, final 3 and homework 4 and 5 give 6.
  std::size_t size = std::max(l.midterm, l.final) + 1;
  for (const std::size_t i : l.name) size = std::max(size, i + 1);
  for (const std::size_t i : l.homework) size = std::max(size, i + 1);
  if (l.status) size = std::max(size, *l.status + 1);
  beyond_ = l.every_other_column_is_homework ? std::optional(Role::homework)
                                             : std::nullopt;
  // Columns without a role of their own get beyond_ first, and the assignments below overwrite it.
  // Without this, gaps would not count as homework when every other column does.
  roles_.assign(size, beyond_);
  for (const std::size_t i : l.homework) roles_[i] = Role::homework;
  for (const std::size_t i : l.name) roles_[i] = Role::name;
  if (l.status) roles_[*l.status] = Role::status;
  roles_[l.midterm] = Role::midterm;
  roles_[l.final] = Role::final;
  // Needs roles_ at its full size, which it uses to size maxima_.
  choose_maxima(row_width);
  if (!l.unused.empty()) {
    Unused_columns unused;
    for (const std::size_t i : l.unused) unused.columns.push_back(column(i));
    sink.take_diagnostic({line, offset, std::move(unused)});
  }
  if (l.name_by_place || l.midterm_by_place || l.final_by_place ||
      l.homework_by_place || l.exams_by_order) {
    // Where the header's words did not say, what was guessed is said.
    Columns_read read;
    const auto add = [&](Role role, const std::vector<std::size_t>& at,
                         bool by_place) {
      std::vector<Column> columns;
      columns.reserve(at.size());
      for (const std::size_t i : at) columns.push_back(column(i));
      const bool by_order =
          l.exams_by_order && (role == Role::midterm || role == Role::final);
      read.roles.push_back({role, std::move(columns), by_place, by_order});
    };
    // Once anything was guessed, the exams and homework are all reported, each with its own
    // by_place flag, but the name only if it was guessed.
    if (l.name_by_place) add(Role::name, l.name, true);
    add(Role::midterm, {l.midterm}, l.midterm_by_place);
    add(Role::final, {l.final}, l.final_by_place);
    add(Role::homework, l.homework, l.homework_by_place);
    sink.take_diagnostic({line, offset, std::move(read)});
  }
}

}  // namespace failing_students
