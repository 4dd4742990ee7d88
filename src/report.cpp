#include "report.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <istream>
#include <list>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"
#include "extract_fails.h"
#include "grade.h"
#include "line_tracking_buf.h"

Reading read_class(std::istream& in) {
  Reading r;
  Line_tracking_buf buf(in.rdbuf());
  std::istream is(&buf);
  // An extraction that runs out of memory would otherwise only set badbit,
  // which reads like a bad word: a wrong report instead of an error.
  is.exceptions(std::ios_base::badbit);
  Student_info s;
  for (;;) {
    // Only whitespace left is a clean end; anything else must be a record.
    if ((is >> std::ws).eof()) break;
    const std::uintmax_t line = buf.line_of_next();
    Read_stop stop{};
    if (!read(is, s, stop)) {
      r.stop = stop;
      r.stopped_at = s.name;
      r.stopped_line = is.eof() ? buf.line_of_last_word() : buf.line_of_next();
      break;
    }
    if (s.homework.empty()) r.no_homework.push_back({s.name, line});
    r.students.push_back(s);
  }
  r.read_error = buf.read_error();
  return r;
}

std::string printable(std::string_view name) {
  constexpr std::size_t longest = 100;
  std::size_t cut = std::min(name.size(), longest);
  // Cut before a whole character rather than through a UTF-8 one, which has
  // at most three continuation bytes.
  const std::size_t lowest = cut - std::min<std::size_t>(cut, 3);
  while (cut < name.size() && cut > lowest &&
         (static_cast<unsigned char>(name[cut]) & 0xC0U) == 0x80U)
    --cut;
  const std::string_view shown = name.substr(0, cut);
  std::string text;
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      text += c;
      continue;
    }
    constexpr std::string_view hex = "0123456789abcdef";
    text += "\\x";
    text += hex[byte >> 4U];
    text += hex[byte & 0xFU];
  }
  if (shown.size() < name.size())
    text += "... (" + std::to_string(name.size()) + " bytes)";
  return text;
}

namespace {

constexpr std::string_view program_name = "failing-students";

constexpr std::string_view help_text =
    "Usage: failing-students [--help | --version] < CLASS\n"
    "\n"
    "Reads a class from standard input and lists the students who fail.\n"
    "\n"
    "Each student's record is a name (one word), a midterm grade, a final\n"
    "exam grade and any number of homework grades. Words are separated by\n"
    "blanks, tabs, line ends, carriage returns, vertical tabs or form feeds;\n"
    "lines carry no meaning. A homework list ends at the first word that\n"
    "does not begin like a number (a digit, a sign or a decimal point),\n"
    "which starts the next record; a word that begins like a number but is\n"
    "not one is an error. A UTF-8 byte-order mark at the start is skipped.\n"
    "\n"
    "The final grade is 20% of the midterm, 40% of the final exam and 40%\n"
    "of the median homework grade; below 60 fails.\n"
    "\n"
    "Writes one line per failing student, the name and the final grade, in\n"
    "name order. Students who pass are not listed. Grades have at most six\n"
    "significant digits, so a grade just below 60 can show as 60; very large\n"
    "or small ones take exponent form (2e-06), and negative zero shows as -0.\n"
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

// Writes one diagnostic line in a single write, so that it cannot be torn
// apart by other writers of the same terminal or log.
void say(std::ostream& err, const std::string& message) {
  const std::string line = std::string(program_name) + ": " + message + '\n';
  err.write(line.data(), static_cast<std::streamsize>(line.size()));
  err.flush();
}

std::string at(std::uintmax_t line, const std::string& name) {
  return "line " + std::to_string(line) + ": " + printable(name) + ": ";
}

void diagnose(std::ostream& err, const Reading& r) {
  for (const auto& u : r.no_homework)
    say(err, at(u.line, u.name) + "student has done no homework");
  if (r.stop) {
    const char* cause = r.stop == Read_stop::homework_grade
                            ? "a homework grade is not a number"
                            : "the midterm or final grade is missing or not "
                              "a number";
    say(err, at(r.stopped_line, r.stopped_at) + cause +
                 "; this record and the rest of the input were ignored");
  }
  if (!r.read_error.empty())
    say(err, "cannot read standard input: " + r.read_error);
}

// Flushes out and says on err when anything written to it was lost. errno
// must have been cleared before the first write.
bool flush_report(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return true;
  say(err, errno != 0 ? std::string("write error: ") + std::strerror(errno)
                      : std::string("write error"));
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
  return r.stop || !r.read_error.empty() ? exit_failure : exit_ok;
}

int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err) {
  std::string_view request;
  for (const auto arg : args) {
    if (arg != "--help" && arg != "--version") {
      say(err, "unexpected argument '" + printable(arg) +
                   "': the class is read from standard input\n"
                   "Try 'failing-students --help' for more information.");
      return exit_usage;
    }
    if (request.empty()) request = arg;
  }
  if (request.empty()) {
    try {
      return report(in, out, err);
    } catch (const std::bad_alloc&) {
      // One write of a constant: nothing here may need memory.
      constexpr std::string_view message = "failing-students: out of memory\n";
      err.write(message.data(), static_cast<std::streamsize>(message.size()));
      err.flush();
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
