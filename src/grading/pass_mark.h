#ifndef FAILING_STUDENTS_PASS_MARK_H
#define FAILING_STUDENTS_PASS_MARK_H

#include <span>

namespace failing_students {

// Whether the final grade is below the pass mark of 60, with every grade
// taken as the shortest decimal that reads back as it, and the homework
// median as the middle one of those decimals or the exact midpoint of the
// two middle ones (low_middle and high_middle, equal for an odd count).
bool below_pass_mark(double midterm, double final, double low_middle,
                     double high_middle);

// The final grade, (midterm + 2 final + low_middle + high_middle) / 5, to
// show: computed, its value in doubles, where it cannot be off by more than
// a tenth of a unit in its sixth significant digit, else the double nearest
// the grade of the decimals, as where grades of opposite signs cancel.
double grade_to_show(double midterm, double final, double low_middle,
                     double high_middle, double computed);

// A grade as points out of a maximum; where the maximum is not above 0, or
// is 100, the points are the percentage.
struct Points {
  double points;
  double maximum;
};

// The percentage that points make of their maximum, in doubles.
double percentage_of(Points p);

// Whether the final grade is below the pass mark of 60, with every grade
// the percentage of its maximum that their shortest decimals make, and the
// homework's median the middle one of those, or the exact midpoint of the
// two middle ones. homework is not empty.
bool below_pass_mark(Points midterm, Points final,
                     std::span<const Points> homework);

// The final grade of the same, exactly, to the nearest double or the one
// next to it.
double exact_grade(Points midterm, Points final,
                   std::span<const Points> homework);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_PASS_MARK_H
