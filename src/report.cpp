#include "report.h"

#include <cerrno>
#include <istream>
#include <list>
#include <ostream>

#include "Student_info.h"
#include "diagnostics.h"
#include "exit_status.h"
#include "extract_fails.h"
#include "grade.h"
#include "output_errors.h"
#include "read_class.h"

int report(std::istream& in, std::ostream& out, std::ostream& err) {
  Class_reading reading = read_class(in);
  write_reading_diagnostics(err, reading);
  // Without homework there is no grade to give, and a report that left the
  // student out would be wrong; the teacher mends the input instead.
  const Class_errors& errors = reading.errors;
  if (!errors.without_homework.empty()) return exit_failure;

  std::list<Student_info>& vs = reading.students;
  vs.sort(compare);
  const std::list<Student_info> fails = extract_fails(vs);

  errno = 0;
  print_fails(out, fails);
  if (!flush_output(out, err)) return exit_failure;
  return errors.stop || !errors.read_error.empty() ? exit_failure : exit_ok;
}

void print_fails(std::ostream& out, const std::list<Student_info>& fails) {
  for (const auto& s : fails) {
    // Grading allocates; doing it before the line is begun keeps the output
    // to whole lines should memory run out.
    const double g = grade(s);
    out << s.name << ' ' << g << '\n';
  }
}
