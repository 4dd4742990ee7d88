#include "diagnostics.h"

#include <ostream>
#include <string>
#include <variant>

#include "safe_display.h"

namespace {

std::string at_line(std::uintmax_t line) {
  return "line " + std::to_string(line) + ": ";
}

std::string quoted(const Word_excerpt& word) {
  return '\'' + safe_display(word) + '\'';
}

std::string describe(const Split_word& slip) {
  return "warning: " + quoted(slip.word) + " was read as " +
         quoted(slip.number) + " followed by " + quoted(slip.rest);
}

std::string describe(const Record_mid_line& slip) {
  return "warning: " + quoted(slip.name) +
         " is not a grade, so it begins a new record in the middle of the "
         "line";
}

std::string describe(const Input_warning& warning) {
  return at_line(warning.line) +
         std::visit([](const auto& slip) { return describe(slip); },
                    warning.slip);
}

std::string describe(const Student_without_homework& student) {
  return at_line(student.line) + safe_display(student.name) +
         ": student has done no homework";
}

std::string describe(const Reading_stop& stop) {
  const char* cause = stop.grade == Grade_kind::homework
                          ? "a homework grade is not a number"
                          : "the midterm or final grade is missing or not a "
                            "number";
  return at_line(stop.line) + safe_display(stop.name) + ": " + cause +
         "; this record and the rest of the input were ignored";
}

}  // namespace

void write_diagnostic(std::ostream& err, std::string_view message) {
  // One write, so that the line cannot be torn apart by other writers of the
  // same terminal or log.
  std::string line = "failing-students: ";
  line += message;
  line += '\n';
  err.write(line.data(), static_cast<std::streamsize>(line.size()));
  err.flush();
}

void write_out_of_memory(std::ostream& err) {
  constexpr std::string_view message = "failing-students: out of memory\n";
  err.write(message.data(), static_cast<std::streamsize>(message.size()));
  err.flush();
}

void write_reading_diagnostics(std::ostream& err,
                               const Class_reading& reading) {
  // Two lists, each in input order, merged; at one word, the warning first:
  // it says how the word came to be a name.
  const auto& warnings = reading.warnings;
  const auto& students = reading.errors.without_homework;
  auto w = warnings.begin();
  auto s = students.begin();
  while (w != warnings.end() || s != students.end()) {
    if (s == students.end() || (w != warnings.end() && w->offset <= s->offset))
      write_diagnostic(err, describe(*w++));
    else
      write_diagnostic(err, describe(*s++));
  }
  if (reading.errors.stop)
    write_diagnostic(err, describe(*reading.errors.stop));
  if (!reading.errors.read_error.empty())
    write_diagnostic(
        err, "cannot read standard input: " + reading.errors.read_error);
}
