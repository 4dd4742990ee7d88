#include "grade.h"

#include <stdexcept>

namespace {

constexpr double midterm_weight = 0.2;
constexpr double final_weight = 0.4;
constexpr double homework_weight = 0.4;
constexpr double pass_mark = 60;

}  // namespace

double grade(double midterm, double final, double homework) {
  return midterm_weight * midterm + final_weight * final +
         homework_weight * homework;
}

double grade(double midterm, double final, const std::vector<double>& hw) {
  if (hw.empty()) throw std::domain_error("student has done no homework");
  return grade(midterm, final, median(hw));
}

double grade(const Student_info& s) {
  return grade(s.midterm, s.final, s.homework);
}

bool fgrade(const Student_info& s) { return grade(s) < pass_mark; }
