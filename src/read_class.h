#ifndef FAILING_STUDENTS_READ_CLASS_H
#define FAILING_STUDENTS_READ_CLASS_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "Student_info.h"
#include "input_problems.h"

// What keeps a class from being reported whole.
struct Class_errors {
  // Each list in input order.
  std::vector<Student_without_homework> without_homework;
  std::vector<Row_error> row_errors;
  // Where records could not be read: at most one but in a check, which
  // goes on after each.
  std::vector<Reading_stop> stops;
  // Why standard input could not be read to its end; empty if it could.
  std::string read_error;
  // The input is UTF-16, which is refused before any record is read.
  bool utf16 = false;

  // Whether any error keeps the report from being written at all.
  bool refuse_report() const {
    return utf16 || !without_homework.empty() || !row_errors.empty();
  }
  // Rows of a spreadsheet export that cannot be used, those without
  // homework included.
  std::size_t unusable_rows() const;
  bool any() const {
    return refuse_report() || !stops.empty() || !read_error.empty();
  }
  // The number of diagnostics that are errors.
  std::size_t count() const {
    return without_homework.size() + row_errors.size() + stops.size() +
           (read_error.empty() ? 0 : 1) + (utf16 ? 1 : 0);
  }
};

// How the class was written: words, or a spreadsheet export.
enum class Class_format { words, csv };

// What reading a class gave.
struct Class_reading {
  Class_format format = Class_format::words;
  std::list<Student_info> students;
  // Records read, whole or not.
  std::uintmax_t records = 0;
  // In input order.
  std::vector<Input_warning> warnings;
  Class_errors errors;
};

// What reading does at a record that cannot be read: end there, as a report
// must, or, for a check of the whole input, go on at the next line that
// begins with a name.
enum class After_stop { end, resume };

// Reads every record of a class, up to the end of the input, the first
// record that cannot be read (unless after_stop says to go on), or a failed
// read, which drops the record it interrupts. Memory running out is thrown
// as std::bad_alloc, wherever it happens.
Class_reading read_class(std::istream& in,
                         After_stop after_stop = After_stop::end);

#endif  // FAILING_STUDENTS_READ_CLASS_H
