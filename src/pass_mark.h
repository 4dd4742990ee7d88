#ifndef FAILING_STUDENTS_PASS_MARK_H
#define FAILING_STUDENTS_PASS_MARK_H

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

#endif  // FAILING_STUDENTS_PASS_MARK_H
