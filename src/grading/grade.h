#ifndef FAILING_STUDENTS_GRADE_H
#define FAILING_STUDENTS_GRADE_H

#include <span>
#include <utility>
#include <vector>

#include "Student_info.h"

namespace failing_students {

// The median of vec's values. Throws std::domain_error("median of an empty
// vector") when vec is empty.
double median(std::vector<double> vec);

// The same of values, which are left as they are.
std::pair<double, double> middle_values_of(std::span<const double> values);

// The median of values, which are left as they are. Throws as median does.
double median_of(std::span<const double> values);

// The final grade of the three parts; finite wherever their weighted mean
// is.
double grade(double midterm, double final, double homework);

// The final grade with the median of hw as the homework part. Throws
// std::domain_error("student has done no homework") when hw is empty.
double grade(double midterm, double final, const std::vector<double>& hw);

double grade(const Student_info& s);

// The final grade as a report shows it: grade(s), or where that may be off
// in the six digits shown (grades of opposite signs that cancel, grades
// too small for a double's full precision), the double nearest the grade
// of the decimals. Throws as grade does.
double shown_grade(const Student_info& s);

// True when the student's final grade is below the pass mark of 60, with
// every grade taken as the decimal it was written as; so an exact 60
// passes. Throws as grade does.
bool fgrade(const Student_info& s);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_GRADE_H
