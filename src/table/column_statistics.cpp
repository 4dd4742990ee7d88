#include "table/column_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace failing_students {

namespace {

// Half a unit of the last of 0 to 17 decimals: looked up, as every row
// under three students is tested.
constexpr auto half_units = [] {
  std::array<double, 18> half{};
  double unit = 1;
  for (double& h : half) {
    h = unit / 2;
    unit /= 10;
  }
  return half;
}();

// Whether x, written with decimals digits after the point, is stat rounded
// so: a mean of 63.333... is 63.33 and 63.3, not 63.4.
bool near(double x, double stat, int decimals) {
  const double half = decimals < 0 ? 0.5
                      : static_cast<std::size_t>(decimals) < half_units.size()
                          ? half_units[static_cast<std::size_t>(decimals)]
                          : 0.5 * std::pow(10.0, -decimals);
  return std::fabs(x - stat) <= half * (1 + 1e-9) + 1e-12 * std::fabs(stat);
}

constexpr Statistic every_statistic[] = {
    Statistic::count,    Statistic::failing, Statistic::mean,
    Statistic::median,   Statistic::lowest,  Statistic::highest,
    Statistic::deviation};

}  // namespace

void Column_statistics::take(std::size_t column, double grade, double scale,
                             std::uintmax_t line) {
  if (columns_.size() <= column) columns_.resize(column + 1);
  Column& c = columns_[column];
  ++c.count;
  // Welford's running mean and squares: no sum of a million grades.
  const double before = c.mean;
  c.mean += (grade - before) / static_cast<double>(c.count);
  c.squares += (grade - before) * (grade - c.mean);
  if (c.count == 1 || grade < c.lowest) {
    c.lowest = grade;
    c.lowest_line = line;
  }
  if (c.count == 1 || grade > c.highest) {
    c.highest = grade;
    c.highest_line = line;
  }
  if (grade < 0.6 * scale) ++c.failing;
  // Kept in order, so that the median is at hand.
  if (c.kept.size() < kept_for_median && c.count <= kept_for_median)
    c.kept.insert(std::upper_bound(c.kept.begin(), c.kept.end(), grade), grade);
}

bool Column_statistics::is(Statistic statistic, const Column& c,
                           const Statistic_cell& cell) const {
  const double x = cell.value;
  const auto n = static_cast<double>(c.count);
  switch (statistic) {
    case Statistic::count:
      return x == n;
    case Statistic::failing:
      return x == static_cast<double>(c.failing);
    case Statistic::mean:
      return near(x, c.mean, cell.decimals);
    case Statistic::median: {
      if (c.count > kept_for_median) return false;
      const std::size_t half = c.kept.size() / 2;
      const double median = c.kept.size() % 2 == 1
                                ? c.kept[half]
                                : (c.kept[half - 1] + c.kept[half]) / 2;
      return near(x, median, cell.decimals);
    }
    case Statistic::lowest:
      return x == c.lowest;
    case Statistic::highest:
      return x == c.highest;
    case Statistic::deviation:
      return c.count > 1 &&
             (near(x, std::sqrt(c.squares / n), cell.decimals) ||
              near(x, std::sqrt(c.squares / (n - 1)), cell.decimals));
  }
  return false;
}

std::optional<Statistic> Column_statistics::statistic_of(
    const std::vector<Statistic_cell>& cells,
    std::optional<Statistic> named) const {
  // A row named for the statistic it holds needs less to tell it: one
  // student above, one cell. Else three of each: under two students, a
  // student of 2, 2, 2 would be their count.
  if (students_ < (named ? 1U : 3U) || cells.size() < (named ? 1U : 3U))
    return std::nullopt;
  bool spread = false;
  for (const Statistic_cell& cell : cells) {
    if (cell.column >= columns_.size() || columns_[cell.column].count == 0)
      return std::nullopt;
    const Column& c = columns_[cell.column];
    spread = spread || c.lowest != c.highest;
  }
  // Where every student has the same grades, each is every statistic of
  // them, and tells nothing.
  if (!spread && !named) return std::nullopt;
  for (const Statistic statistic : every_statistic) {
    if (named && statistic != *named) continue;
    const bool all =
        std::all_of(cells.begin(), cells.end(), [&](const Statistic_cell& c) {
          return is(statistic, columns_[c.column], c);
        });
    if (!all) continue;
    if (named ||
        (statistic != Statistic::lowest && statistic != Statistic::highest))
      return statistic;
    // The least or greatest grades of one student's row are that student's
    // grades, which a student below may share.
    const auto line = [&](const Statistic_cell& cell) {
      const Column& c = columns_[cell.column];
      return statistic == Statistic::lowest ? c.lowest_line : c.highest_line;
    };
    const std::uintmax_t first = line(cells.front());
    if (std::any_of(cells.begin(), cells.end(),
                    [&](const Statistic_cell& c) { return line(c) != first; }))
      return statistic;
  }
  return std::nullopt;
}

}  // namespace failing_students
