#ifndef FAILING_STUDENTS_CSV_NOT_STUDENTS_H
#define FAILING_STUDENTS_CSV_NOT_STUDENTS_H

#include <string_view>

// Whether a name says that its row is not a student's, as the rows that
// platforms add above or below the students do ("Points Possible",
// "Highest Score", "Std. Dev.", "Écart type", "Test Student"), its words
// compared without case or accents.
bool names_no_student(std::string_view name);

#endif  // FAILING_STUDENTS_CSV_NOT_STUDENTS_H
