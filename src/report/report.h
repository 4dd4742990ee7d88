#ifndef FAILING_STUDENTS_REPORT_H
#define FAILING_STUDENTS_REPORT_H

#include <iosfwd>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"
#include "diagnostics/diagnostics.h"
#include "table/column_choice.h"
#include "workbook/workbook_xls.h"

namespace failing_students {

// How names are written in the report: as read, or escaped and cut as
// diagnostics show them, for a terminal.
enum class Name_display { as_read, escaped };

// How a class is written: words, or a spreadsheet export.
enum class Class_format { words, csv };

// What a program that calls the library asks of a run beyond its report:
// to hear of each student kept (to grow its heap, say), to be given the
// class once the report is written rather than have it released (to end
// the process without releasing it), and to read .xls workbooks itself (in
// a process of their own, say), and the descriptor that standard input
// reads where it has one, so that a regular file there is checked for
// changes as a named file is.
struct Run_hooks {
  void (*after_student)() = nullptr;
  std::list<Student_info>* keep = nullptr;
  Xls_reader* xls = nullptr;
  int input_descriptor = -1;
};

// How a run reads its class and what it writes.
struct Report_options {
  Class_format format = Class_format::words;
  Reading_use use = Reading_use::report;
  Name_display names = Name_display::as_read;
  // The columns of a spreadsheet export that the user names.
  Column_choice columns;
  // The sheet of a workbook that the user names, by its name or number.
  std::optional<std::string> sheet;
  // The options given, each a shell's word with a blank after it, for a
  // command that a message suggests.
  std::string given;
  Run_hooks hooks;
};

// Where the class is read from: the files named, each read on its own, or
// standard input where the name is "-" or none is given.
using Class_files = std::vector<std::string_view>;

// Reads a class from files (in where there are none, or for "-") and writes
// its failing students to out, in name order, with diagnostics on err; for
// a check, the diagnostics and their summary alone. Returns the exit
// status.
int report(const Class_files& files, std::istream& in, std::ostream& out,
           std::ostream& err, const Report_options& options);

// Writes one line per student of fails, in their order: the name, a blank
// and the final grade.
void print_fails(std::ostream& out, const std::list<Student_info>& fails,
                 Name_display names);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_REPORT_H
