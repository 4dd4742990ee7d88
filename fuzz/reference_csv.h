#ifndef FAILING_STUDENTS_FUZZ_REFERENCE_CSV_H
#define FAILING_STUDENTS_FUZZ_REFERENCE_CSV_H

#include <cstdint>
#include <string>
#include <vector>

#include "Student_info.h"
#include "reference_report.h"

using namespace failing_students;

// What a spreadsheet export should give, worked out another way than the
// program does: the bytes decoded whole and cut into cells by a state
// machine of its own, by the rules in the README. A row of more than
// 16,384 cells or a cell of more than 1 MiB, which end the reading, is far
// past what a fuzzer gives it, and is left to the tests.
struct Reference_csv {
  std::vector<Student_info> students;
  // Every diagnostic, in order, each a line of standard input's form.
  std::vector<Reference_said> said;
  std::uintmax_t records = 0;
};

// Where fails, the read after the input fails.
Reference_csv reference_read_csv(const std::string& input, bool fails);

#endif  // FAILING_STUDENTS_FUZZ_REFERENCE_CSV_H
