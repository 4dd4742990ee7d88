#ifndef FAILING_STUDENTS_READ_CLASS_H
#define FAILING_STUDENTS_READ_CLASS_H

#include <cstdint>
#include <iosfwd>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "Student_info.h"
#include "class_stream.h"
#include "word.h"

// A student without homework grades, who can be given no grade.
struct Student_without_homework {
  std::uintmax_t offset;  // of the name
  std::uintmax_t line;
  Word_excerpt name;
};

// What keeps a class from being reported whole.
struct Class_errors {
  // In input order.
  std::vector<Student_without_homework> without_homework;
  std::optional<Reading_stop> stop;
  // Why standard input could not be read to its end; empty if it could.
  std::string read_error;
  // The input is UTF-16, which is refused before any record is read.
  bool utf16 = false;

  // Whether any error keeps the report from being written at all.
  bool refuse_report() const { return utf16 || !without_homework.empty(); }
  bool any() const {
    return refuse_report() || stop.has_value() || !read_error.empty();
  }
};

// What reading a class gave.
struct Class_reading {
  std::list<Student_info> students;
  // In input order.
  std::vector<Input_warning> warnings;
  Class_errors errors;
};

// Reads every record of a class, up to the end of the input, the first
// record that cannot be read, or a failed read, which drops the record it
// interrupts. Memory running out is thrown as std::bad_alloc, wherever it
// happens.
Class_reading read_class(std::istream& in);

#endif  // FAILING_STUDENTS_READ_CLASS_H
