// Reads arbitrary bytes as a spreadsheet export, in reads of sizes the
// fuzzer chooses and with a read that fails after them or not, and checks
// the students and every diagnostic (its kind, line and text, the column
// among it) against a reference of its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>

#include "csv/csv_class.h"
#include "diagnostic_match.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference_csv.h"
#include "scripted_source.h"

using namespace failing_students;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const Fuzz_input input = split_fuzz_input(data, size);
  const Reference_csv expected = reference_read_csv(input.text, input.fails);
  Scripted_source source(input.reads, input.fails
                                          ? Scripted_source::After::read_error
                                          : Scripted_source::After::end);
  std::istream in(&source);
  const Class_reading reading = read_csv_class(in);
  check(std::equal(reading.students.begin(), reading.students.end(),
                   expected.students.begin(), expected.students.end(),
                   [](const Student_info& a, const Student_info& b) {
                     return a.name == b.name && a.midterm == b.midterm &&
                            a.final == b.final && a.homework == b.homework;
                   }));
  check(reading.records == expected.records);
  check(said_the_same(reading.diagnostics, expected.said, Reading_use::report));
  return 0;
}
