#include "report.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <istream>
#include <list>
#include <new>
#include <ostream>
#include <string>

#include "Student_info.h"
#include "extract_fails.h"
#include "grade.h"
#include "line_tracking_buf.h"

namespace {

constexpr std::string_view program_name = "failing-students";

constexpr std::string_view help_text =
    "Usage: failing-students [--help | --version] < CLASS\n"
    "\n"
    "Reads a class from standard input and lists the students who fail.\n"
    "\n"
    "Each student's record is a name (one word), a midterm grade, a final\n"
    "exam grade and any number of homework grades, separated by blanks or\n"
    "line ends. The final grade is 20% of the midterm, 40% of the final exam\n"
    "and 40% of the median homework grade; below 60 fails.\n"
    "\n"
    "Writes one line per failing student, the name and the final grade, in\n"
    "name order. Students who pass are not listed.\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the report was written\n"
    "  1  a student has no homework grades, a record or standard input\n"
    "     could not be read, memory ran out, or the report could not be\n"
    "     written\n"
    "  2  wrong usage\n";

struct Reading {
  std::list<Student_info> students;
  // Names of the students without homework grades, in input order.
  std::vector<std::string> no_homework;
  // Set when reading stopped at a record that could not be read.
  bool stopped = false;
  std::string stopped_at;
  std::uintmax_t stopped_line = 0;
  std::string read_error;
};

Reading read_class(std::istream& in) {
  Reading r;
  Line_tracking_buf buf(in.rdbuf());
  std::istream is(&buf);
  Student_info s;
  for (;;) {
    // Only whitespace left is a clean end; anything else must be a record.
    if ((is >> std::ws).eof()) break;
    if (!read(is, s)) {
      r.stopped = true;
      r.stopped_at = s.name;
      r.stopped_line = is.eof() ? buf.line_of_last_word() : buf.line_of_next();
      break;
    }
    if (s.homework.empty()) r.no_homework.push_back(s.name);
    r.students.push_back(s);
  }
  r.read_error = buf.read_error();
  return r;
}

void diagnose(std::ostream& err, const Reading& r) {
  for (const auto& name : r.no_homework)
    err << program_name << ": " << name << ": student has done no homework\n";
  if (r.stopped)
    err << program_name << ": line " << r.stopped_line << ": " << r.stopped_at
        << ": the midterm or final grade is missing or not a number;"
           " this record and the rest of the input were ignored\n";
  if (!r.read_error.empty())
    err << program_name << ": cannot read standard input: " << r.read_error
        << '\n';
}

// Flushes out and says on err when anything written to it was lost. errno
// must have been cleared before the first write.
bool flush_report(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return true;
  err << program_name << ": write error";
  if (errno != 0) err << ": " << std::strerror(errno);
  err << '\n';
  return false;
}

}  // namespace

int report(std::istream& in, std::ostream& out, std::ostream& err) {
  Reading r = read_class(in);
  diagnose(err, r);
  // Without homework there is no grade to give, and a report that left the
  // student out would be wrong; the teacher mends the input instead.
  if (!r.no_homework.empty()) return exit_failure;

  std::list<Student_info>& vs = r.students;
  vs.sort(compare);
  const std::list<Student_info> fails = extract_fails(vs);

  errno = 0;
  for (const auto& s : fails) {
    // Grading allocates; doing it before the line is begun keeps the output
    // to whole lines should memory run out.
    const double g = grade(s);
    out << s.name << ' ' << g << '\n';
  }
  if (!flush_report(out, err)) return exit_failure;
  return r.stopped || !r.read_error.empty() ? exit_failure : exit_ok;
}

int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err) {
  std::string_view request;
  for (const auto arg : args) {
    if (arg != "--help" && arg != "--version") {
      err << program_name << ": unexpected argument '" << arg
          << "': the class is read from standard input\n"
          << "Try 'failing-students --help' for more information.\n";
      return exit_usage;
    }
    if (request.empty()) request = arg;
  }
  if (request.empty()) {
    try {
      return report(in, out, err);
    } catch (const std::bad_alloc&) {
      err << program_name << ": out of memory\n";
      return exit_failure;
    }
  }

  errno = 0;
  if (request == "--help")
    out << help_text;
  else
    out << program_name << ' ' << FAILING_STUDENTS_VERSION << '\n';
  return flush_report(out, err) ? exit_ok : exit_failure;
}
