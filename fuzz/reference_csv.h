#ifndef FAILING_STUDENTS_FUZZ_REFERENCE_CSV_H
#define FAILING_STUDENTS_FUZZ_REFERENCE_CSV_H

#include <cstddef>
#include <string>
#include <vector>

#include "Student_info.h"

// What a spreadsheet export should give, worked out another way than the
// program does: the bytes decoded and cut into cells by a state machine of
// its own, by the rules in the README.
struct Reference_csv {
  // The input is UTF-16 that does not decode.
  bool refused = false;
  std::vector<Student_info> students;
  // Rows that cannot be used, those without homework included.
  std::size_t unusable_rows = 0;
  // Students warned of empty homework cells that others have grades in.
  std::size_t warned = 0;
};

Reference_csv reference_read_csv(const std::string& input);

#endif  // FAILING_STUDENTS_FUZZ_REFERENCE_CSV_H
