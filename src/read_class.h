#ifndef FAILING_STUDENTS_READ_CLASS_H
#define FAILING_STUDENTS_READ_CLASS_H

#include <cstdint>
#include <iosfwd>
#include <list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Student_info.h"
#include "word_excerpt.h"

// A student without homework grades, who can be given no grade.
struct Student_without_homework {
  std::uintmax_t line;  // of the name
  Word_excerpt name;
};

// A word that a grade was read from the start of without reaching its end:
// the rest is read on as more words ("1,5" as the grade 1 and the name ",5").
struct Split_word {
  std::uintmax_t line;
  Word_excerpt number;  // the characters the grade was read from
  Word_excerpt rest;
};

// A record that begins after another word on its line, as a placeholder
// for a missing grade does.
struct Record_mid_line {
  std::uintmax_t line;
  Word_excerpt name;
};

// Something a teacher should hear about the input, at the word it names.
using Input_note =
    std::variant<Student_without_homework, Split_word, Record_mid_line>;

// The record at which reading stopped, and why.
struct Reading_stop {
  Stop_reason reason;
  Word_excerpt name;
  std::uintmax_t line;  // of the word that could not be read
};

// What reading a class gave.
struct Class_reading {
  std::list<Student_info> students;
  // In input order.
  std::vector<Input_note> notes;
  std::optional<Reading_stop> stop;
  // Why standard input could not be read to its end; empty if it could.
  std::string read_error;
};

// Reads every record of a class in the classic locale, up to the end of the
// input, the first record that cannot be read, or a failed read, which drops
// the record it interrupts. Memory running out is thrown as std::bad_alloc,
// wherever it happens.
Class_reading read_class(std::istream& in);

#endif  // FAILING_STUDENTS_READ_CLASS_H
