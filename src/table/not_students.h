#ifndef FAILING_STUDENTS_TABLE_NOT_STUDENTS_H
#define FAILING_STUDENTS_TABLE_NOT_STUDENTS_H

#include <string_view>

namespace failing_students {

// Whether a name says that its row is not a student's, as the rows that
// platforms add above or below the students do ("Points Possible",
// "Highest Score", "Std. Dev.", "Écart type", "Test Student"), its words
// compared without case or accents.
bool names_no_student(std::string_view name);

// Which extreme a name that is also a first name says its row may hold:
// the highest ("Max", "Maximum", "Máximo", "Massimo") or the lowest ("Min",
// "Minimum", "Mínimo") grade of each column.
enum class Extreme_name { none, highest, lowest };
Extreme_name extreme_named(std::string_view name);

// Whether a status cell says that the student has left the course
// ("Withdrawn", "Dropped", "Inactive", "Abgemeldet", "Retiré", "Baja"...),
// compared without case or accents.
bool says_student_left(std::string_view status);

// Whether a role cell says that the row is one of the course's staff
// ("Teacher", "TA", "Instructor", "Observer", "Dozent", "Enseignant"...),
// compared without case or accents.
bool says_staff(std::string_view role);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_NOT_STUDENTS_H
