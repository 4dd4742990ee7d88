#include "csv_not_students.h"

#include <algorithm>
#include <iterator>

#include "csv_cells.h"

bool names_no_student(std::string_view name) {
  static constexpr std::string_view names[] = {
      "points possible", "possible points", "points",        "date",
      "due date",        "weight",          "class average", "average",
      "median",          "total",           "totals"};
  return std::any_of(std::begin(names), std::end(names),
                     [&](std::string_view n) { return same_letters(name, n); });
}
