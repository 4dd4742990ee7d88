#ifndef FAILING_STUDENTS_FUZZ_REFERENCE_REPORT_H
#define FAILING_STUDENTS_FUZZ_REFERENCE_REPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"

using namespace failing_students;

enum class Reference_kind { error, warning, note };

// One diagnostic: its kind, the line it names (0 for the input as a whole)
// and its whole text, one line or two; and its cause, which orders the
// causes an input says more of than it writes.
struct Reference_said {
  Reference_kind kind;
  std::uintmax_t line;
  std::string text;
  int cause = 0;
};

// What a class should give, worked out another way than the program does:
// the input scanned byte by byte by the rules a teacher reads in the
// manual, rather than through the stream extractions. A word of more than
// 1 MiB, which ends the reading, is far past what a fuzzer gives it, and
// is left to the tests.
struct Reference_reading {
  // The students who can be graded.
  std::vector<Student_info> records;
  // Every diagnostic, in order.
  std::vector<Reference_said> said;
  // Every line written on standard error.
  std::string diagnostics;
  // No report is written: a student has no homework, or the input is
  // UTF-16.
  bool refused = false;
  int status = 0;
};

// Reads the input as a run does, or for a check, going on after each
// record that stops reading, with the check's summary at the end; where
// fails, the read after the input fails.
Reference_reading reference_read(const std::string& input, bool check,
                                 bool fails = false);

// The input without the byte-order mark at the start of each line, lines
// ending at any of line_ends: taking it out moves no line end.
// How many lines end in text, at LF, CR LF or a lone CR; after is what
// follows it, which tells whether a CR at its end has a LF with it.
inline std::uintmax_t lines_ended(std::string_view text,
                                  std::string_view after = {}) {
  std::uintmax_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++n;
    if (text[i] == '\r') {
      const char next = i + 1 < text.size() ? text[i + 1]
                        : after.empty()     ? '\0'
                                            : after.front();
      if (next != '\n') ++n;
    }
  }
  return n;
}

std::string without_line_marks(std::string_view in, std::string_view line_ends);

// A number as the text form of a double, read from in at p: an optional
// sign, digits with at most one decimal point, and an exponent after at
// least one digit. Takes the longest such beginning, as the extraction
// does, moves p past it, and says whether it is a finite double.
bool reference_number(std::string_view in, std::size_t& p, double& x);

// The final grade of a record that has homework, with a median of its own.
double reference_grade(const Student_info& s);

// Whether a record that has homework fails, in exact fractions: each grade
// as the shortest decimal that reads back as it.
bool reference_fails(const Student_info& s);

#endif  // FAILING_STUDENTS_FUZZ_REFERENCE_REPORT_H
