#ifndef FAILING_STUDENTS_TESTS_EXPECTED_TEXTS_H
#define FAILING_STUDENTS_TESTS_EXPECTED_TEXTS_H

// The diagnostics the program must write, in one place for every test and
// the fuzzers' reference. Words are given as they must be shown: already
// escaped and cut.

#include <cstdint>
#include <string>
#include <string_view>

namespace expected {

// A whole diagnostic line.
inline std::string diagnostic(std::string_view message) {
  return "failing-students: " + std::string(message) + "\n";
}

// A whole diagnostic line about a line of the input.
inline std::string at_line(std::uintmax_t line, std::string_view message) {
  return diagnostic("line " + std::to_string(line) + ": " +
                    std::string(message));
}

inline std::string split_word(std::string_view word, std::string_view number,
                              std::string_view rest) {
  return "warning: '" + std::string(word) + "' was read as '" +
         std::string(number) + "' followed by '" + std::string(rest) + "'";
}

inline std::string record_mid_line(std::string_view name) {
  return "warning: '" + std::string(name) +
         "' is not a grade, so it begins a new record in the middle of the "
         "line";
}

inline std::string no_homework(std::string_view name) {
  return std::string(name) + ": student has done no homework";
}

inline std::string line_begins_with_grade(std::string_view word,
                                          std::string_view name,
                                          std::uintmax_t name_line) {
  return "warning: the line begins with a grade, so '" + std::string(word) +
         "' was read as one more homework grade of '" + std::string(name) +
         "' from line " + std::to_string(name_line);
}

inline std::string first_name_like_number(std::string_view name) {
  return "warning: the first name '" + std::string(name) +
         "' begins like a number; anywhere else such a word would be taken "
         "for a grade";
}

// grade is "midterm", "final" or "homework".
inline std::string not_a_number(std::string_view name, std::string_view grade,
                                std::string_view word) {
  return std::string(name) + ": the " + std::string(grade) + " grade '" +
         std::string(word) +
         "' is not a number; this record and the rest of the input were "
         "ignored";
}

inline std::string input_ends_before(std::string_view name,
                                     std::string_view grade) {
  return std::string(name) + ": the input ends before the " +
         std::string(grade) + " grade; this record was ignored";
}

inline std::string no_report(int without_homework) {
  return diagnostic(
      "no report was written, as " + std::to_string(without_homework) +
      (without_homework == 1 ? " student has no homework grade"
                             : " students have no homework grades"));
}

inline const std::string no_records =
    diagnostic("warning: the input holds no student records");

inline const std::string utf16 = diagnostic(
    "the input is UTF-16; convert it to UTF-8 first, for instance with "
    "iconv -f UTF-16 -t UTF-8");

inline std::string read_error(std::string_view reason) {
  return diagnostic("cannot read standard input: " + std::string(reason));
}

inline const std::string out_of_memory = diagnostic("out of memory");

// Empty where no reason is known.
inline std::string write_error(std::string_view reason) {
  return diagnostic(reason.empty() ? std::string("write error")
                                   : "write error: " + std::string(reason));
}

inline std::string unexpected_argument(std::string_view shown) {
  return diagnostic("unexpected argument '" + std::string(shown) +
                    "': the class is read from standard input") +
         "Try 'failing-students --help' for more information.\n";
}

}  // namespace expected

#endif  // FAILING_STUDENTS_TESTS_EXPECTED_TEXTS_H
