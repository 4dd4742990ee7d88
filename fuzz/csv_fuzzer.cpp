// Reads arbitrary bytes as a spreadsheet export, in reads of sizes the
// fuzzer chooses, and checks the students, the rows that cannot be used and
// the warnings against a reference of its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <variant>

#include "csv_class.h"
#include "fuzz_input.h"
#include "reference_csv.h"
#include "scripted_source.h"

namespace {

// Names the line of the check that failed, for whoever reads the crash.
void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check on line %d failed\n", line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const Fuzz_input input = split_fuzz_input(data, size);
  const Reference_csv expected = reference_read_csv(input.text);
  Scripted_source source(input.reads);
  std::istream in(&source);
  const Class_reading reading = read_csv_class(in);
  check(reading.errors.utf16 == expected.refused);
  if (expected.refused) return 0;
  check(std::equal(reading.students.begin(), reading.students.end(),
                   expected.students.begin(), expected.students.end(),
                   [](const Student_info& a, const Student_info& b) {
                     return a.name == b.name && a.midterm == b.midterm &&
                            a.final == b.final && a.homework == b.homework;
                   }));
  check(reading.errors.unusable_rows() == expected.unusable_rows);
  check(reading.warnings.size() == expected.warned);
  check(std::all_of(reading.warnings.begin(), reading.warnings.end(),
                    [](const Input_warning& w) {
                      return std::holds_alternative<Missing_grades>(w.slip);
                    }));
  return 0;
}
