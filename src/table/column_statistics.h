#ifndef FAILING_STUDENTS_TABLE_COLUMN_STATISTICS_H
#define FAILING_STUDENTS_TABLE_COLUMN_STATISTICS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "diagnostics/diagnostic.h"

namespace failing_students {

// One grade cell of a row that may hold statistics: its column, its value
// and how many decimals it is written with.
struct Statistic_cell {
  std::size_t column;
  double value;
  int decimals;
};

// The grades of each grade column of the students read so far, as far as a
// row of statistics under them needs them: their count, mean and spread,
// the least and greatest and the line that first gave each, how many fail,
// and the first few thousand of them for the median.
class Column_statistics {
 public:
  // The grades kept for the median of a column; past them, no row is
  // taken for the median.
  static constexpr std::size_t kept_for_median = 4096;

  // Takes a student's grade in column, from the row at line, out of scale.
  void take(std::size_t column, double grade, double scale,
            std::uintmax_t line);
  // Counts a student read.
  void count_student() { ++students_; }
  std::uintmax_t students() const { return students_; }

  // The statistic that every cell of a row is, each to the decimals it is
  // written with, where the row has three cells at least under three
  // students at least, some of whose grades differ; none where they are
  // not all one. The least and greatest count only where the cells come
  // from more than one row above. Where named says a statistic (a row named
  // "Max"), only that one, which one cell under one student may show.
  std::optional<Statistic> statistic_of(
      const std::vector<Statistic_cell>& cells,
      std::optional<Statistic> named) const;

 private:
  struct Column {
    std::uintmax_t count = 0;
    std::uintmax_t failing = 0;
    // The running mean and the sum of squared differences from it.
    double mean = 0;
    double squares = 0;
    double lowest = 0;
    double highest = 0;
    std::uintmax_t lowest_line = 0;
    std::uintmax_t highest_line = 0;
    std::vector<double> kept;
  };

  bool is(Statistic statistic, const Column& c,
          const Statistic_cell& cell) const;

  std::vector<Column> columns_;
  std::uintmax_t students_ = 0;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_COLUMN_STATISTICS_H
