#ifndef FAILING_STUDENTS_EXTRACT_FAILS_H
#define FAILING_STUDENTS_EXTRACT_FAILS_H

#include <list>

#include "Student_info.h"

namespace failing_students {

// Moves the failing students out of students, keeping both lists in their
// former order, and returns them.
std::list<Student_info> extract_fails(std::list<Student_info>& students);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_EXTRACT_FAILS_H
