#ifndef FAILING_STUDENTS_REPORT_H
#define FAILING_STUDENTS_REPORT_H

#include <iosfwd>
#include <list>

#include "Student_info.h"

// How names are written in the report: as read, or escaped and cut as
// diagnostics show them, for a terminal.
enum class Name_display { as_read, escaped };

// Reads a class from in and writes its failing students to out, in name
// order, with diagnostics on err. Returns the exit status.
int report(std::istream& in, std::ostream& out, std::ostream& err,
           Name_display names);

// Writes one line per student of fails, in their order: the name, a blank
// and the final grade.
void print_fails(std::ostream& out, const std::list<Student_info>& fails,
                 Name_display names);

#endif  // FAILING_STUDENTS_REPORT_H
