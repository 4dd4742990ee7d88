#ifndef FAILING_STUDENTS_TABLE_HEADER_H
#define FAILING_STUDENTS_TABLE_HEADER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/diagnostic.h"
#include "diagnostics/reading_sink.h"
#include "roles.h"
#include "table/columns.h"
#include "table/table_row.h"

namespace failing_students {

// An export's header, where it has one, and what each of its columns
// holds.
class Table_header {
 public:
  // cells_named: a diagnostic names a cell as a spreadsheet does.
  // options: those given, each a shell's word with a blank after it, for a
  // command that a message suggests.
  Table_header(char separator, const Column_choice& choice,
               bool cells_named = false, std::string options = {})
      : choice_(choice),
        separator_(separator),
        cells_named_(cells_named),
        options_(std::move(options)) {}

  // Whether a row is the header: its first cell names a column of names,
  // or its cells after the first are 1, 2, 3 and on, or its second and
  // third cells hold text that is not a number and no later cell is a
  // number. guessed says whether only the last made it one.
  bool is_header(const Table_row& row, bool& guessed);

  // Whether a row without a word of the table may still be a header: its
  // cells after the first are distinct texts, none a placeholder for a
  // grade nor a letter grade.
  static bool names_columns_alone(const Table_row& row);

  // Whether the row above the header groups its columns ("Exams",
  // "Homework"): below names a column of names where above does not, or
  // below has an empty first cell, no number, and more cells with words of
  // the table than above, which looks like a header itself.
  bool groups(const Table_row& above, const Table_row& below);

  // Whether a row is the header again.
  bool repeats(const Table_row& row) const;

  // Takes a row as the header, says so where note is set, and settles the
  // columns by its words, and by the content of the rows below it (of
  // those gathered) where a role is taken by its place.
  void take(const Table_row& row, bool note, Reading_sink& sink,
            const std::vector<Table_row>* below = nullptr);

  // Settles the columns of an export without a header by their places, at
  // its first row.
  void take_none(const Table_row& first, Reading_sink& sink);

  // Takes the maximum of each grade column from a row of maxima right
  // under the header; an empty cell leaves its label's, and 0 or a
  // percentage is none.
  void take_maxima(const Table_row& row);

  // Says which grade columns are points out of a maximum, where any are, at
  // the row that told it; false where none is.
  bool say_maxima(std::uintmax_t line, std::uintmax_t offset,
                  Reading_sink& sink);

  // The maximum of column i's grades; 0 where they are percentages.
  double maximum_of(std::size_t i) const {
    if (!holds_grades(role_of(i))) return 0;
    const double m =
        i < maxima_.size() ? maxima_[i] : choice_.out_of.value_or(0);
    return m == 100 ? 0 : m;
  }
  // The most a grade of column i may be: its maximum, or 100.
  double scale_of(std::size_t i) const {
    const double m = maximum_of(i);
    return m > 0 ? m : 100;
  }
  // Whether the user gave the maximum of every column.
  bool every_maximum_chosen() const { return choice_.out_of.has_value(); }
  // Whether the user gave any column's maximum.
  bool maxima_chosen() const {
    return choice_.out_of || !choice_.column_out_of.empty();
  }
  // Whether any grade column is out of a maximum.
  bool any_maximum() const { return any_maximum_; }

  // Whether the columns are known; they are not before the header, nor
  // where they cannot be settled.
  bool settled() const { return layout_.has_value(); }
  // Whether the columns could not be settled, and no row can be read.
  bool unsettled() const { return unsettled_; }

  const Column_layout& layout() const { return *layout_; }
  std::optional<Role> role_of(std::size_t i) const {
    return i < roles_.size() ? roles_[i] : beyond_;
  }
  // Up to the last column of a name or a grade.
  std::size_t columns_with_roles() const { return roles_.size(); }
  // Up to the header's last cell that is not empty.
  std::size_t width() const { return width_; }
  // Where the header stands; 0 where there is none.
  std::uintmax_t line() const { return line_; }
  std::uintmax_t offset() const { return offset_; }

  // Column i, from 0, as a diagnostic names it.
  Column column(std::size_t i) const {
    return {i + 1, i < cells_.size() ? cells_[i] : std::nullopt};
  }

  // Column i's cell on a row's line, as a diagnostic names it.
  Column cell(std::size_t i, std::uintmax_t line) const {
    Column c = column(i);
    if (cells_named_) c.cell_row = line;
    return c;
  }

 private:
  void lay_out(std::uintmax_t line, std::uintmax_t offset,
               std::size_t row_width, Reading_sink& sink,
               const std::vector<Table_row>* below = nullptr);
  // Refuses names taken by their place from a column whose cells below
  // are no names; true where it does, with the columns' values and the
  // command that reads the one column of names there is.
  bool refuse_names_by_place(std::uintmax_t line, std::uintmax_t offset,
                             const std::vector<Table_row>& below,
                             Reading_sink& sink);
  // Gives the columns the maxima the user chose, which a row of maxima
  // does not override.
  void choose_maxima(std::size_t row_width);

  const Column_choice choice_;
  char separator_;
  bool cells_named_;
  std::string options_;
  std::vector<std::optional<Word_excerpt>> cells_;
  std::vector<std::string> texts_;
  std::size_t width_ = 0;
  std::uintmax_t line_ = 0;
  std::uintmax_t offset_ = 0;
  std::optional<Column_layout> layout_;
  bool unsettled_ = false;
  // The role of each column up to the last of a grade or a name, and of
  // every column beyond.
  std::vector<std::optional<Role>> roles_;
  std::optional<Role> beyond_ = std::nullopt;
  std::string with_point_;
  // Each column's maximum as its label or a row of maxima gives it; 0 for
  // none.
  std::vector<double> maxima_;
  std::vector<bool> chosen_;
  bool any_maximum_ = false;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_HEADER_H
