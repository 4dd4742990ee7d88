#include "table/table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "table/cells.h"
#include "table/columns.h"
#include "table/header.h"
#include "table/maxima.h"
#include "table/not_students.h"
#include "table/student_row.h"
#include "table/table_notes.h"
#include "table/table_row.h"

namespace failing_students {

// A class read from a table's rows, once its header, or the want of one,
// has settled the columns: each row to a student or its diagnostics, and
// what needs every row at the end.
class Table::Builder {
 public:
  Builder(Reading_sink& sink, char separator, const Table_options& options)
      : sink_(sink),
        header_note_(options.header_note),
        header_(separator, options.columns, options.cells_named),
        rows_(header_, separator, sink),
        notes_(header_, sink) {}

  // Takes the first row below the titles and any row that groups the
  // header's columns: the header, or where it is none, the first student's.
  void take_first(const Table_row& row) {
    bool guessed = false;
    if (!header_.is_header(row, guessed)) {
      header_.take_none(row, sink_);
      if (header_.settled()) notes_.begin(header_.layout());
      take(row);
      return;
    }
    header_.take(row, guessed || header_note_ == Header_note::always, sink_);
    if (header_.settled()) notes_.begin(header_.layout());
  }

  bool groups(const Table_row& above, const Table_row& below) {
    return header_.groups(above, below);
  }

  void take(const Table_row& row) {
    // A repeated header is said even where the columns are not settled.
    if (header_.repeats(row)) {
      sink_.take_diagnostic({row.line, row.offset, Repeated_header{}});
      return;
    }
    if (!header_.settled()) return;
    if (take_maxima(row)) return;
    switch (rows_.read(row)) {
      case Row_reading::left_out:
        return;
      case Row_reading::unusable:
        ++records_;
        maxima_open_ = false;
        return;
      case Row_reading::student:
        if (!a_student(row)) return;
        ++records_;
        maxima_open_ = false;
        notes_.take(rows_.student(), row.line, row.offset,
                    rows_.empty_homework(), rows_.graded_homework(),
                    rows_.candidate());
        return;
    }
  }

  // Takes a row of maxima between the header and the first student, and
  // says the maxima that the header's labels give before any other row's
  // diagnostics; true for a row of maxima.
  bool take_maxima(const Table_row& row) {
    if (!maxima_open_) return false;
    // Without a header, only the options give maxima, said at the first
    // row.
    if (header_.line() == 0) {
      maxima_open_ = false;
      header_.say_maxima(row.line, row.offset, sink_);
      return false;
    }
    const std::string_view name = first_name_cell(row);
    if (names_maxima_row(name)) {
      take_maxima_row(row);
      maxima_open_ = false;
      return true;
    }
    say_label_maxima();
    return false;
  }

  // Takes a row's maxima, and says them; maxima of 100 change nothing, and
  // the row is one more that is not a student's. Where the options give
  // every column's maximum, the row changes none.
  void take_maxima_row(const Table_row& row) {
    const Not_a_student not_one{excerpt_of(first_name_cell(row))};
    if (header_.every_maximum_chosen()) {
      say_label_maxima();
      sink_.take_diagnostic({row.line, row.offset, not_one});
      return;
    }
    header_.take_maxima(row);
    if (!header_.say_maxima(row.line, row.offset, sink_))
      sink_.take_diagnostic({row.line, row.offset, not_one});
  }

  // Says the maxima that the header's labels, or the options, give, once.
  void say_label_maxima() {
    if (label_maxima_said_) return;
    label_maxima_said_ = true;
    header_.say_maxima(header_.line(), header_.offset(), sink_);
  }

  std::string_view first_name_cell(const Table_row& row) const {
    return trimmed(row.cell(header_.layout().name.front()));
  }

