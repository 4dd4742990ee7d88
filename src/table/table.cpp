#include "table/table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "table/cells.h"
#include "table/column_statistics.h"
#include "table/columns.h"
#include "table/header.h"
#include "table/held_sink.h"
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
        header_(separator, options.columns, options.cells_named,
                options.options),
        rows_(header_, separator, sink_),
        notes_(header_, sink_) {}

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
    header_.take(row, guessed || header_note_ == Header_note::always, sink_,
                 window_);
    if (header_.settled()) notes_.begin(header_.layout());
  }

  // The rows gathered before the table is decided, while they are read;
  // null after.
  void see_window(const std::vector<Table_row>* window) { window_ = window; }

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
        see_row_under_candidates();
        return;
      case Row_reading::unusable:
        release_as_students();
        ++records_;
        maxima_open_ = false;
        return;
      case Row_reading::student:
        if (hold_statistics(row)) return;
        release_as_students();
        take_student(rows_.student(), row.line, row.offset,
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

  // Holds a row read as a student's whose grade in each column is one
  // statistic of the students' above it: it is one under the class, where
  // no student's row follows. A row named for a statistic that it does not
  // hold ("Max", "Min", first names too) is a student's, with a warning.
  bool hold_statistics(const Table_row& row) {
    const Student_info& s = rows_.student();
    const Column_layout& layout = header_.layout();
    const std::vector<std::size_t>& graded = rows_.graded_homework();
    cells_.clear();
    const auto add = [&](std::size_t i, double x) {
      cells_.push_back({i, x, decimals_of(trimmed(row.cell(i)))});
    };
    add(layout.midterm, s.midterm);
    add(layout.final, s.final);
    for (std::size_t k = 0; k < graded.size(); ++k)
      add(graded[k], s.homework[k]);
    const Extreme_name extreme = extreme_named(s.name);
    std::optional<Statistic> named;
    if (extreme != Extreme_name::none)
      named = extreme == Extreme_name::highest ? Statistic::highest
                                               : Statistic::lowest;
    const std::optional<Statistic> statistic =
        statistics_.statistic_of(cells_, named);
    if (!statistic) {
      if (named && statistics_.students() > 0)
        sink_.take_diagnostic(
            {row.line, row.offset,
             Extreme_name_student{excerpt_of(s.name),
                                  extreme == Extreme_name::highest}});
      return false;
    }
    candidates_.push_back({s, row.line, row.offset, rows_.empty_homework(),
                           graded, rows_.candidate(), *statistic,
                           sink_.hold()});
    rows_since_candidate_ = 0;
    if (candidates_.size() > most_held) say_statistics();
    return true;
  }

  // Takes a student read from a row.
  void take_student(const Student_info& s, std::uintmax_t line,
                    std::uintmax_t offset,
                    const std::vector<std::size_t>& empty,
                    const std::vector<std::size_t>& graded,
                    const std::optional<Computed_candidate>& candidate) {
    ++records_;
    maxima_open_ = false;
    const Column_layout& layout = header_.layout();
    statistics_.count_student();
    statistics_.take(layout.midterm, s.midterm,
                     header_.scale_of(layout.midterm), line);
    statistics_.take(layout.final, s.final, header_.scale_of(layout.final),
                     line);
    for (std::size_t k = 0; k < graded.size(); ++k)
      statistics_.take(graded[k], s.homework[k], header_.scale_of(graded[k]),
                       line);
    notes_.take(s, line, offset, empty, graded, candidate);
  }

  // A row below the class's students, or as many as may be, that held
  // statistics: the rows held under the first are read as theirs.
  void see_row_under_candidates() {
    if (!candidates_.empty() && ++rows_since_candidate_ > most_held)
      say_statistics();
  }

  // The rows held as statistics are students' after all: a student's row
  // follows them.
  void release_as_students() {
    if (candidates_.empty()) return;
    for (const Candidate& c : candidates_) {
      sink_.insert_at(c.place);
      take_student(c.student, c.line, c.offset, c.empty, c.graded, c.candidate);
      sink_.append();
    }
    candidates_.clear();
    sink_.release();
  }

  // The rows held as statistics are: no student's row follows them.
  void say_statistics() {
    for (const Candidate& c : candidates_) {
      sink_.insert_at(c.place);
      sink_.take_diagnostic(
          {c.line, c.offset,
           Statistics_row{excerpt_of(c.student.name), c.statistic}});
      sink_.append();
    }
    candidates_.clear();
    sink_.release();
  }

  // Whether the columns could not be settled, and no row was read.
  bool unsettled() const { return header_.unsettled(); }

  // Says what the rows held as statistics are, once no row is left.
  void end_rows() { say_statistics(); }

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
  // The rows held while they may be statistics under the class: each
  // student, and where in what is held its fate is said; no more than a
  // few, and no more than a few rows after the last.
  struct Candidate {
    Student_info student;
    std::uintmax_t line;
    std::uintmax_t offset;
    std::vector<std::size_t> empty;
    std::vector<std::size_t> graded;
    std::optional<Computed_candidate> candidate;
    Statistic statistic;
    Held_sink::Place place;
  };
  static constexpr std::size_t most_held = 64;

  Held_sink sink_;
  Header_note header_note_;
  Table_header header_;
  Student_row_reader rows_;
  Table_notes notes_;
  std::uintmax_t records_ = 0;
  // Until the first student's row, a row of maxima may come.
  bool maxima_open_ = true;
  const std::vector<Table_row>* window_ = nullptr;
  Column_statistics statistics_;
  std::vector<Statistic_cell> cells_;
  std::vector<Candidate> candidates_;
  std::size_t rows_since_candidate_ = 0;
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
  builder_->see_window(&window_);
  for (const Table_row& row : window_) read(row);
  builder_->see_window(nullptr);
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
  builder_->end_rows();
}

void Table::stop_short() {
  decide();
  builder_->end_rows();
}

std::uintmax_t Table::finish() { return builder_->finish(); }

bool Table::unsettled() const { return builder_->unsettled(); }

}  // namespace failing_students
