// Runs the whole report on arbitrary bytes and checks it against a reference
// built from the same records another way: a stable sort of an array and a
// filter, rather than the list sort and extract_fails.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "Student_info.h"
#include "extract_fails.h"
#include "grade.h"
#include "report.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool same(const Student_info& x, const Student_info& y) {
  return x.name == y.name && x.midterm == y.midterm && x.final == y.final &&
         x.homework == y.homework;
}

bool same(const std::vector<Student_info>& x,
          const std::list<Student_info>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const auto& a, const auto& b) { return same(a, b); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  std::istringstream in(input);
  std::vector<Student_info> records;
  Student_info s;
  while (read(in, s)) records.push_back(s);
  const bool any_without_homework =
      std::any_of(records.begin(), records.end(),
                  [](const Student_info& r) { return r.homework.empty(); });

  std::istringstream report_in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = report(report_in, out, err);

  if (any_without_homework) {
    check(status == exit_failure);
    check(out.str().empty());
    check(err.str().find(": student has done no homework\n") !=
          std::string::npos);
    return 0;
  }

  std::vector<Student_info> sorted = records;
  std::stable_sort(sorted.begin(), sorted.end(), compare);
  std::vector<Student_info> expected_fails;
  std::vector<Student_info> expected_passes;
  for (const auto& r : sorted)
    (fgrade(r) ? expected_fails : expected_passes).push_back(r);

  std::list<Student_info> vs(records.begin(), records.end());
  vs.sort(compare);
  const std::list<Student_info> fails = extract_fails(vs);
  check(same(expected_fails, fails));
  check(same(expected_passes, vs));
  for (const auto& r : fails) check(fgrade(r));
  for (const auto& r : vs) check(!fgrade(r));

  std::ostringstream expected_out;
  for (const auto& r : expected_fails)
    expected_out << r.name << ' ' << grade(r) << '\n';
  check(out.str() == expected_out.str());
  // Reading stops early exactly when something other than whitespace is
  // left over, and then it is said.
  check((status == exit_ok) == err.str().empty());
  return 0;
}