  // Whether a row read as a student's is one: "Max" or "Min" under the
  // class is a statistic where it holds the highest or lowest grade of
  // each column above it, and is left out; otherwise it is a student, with
  // a warning.
  bool a_student(const Table_row& row) {
    const Student_info& s = rows_.student();
    const Extreme_name extreme = extreme_named(s.name);
    if (extreme == Extreme_name::none || !notes_.any_student()) return true;
    const bool highest = extreme == Extreme_name::highest;
    if (notes_.holds_extremes(s, rows_.graded_homework(), highest)) {
      sink_.take_diagnostic(
          {row.line, row.offset, Not_a_student{excerpt_of(s.name)}});
      return false;
    }
    sink_.take_diagnostic({row.line, row.offset,
                           Extreme_name_student{excerpt_of(s.name), highest}});
    return true;
  }

  // Whether the columns could not be settled, and no row was read.
  bool unsettled() const { return header_.unsettled(); }

  // Says what needs every row. Returns the number of rows read as records.
  std::uintmax_t finish() {
    if (header_.unsettled()) return 0;
    notes_.finish();
    say_marks();
    return records_;
  }

  // Refuses a class whose grades are all above 1 and at most 20 (or 10)
  // where no maximum is given: marks out of 20 read as percentages would
  // fail everyone, with nothing said.
  void say_marks() {
    const double greatest = rows_.greatest();
    if (header_.any_maximum() || header_.maxima_chosen() ||
        rows_.any_percentage() || greatest <= 1 || greatest > 20)
      return;
    sink_.take_diagnostic(
        {0, 0, Grades_like_marks{greatest <= 10 ? 10.0 : 20.0}});
  }

 private:
  Reading_sink& sink_;
  Header_note header_note_;
  Table_header header_;
  Student_row_reader rows_;
  Table_notes notes_;
  std::uintmax_t records_ = 0;
  // Until the first student's row, a row of maxima may come.
  bool maxima_open_ = true;
  bool label_maxima_said_ = false;
};

Table::Table(Reading_sink& sink, char separator, const Table_options& options)
    : sink_(sink),
      builder_(std::make_unique<Builder>(sink, separator, options)) {}

Table::~Table() = default;

void Table::take(const Table_row& row) {
  if (is_blank_row(row)) return;
  if (decided_) {
    read(row);
    return;
  }
  // Only the cells in use: a reader's row keeps more, for their buffers.
  Table_row& kept = window_.emplace_back();
  kept.line = row.line;
  kept.offset = row.offset;
  kept.size = row.size;
  kept.cells.assign(row.cells.begin(),
                    row.cells.begin() + static_cast<std::ptrdiff_t>(row.size));
  kept.bad_quotes = row.bad_quotes;
  kept.unclosed = row.unclosed;
  window_size_ += sizeof(Table_row);
  for (const Cell& cell : kept.cells)
    window_size_ += sizeof(Cell) + cell.text.size();
  if (window_.size() >= window_rows || window_size_ >= window_bytes) decide();
}

void Table::decide() {
  if (decided_) return;
  decided_ = true;
  for (const Table_row& row : window_) read(row);
  window_ = {};
  window_size_ = 0;
}

void Table::read(const Table_row& row) {
  if (above_table_) {
    if (!holding_) {
      if (!row.bad_quotes && cells_in_use(row) <= 1) {
        sink_.take_diagnostic(
            {row.line, row.offset, Title_row{excerpt_of(first_text(row))}});
        return;
      }
      held_ = row;
      holding_ = true;
      return;
    }
    above_table_ = false;
    holding_ = false;
    if (builder_->groups(held_, row)) {
      sink_.take_diagnostic({held_.line, held_.offset, Group_row{}});
      builder_->take_first(row);
      return;
    }
    builder_->take_first(held_);
  }
  builder_->take(row);
}

void Table::end_rows() {
  decide();
  if (holding_) builder_->take_first(held_);
  holding_ = false;
}

std::uintmax_t Table::finish() { return builder_->finish(); }

bool Table::unsettled() const { return builder_->unsettled(); }

}  // namespace failing_students
