#ifndef FAILING_STUDENTS_GRADE_H
#define FAILING_STUDENTS_GRADE_H

#include <vector>

#include "Student_info.h"

// Throws std::domain_error("median of an empty vector") when vec is empty.
double median(std::vector<double> vec);

// 20 % midterm, 40 % final, 40 % homework.
double grade(double midterm, double final, double homework);

// Uses the median of hw; throws std::domain_error("student has done no
// homework") when hw is empty.
double grade(double midterm, double final, const std::vector<double>& hw);

double grade(const Student_info& s);

// True when the student's final grade is below the pass mark.
bool fgrade(const Student_info& s);

#endif  // FAILING_STUDENTS_GRADE_H
