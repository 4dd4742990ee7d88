#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "grade.h"

double median(std::vector<double> vec) {
  const auto size = vec.size();
  if (size == 0) throw std::domain_error("median of an empty vector");

  std::sort(vec.begin(), vec.end());
  const auto mid = size / 2;
  // std::midpoint is (a + b) / 2 to the bit wherever that sum stays finite,
  // and halves first where it would overflow.
  return size % 2 == 0 ? std::midpoint(vec[mid - 1], vec[mid]) : vec[mid];
}
