#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "grading/grade.h"

namespace failing_students {

double median(std::vector<double> vec) { return median_of(vec); }

double median_of(std::span<const double> values) {
  const auto [low, high] = middle_values_of(values);
  // std::midpoint is (a + b) / 2 to the bit wherever that sum stays finite,
  // and halves first where it would overflow; it is low itself where the
  // two are one value.
  return std::midpoint(low, high);
}

std::pair<double, double> middle_values_of(std::span<const double> values) {
  const auto size = values.size();
  if (size == 0) throw std::domain_error("median of an empty vector");

  // Sorted in a copy, on the stack for a class's usual count of homework:
  // an allocation a student would cost more than the sort. The same sort
  // either way, so that of -0 and 0 the same one is in the middle.
  std::array<double, 64> few;
  std::vector<double> many;
  double* first = few.data();
  if (size > few.size()) {
    many.assign(values.begin(), values.end());
    first = many.data();
  } else {
    std::copy(values.begin(), values.end(), first);
  }
  double* const last = first + size;
  std::sort(first, last);
  const auto mid = size / 2;
  return size % 2 == 0 ? std::pair(first[mid - 1], first[mid])
                       : std::pair(first[mid], first[mid]);
}

}  // namespace failing_students
