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
  const auto said = [&](auto is) {
    return static_cast<std::size_t>(
        std::count_if(reading.diagnostics.begin(), reading.diagnostics.end(),
                      [&](const Diagnostic& d) { return is(d); }));
  };
  check(said([](const Diagnostic& d) {
          return std::holds_alternative<Invalid_utf16>(d.what);
        }) == (expected.refused ? 1U : 0U));
  if (expected.refused) return 0;
  check(std::equal(reading.students.begin(), reading.students.end(),
                   expected.students.begin(), expected.students.end(),
                   [](const Student_info& a, const Student_info& b) {
                     return a.name == b.name && a.midterm == b.midterm &&
                            a.final == b.final && a.homework == b.homework;
                   }));
  // A row's errors come together, each at the row's line.
  std::size_t unusable = 0;
  std::uintmax_t last_line = 0;
  for (const auto& d : reading.diagnostics) {
    if (std::holds_alternative<Student_without_homework>(d.what) ||
        (std::holds_alternative<Row_error>(d.what) && d.line != last_line))
      ++unusable;
    if (std::holds_alternative<Row_error>(d.what)) last_line = d.line;
  }
  check(unusable == expected.unusable_rows);
  check(said([](const Diagnostic& d) {
          return std::holds_alternative<Missing_grades>(d.what) &&
                 kind_of(d) == Diagnostic_kind::note;
        }) == expected.warned);
  return 0;
}
