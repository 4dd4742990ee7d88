#ifndef FAILING_STUDENTS_INPUT_PROBLEMS_H
#define FAILING_STUDENTS_INPUT_PROBLEMS_H

// What a teacher should hear of a class's input: the slips that are read by
// the rules but get a warning, and the errors that keep records from being
// used.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "word.h"

enum class Grade_kind { midterm, final, homework };

// A word that a grade was read from the start of without reaching its end:
// the rest is read on as the next word ("1,5" as the grade 1, then ",5").
struct Split_word {
  Word_excerpt word;
  Word_excerpt number;  // the bytes the grade was read from
  Word_excerpt rest;
};

// A record that begins after another word on its line, as a placeholder
// for a missing grade does.
struct Record_mid_line {
  Word_excerpt name;
};

// A line whose first word is read as one more homework grade of a record
// whose name's line holds homework grades already, as the grades of a
// student whose name was left out are.
struct Line_begins_with_grade {
  Word_excerpt word;
  Word_excerpt name;
  std::uintmax_t name_line;
};

// The input's first word begins like a number, as a student number does:
// it is a name only because it comes first.
struct First_name_like_number {
  Word_excerpt name;
};

// A column of a spreadsheet export: its number, from 1, and its header
// cell, where the export has a header row.
struct Column {
  std::size_t number;
  std::optional<Word_excerpt> header;
};

// A row of a spreadsheet export with empty homework cells in columns where
// other students have grades: the median leaves them out.
struct Missing_grades {
  Word_excerpt name;
  std::vector<Column> columns;
};

// Something in the input that is read by the rules but is most likely a
// slip, at the word it names.
struct Input_warning {
  std::uintmax_t offset;
  std::uintmax_t line;
  std::variant<Split_word, Record_mid_line, Line_begins_with_grade,
               First_name_like_number, Missing_grades>
      slip;
};

// A record whose midterm, final or homework grade could not be read, which
// ends reading.
struct Reading_stop {
  // Of the word met, or past the input's end where the input ended.
  std::uintmax_t offset;
  Grade_kind grade;
  Word_excerpt name;
  // The word met where the grade should be; none where the input ended.
  std::optional<Word_excerpt> word;
  // Of that word, or of the record's last word where the input ended.
  std::uintmax_t line;
};

// A student without homework grades, who can be given no grade.
struct Student_without_homework {
  std::uintmax_t offset;  // of the name
  std::uintmax_t line;
  Word_excerpt name;
};

// A name, midterm or final cell left empty.
struct Empty_cell {
  std::optional<Grade_kind> grade;  // none for the name
  Column column;
};

// A grade cell that does not read whole as a number.
struct Unreadable_cell {
  Word_excerpt cell;
  Column column;
};

// A row whose quotes are not as CSV writes them.
struct Malformed_quotes {
  Column column;
  bool unclosed;  // else a quote inside a cell, or text after its closing one
};

// Something in a spreadsheet row that keeps it from being used.
struct Row_error {
  std::uintmax_t offset;
  std::uintmax_t line;  // the row begins on
  Word_excerpt name;    // of the student; empty where the name is unknown
  std::variant<Empty_cell, Unreadable_cell, Malformed_quotes> fault;
};

#endif  // FAILING_STUDENTS_INPUT_PROBLEMS_H
