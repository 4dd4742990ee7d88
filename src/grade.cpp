#include "grade.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double pass_mark = 60;

}  // namespace

double grade(double midterm, double final, double homework) {
  // 20 % midterm, 40 % final and 40 % homework are fifths: doubling is
  // exact, and so is the sum for grades with few decimals, which leaves the
  // division as the one rounding. 0.2 * m + 0.4 * f + 0.4 * h rounds five
  // times, and fails some students whose grade is exactly 60.
  const double sum = midterm + 2 * final + 2 * homework;
  if (std::isfinite(sum)) return sum / 5;
  // Near the largest double the sum overflows where the mean does not.
  return (midterm / 8 + final / 4 + homework / 4) / 5 * 8;
}

double grade(double midterm, double final, const std::vector<double>& hw) {
  if (hw.empty()) throw std::domain_error("student has done no homework");
  return grade(midterm, final, median(hw));
}

double grade(const Student_info& s) {
  return grade(s.midterm, s.final, s.homework);
}

bool fgrade(const Student_info& s) { return grade(s) < pass_mark; }
