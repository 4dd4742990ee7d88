#include "report.h"

#include <cerrno>
#include <istream>
#include <list>
#include <ostream>

#include "Student_info.h"
#include "csv_class.h"
#include "diagnostics.h"
#include "exit_status.h"
#include "extract_fails.h"
#include "grade.h"
#include "output_errors.h"
#include "read_class.h"
#include "safe_display.h"

int report(std::istream& in, std::ostream& out, std::ostream& err,
           const Report_options& options) {
  const bool check = options.use == Reading_use::check;
  Class_reading reading =
      options.format == Class_format::csv
          ? read_csv_class(in)
          : read_class(in, check ? After_stop::resume : After_stop::end);
  const std::size_t warnings =
      write_reading_diagnostics(err, reading, options.use);
  // A script refuses a file that a check found anything in.
  if (check)
    return reading.errors.any() || warnings > 0 ? exit_failure : exit_ok;
  // Without homework there is no grade to give, and a report that left the
  // student out would be wrong; the teacher mends the input instead.
  const Class_errors& errors = reading.errors;
  if (errors.refuse_report()) return exit_failure;

  std::list<Student_info>& vs = reading.students;
  vs.sort(compare);
  const std::list<Student_info> fails = extract_fails(vs);

  errno = 0;
  print_fails(out, fails, options.names);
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
