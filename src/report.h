#ifndef FAILING_STUDENTS_REPORT_H
#define FAILING_STUDENTS_REPORT_H

#include <iosfwd>
#include <list>

#include "Student_info.h"

// Reads a class from in and writes its failing students to out, in name
// order, with diagnostics on err. Returns the exit status.
int report(std::istream& in, std::ostream& out, std::ostream& err);

// Writes one line per student of fails, in their order: the name as read, a
// blank and the final grade.
void print_fails(std::ostream& out, const std::list<Student_info>& fails);

#endif  // FAILING_STUDENTS_REPORT_H
