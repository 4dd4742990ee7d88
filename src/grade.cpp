#include "grade.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pass_mark.h"

namespace {

void require_homework(const std::vector<double>& hw) {
  if (hw.empty()) throw std::domain_error("student has done no homework");
}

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
  require_homework(hw);
  return grade(midterm, final, median_of(hw));
}

double grade(const Student_info& s) {
  return grade(s.midterm, s.final, s.homework);
}

double shown_grade(const Student_info& s) {
  const double g = grade(s);
  // Grades of one sign and not tiny lose no digit in doubles: the sum's
  // relative error is a few units in the 16th digit. Only the others take
  // the middle values again, and maybe the exact grade.
  const auto non_negative = [](double x) { return x >= 0; };
  if (non_negative(s.midterm) && non_negative(s.final) &&
      std::all_of(s.homework.begin(), s.homework.end(), non_negative) &&
      std::abs(g) >= 1e-290)
    return g;
  const auto [low, high] = middle_values_of(s.homework);
  return grade_to_show(s.midterm, s.final, low, high, g);
}

bool fgrade(const Student_info& s) {
  // The grade in doubles can land just below 60 for grades whose decimals
  // make exactly 60 (57.4, 99.6 and 21.7), so the decision is taken on the
  // decimals.
  require_homework(s.homework);
  const auto [low, high] = middle_values_of(s.homework);
  return below_pass_mark(s.midterm, s.final, low, high);
}
