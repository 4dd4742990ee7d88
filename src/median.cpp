#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "grade.h"

double median(std::vector<double> vec) {
  const auto [low, high] = middle_values(std::move(vec));
  // std::midpoint is (a + b) / 2 to the bit wherever that sum stays finite,
  // and halves first where it would overflow; it is low itself where the
  // two are one value.
  return std::midpoint(low, high);
}

std::pair<double, double> middle_values(std::vector<double> vec) {
  const auto size = vec.size();
  if (size == 0) throw std::domain_error("median of an empty vector");

  std::sort(vec.begin(), vec.end());
  const auto mid = size / 2;
  return size % 2 == 0 ? std::pair(vec[mid - 1], vec[mid])
                       : std::pair(vec[mid], vec[mid]);
}
