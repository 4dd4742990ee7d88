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

std::string describe(const Line_begins_with_grade& slip) {
  return "warning: the line begins with a grade, so " + quoted(slip.word) +
         " was read as one more homework grade of " + quoted(slip.name) +
         " from line " + std::to_string(slip.name_line);
}

std::string describe(const First_name_like_number& slip) {
  return "warning: the first name " + quoted(slip.name) +
         " begins like a number; anywhere else such a word would be taken "
         "for a grade";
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

const char* grade_name(Grade_kind grade) {
  switch (grade) {
    case Grade_kind::midterm:
      return "midterm grade";
    case Grade_kind::final:
      return "final grade";
    case Grade_kind::homework:
      return "homework grade";
  }
  return "grade";
}

std::string describe(const Reading_stop& stop) {
  const std::string record = at_line(stop.line) + safe_display(stop.name);
  if (!stop.word)
    return record + ": the input ends before the " + grade_name(stop.grade) +
           "; this record was ignored";
  return record + ": the " + grade_name(stop.grade) + " " + quoted(*stop.word) +
         " is not a number; this record and the rest of the input were "
         "ignored";
}

std::string no_report(std::size_t without_homework) {
  return "no report was written, as " + std::to_string(without_homework) +
         (without_homework == 1 ? " student has no homework grade"
                                : " students have no homework grades");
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
  const Class_errors& errors = reading.errors;
  if (errors.utf16) {
    write_diagnostic(err,
                     "the input is UTF-16; convert it to UTF-8 first, for "
                     "instance with iconv -f UTF-16 -t UTF-8");
    return;
  }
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
  if (errors.stop) write_diagnostic(err, describe(*errors.stop));
  if (!errors.read_error.empty())
    write_diagnostic(err, "cannot read standard input: " + errors.read_error);
  if (!errors.without_homework.empty())
    write_diagnostic(err, no_report(errors.without_homework.size()));
  // Input that is all whitespace, or a file emptied by a recipe, would
  // otherwise pass for a class where nobody fails.
  if (reading.students.empty() && !errors.any())
    write_diagnostic(err, "warning: the input holds no student records");
}
