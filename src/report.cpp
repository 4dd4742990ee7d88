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
#include "safe_display.h"

int report(std::istream& in, std::ostream& out, std::ostream& err,
           Name_display names) {
  Class_reading reading = read_class(in);
  write_reading_diagnostics(err, reading);
  // Without homework there is no grade to give, and a report that left the
  // student out would be wrong; the teacher mends the input instead.
  const Class_errors& errors = reading.errors;
  if (errors.refuse_report()) return exit_failure;

  std::list<Student_info>& vs = reading.students;
  vs.sort(compare);
  const std::list<Student_info> fails = extract_fails(vs);

  errno = 0;
  print_fails(out, fails, names);
  if (!flush_output(out, err)) return exit_failure;
  return errors.any() ? exit_failure : exit_ok;
}

void print_fails(std::ostream& out, const std::list<Student_info>& fails,
                 Name_display names) {
  for (const auto& s : fails) {
    // Grading allocates; doing it before the line is begun keeps the output
    // to whole lines should memory run out.
    const double g = grade(s);
    // A terminal would act on control characters in a name, as ls knows of
    // file names; a file or a pipe gets the name as read.
    if (names == Name_display::escaped)
      out << safe_display(s.name);
    else
      out << s.name;
    out << ' ' << g << '\n';
  }
}
