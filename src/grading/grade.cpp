#include "grading/grade.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "grading/pass_mark.h"

namespace failing_students {

namespace {

void require_homework(const std::vector<double>& hw) {
  if (hw.empty()) throw std::domain_error("student has done no homework");
}

// A student's grades out of their maxima, where the record has them.
struct Grades_in_points {
  Points midterm;
  Points final;
  std::vector<Points> homework;
};

Grades_in_points in_points(const Student_info& s) {
  const Grade_maxima& m = *s.maxima;
  Grades_in_points g{{s.midterm, m.midterm}, {s.final, m.final}, {}};
  g.homework.reserve(s.homework.size());
  for (std::size_t i = 0; i < s.homework.size(); ++i)
    g.homework.push_back(
        {s.homework[i], i < m.homework.size() ? m.homework[i] : 0});
  return g;
}

// The grade in doubles of grades out of maxima, and a bound on how far it
// may lie from the grade of their decimals.
struct Grade_in_doubles {
  double grade;
  double bound;
};

Grade_in_doubles grade_of_points(const Grades_in_points& g) {
  std::vector<double> hw;
  hw.reserve(g.homework.size());
  for (const Points& p : g.homework) hw.push_back(percentage_of(p));
  const double midterm = percentage_of(g.midterm);
  const double final = percentage_of(g.final);
  const double result = grade(midterm, final, median_of(hw));
  // Each percentage is a few roundings from its decimals' (the points', the
  // maximum's, a product and a quotient), a few units in 2^-53 of it; 2^-46
  // of the sizes leaves room for the sum's own and the median's.
  double sizes = std::abs(midterm) + 2 * std::abs(final);
  for (const double h : hw) sizes += 2 * std::abs(h);
  return {result, std::ldexp(sizes, -46) + std::ldexp(1.0, -1000)};
}

double shown_grade_of_points(const Student_info& s) {
  const Grades_in_points g = in_points(s);
  const Grade_in_doubles d = grade_of_points(g);
  // Six digits are shown: the doubles do where they cannot be off in the
  // sixth.
  if (std::isfinite(d.grade) && std::isfinite(d.bound) && d.grade != 0 &&
      d.bound <= std::pow(10.0, std::floor(std::log10(std::abs(d.grade))) - 7))
    return d.grade;
  return exact_grade(g.midterm, g.final, g.homework);
}

bool fails_in_points(const Student_info& s) {
  const Grades_in_points g = in_points(s);
  const Grade_in_doubles d = grade_of_points(g);
  if (std::isfinite(d.grade) && std::isfinite(d.bound) &&
      std::abs(d.grade - 60) > d.bound)
    return d.grade < 60;
  return below_pass_mark(g.midterm, g.final, g.homework);
}

}  // namespace

double grade(double midterm, double final, double homework) {
  // 20 % midterm, 40 % final and 40 % homework are fifths: doubling is
  // exact, which leaves the sum's roundings and the division's, fewer than
  // 0.2 * m + 0.4 * f + 0.4 * h takes. It is still a double: whether a
  // grade of exactly 60 passes is decided on the decimals by pass_mark.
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
  if (s.maxima) {
    require_homework(s.homework);
    return grade_of_points(in_points(s)).grade;
  }
  return grade(s.midterm, s.final, s.homework);
}

double shown_grade(const Student_info& s) {
  if (s.maxima) {
    require_homework(s.homework);
    return shown_grade_of_points(s);
  }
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
  if (s.maxima) return fails_in_points(s);
  const auto [low, high] = middle_values_of(s.homework);
  return below_pass_mark(s.midterm, s.final, low, high);
}

}  // namespace failing_students
