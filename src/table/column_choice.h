#ifndef FAILING_STUDENTS_COLUMN_CHOICE_H
#define FAILING_STUDENTS_COLUMN_CHOICE_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace failing_students {

// The columns a user names for each role: a header's text, whole and
// without case, or a column number from 1; a homework column's text may
// hold '*', which matches any text.
struct Column_choice {
  std::vector<std::string> name;  // one, or a first and a last name
  std::optional<std::string> midterm;
  std::optional<std::string> final;
  std::vector<std::string> homework;
  // The maximum the grades of every grade column are out of (--out-of
  // MAX), a class file's too; 100 where none is given.
  std::optional<double> out_of;
  // The maximum of the grades of a column named (--out-of COLUMN=MAX),
  // before out_of.
  std::vector<std::pair<std::string, double>> column_out_of;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_COLUMN_CHOICE_H
