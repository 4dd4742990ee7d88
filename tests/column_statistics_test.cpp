/*
 * Tests how Column_statistics recognises a table row that holds a statistic of the class and not a
 * student's grades. The helper of feeds it the students, row builds the cells of the row in
 * question, and statistic_of is asked which statistic fits them all, with or without a name that
 * the row claims.
 */
#include "table/column_statistics.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

using namespace failing_students;

namespace {

// The students above, a row of grades each, in columns 0, 1 and 2, out of
// 100; line by line from 2.
Column_statistics of(const std::vector<std::vector<double>>& students) {
  Column_statistics statistics;
  std::uintmax_t line = 2;
  for (const auto& grades : students) {
    statistics.count_student();
    for (std::size_t c = 0; c < grades.size(); ++c)
      statistics.take(c, grades[c], 100, line);
    ++line;
  }
  return statistics;
}

// Every cell gets the same number of decimals, the precision to which its value is compared.
std::vector<Statistic_cell> row(const std::vector<double>& values,
                                int decimals = 0) {
  std::vector<Statistic_cell> cells;
  for (std::size_t c = 0; c < values.size(); ++c)
    cells.push_back({c, values[c], decimals});
  return cells;
}

TEST(ColumnStatistics, TellWhichStatisticARowHolds) {
  // By column, the means are 73.33, 65 and 70, and the medians 70, 75 and 90. One grade in each
  // counts as failing: 50, 40 and 20.
  const std::vector<std::vector<double>> three{
      {50, 40, 90}, {70, 80, 100}, {100, 75, 20}};
  // The field named is the statistic that the row's label claims, if it has one; found is the
  // answer expected.
  const struct {
    const char* label;
    std::vector<Statistic_cell> cells;
    std::optional<Statistic> named;
    std::optional<Statistic> found;
  } cases[] = {
      {"the count", row({3, 3, 3}), std::nullopt, Statistic::count},
      {"the count failing", row({1, 1, 1}), std::nullopt, Statistic::failing},
      {"the mean, to its decimals", row({73.33, 65, 70}, 2), std::nullopt,
       Statistic::mean},
      {"the median, not the mean", row({70, 75, 90}), std::nullopt,
       Statistic::median},
      {"the lowest, of several rows", row({50, 40, 20}), std::nullopt,
       Statistic::lowest},
      {"the highest, of several rows", row({100, 80, 100}), std::nullopt,
       Statistic::highest},
      {"the deviation of a sample", row({25.2, 21.8, 43.6}, 1), std::nullopt,
       Statistic::deviation},
      {"the deviation of the class", row({20.5, 17.8, 35.6}, 1), std::nullopt,
       Statistic::deviation},
      {"a mean to too few decimals", row({73.3, 65, 70}, 2), std::nullopt,
       std::nullopt},
      {"no statistic at all", row({60, 60, 60}), std::nullopt, std::nullopt},
      {"two cells tell nothing", row({3, 3}), std::nullopt, std::nullopt},
      {"one student's own row is no lowest", row({50, 40, 90}), std::nullopt,
       std::nullopt},
      {"but where its name says so", row({50, 40, 20}), Statistic::lowest,
       Statistic::lowest},
      {"a name says only its own", row({50, 40, 20}), Statistic::highest,
       std::nullopt},
  };
  // For the first column the squared distances from the mean add up to 1266.67: divided by 2 this
  // gives a deviation of 25.2, divided by 3 one of 20.5, and both are accepted.
  const Column_statistics statistics = of(three);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(statistics.statistic_of(c.cells, c.named), c.found);
  }
}

TEST(ColumnStatistics, TellNothingUnderStudentsAlikeOrTooFew) {
  // Every grade is each statistic of grades that are all alike.
  EXPECT_EQ(of({{60, 60, 60}, {60, 60, 60}, {60, 60, 60}})
                .statistic_of(row({60, 60, 60}), std::nullopt),
            std::nullopt);
  // The row holds the true means, (50 + 70) / 2 = 60 and so on, but two students are too few for a
  // row without a name.
  EXPECT_EQ(of({{50, 40, 90}, {70, 80, 100}})
                .statistic_of(row({60, 60, 95}), std::nullopt),
            std::nullopt);
  // A named row needs one student.
  EXPECT_EQ(of({{50, 40, 90}}).statistic_of(row({50}), Statistic::highest),
            Statistic::highest);
}

// The median is of the first grades of a column only.
TEST(ColumnStatistics, TakeTheMedianOfTheFirstGradesOnly) {
  std::vector<std::vector<double>> many{{100, 100, 100}};
  // With the first row this makes kept_for_median + 1 students. That row's 100 matters: 50 and 10
  // in equal numbers would have a median of 30, but 100, 50, 10, 50, 10 has 50.
  for (std::size_t i = 1; i < Column_statistics::kept_for_median + 1; ++i)
    many.push_back({i % 2 == 1 ? 50.0 : 10.0, i % 3 != 0 ? 60.0 : 20.0,
                    i % 5 != 0 ? 95.0 : 5.0});
  const std::vector<Statistic_cell> median = row({50, 60, 95});
  // With more grades than are kept, the row is not recognised as the median.
  EXPECT_EQ(of(many).statistic_of(median, std::nullopt), std::nullopt);
  // Two fewer leave kept_for_median - 1 students, whose grades are all kept.
  many.pop_back();
  many.pop_back();
  EXPECT_EQ(of(many).statistic_of(median, std::nullopt), Statistic::median);
}

}  // namespace
