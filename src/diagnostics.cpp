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
  std::string text(1, '\'');
  text += safe_display(word);
  text += '\'';
  return text;
}

std::string describe(const Student_without_homework& note) {
  return at_line(note.line) + safe_display(note.name) +
         ": student has done no homework";
}

std::string describe(const Split_word& note) {
  Word_excerpt word = note.number;
  extend(word, note.rest.head);
  word.size = note.number.size + note.rest.size;
  return at_line(note.line) + "warning: " + quoted(word) + " was read as " +
         quoted(note.number) + " followed by " + quoted(note.rest);
}

std::string describe(const Record_mid_line& note) {
  return at_line(note.line) + "warning: " + quoted(note.name) +
         " is not a grade, so it begins a new record in the middle of the "
         "line";
}

const char* cause(Stop_reason reason) {
  switch (reason) {
    case Stop_reason::no_name:
      return "the name is missing";
    case Stop_reason::exam_grade:
      return "the midterm or final grade is missing or not a number";
    case Stop_reason::homework_grade:
      return "a homework grade is not a number";
  }
  return "the record cannot be read";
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
  for (const auto& note : reading.notes)
    write_diagnostic(
        err, std::visit([](const auto& n) { return describe(n); }, note));
  if (reading.stop) {
    const Reading_stop& stop = *reading.stop;
    write_diagnostic(err, at_line(stop.line) + safe_display(stop.name) + ": " +
                              cause(stop.reason) +
                              "; this record and the rest of the input were "
                              "ignored");
  }
  if (!reading.read_error.empty())
    write_diagnostic(err, "cannot read standard input: " + reading.read_error);
}
