#ifndef FAILING_STUDENTS_PASS_MARK_H
#define FAILING_STUDENTS_PASS_MARK_H

// Whether the final grade is below the pass mark of 60, with every grade
// taken as the shortest decimal that reads back as it, and the homework
// median as the middle one of those decimals or the exact midpoint of the
// two middle ones (low_middle and high_middle, equal for an odd count).
bool below_pass_mark(double midterm, double final, double low_middle,
                     double high_middle);

#endif  // FAILING_STUDENTS_PASS_MARK_H
