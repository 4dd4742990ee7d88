#include "diagnostics.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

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

// 'HW 3' where the export has a header, else column 5.
std::string column_label(const Column& column) {
  return column.header ? quoted(*column.header)
                       : "column " + std::to_string(column.number);
}

// column 'HW 3', or column 5.
std::string column_name(const Column& column) {
  return column.header ? "column " + column_label(column)
                       : column_label(column);
}

std::string describe(const Missing_grades& slip) {
  std::string columns;
  for (const auto& column : slip.columns) {
    if (!columns.empty()) columns += ", ";
    columns += column_label(column);
  }
  return "warning: " + safe_display(slip.name) + " has no grade in " + columns +
         ", which other students have; the median leaves them out";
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

const char* cell_name(const std::optional<Grade_kind>& grade) {
  return grade ? grade_name(*grade) : "name";
}

std::string describe(const Empty_cell& fault) {
  return std::string("the ") + cell_name(fault.grade) + " (" +
         column_name(fault.column) + ") is empty";
}

std::string describe(const Unreadable_cell& fault) {
  return quoted(fault.cell) + " in " + column_name(fault.column) +
         " is not a number";
}

std::string describe(const Malformed_quotes& fault) {
  return fault.unclosed
             ? "the quoted cell in " + column_name(fault.column) +
                   " is not closed before the end of the input"
             : "the quotes in " + column_name(fault.column) +
                   " are not as CSV writes them: a quote inside a cell that "
                   "does not begin with one, or text after a closing quote";
}

std::string describe(const Row_error& error) {
  std::string text = at_line(error.line);
  if (error.name.size != 0) text += safe_display(error.name) + ": ";
  return text +
         std::visit([](const auto& f) { return describe(f); }, error.fault);
}

std::string no_report(const Class_reading& reading) {
  const Class_errors& errors = reading.errors;
  if (reading.format == Class_format::csv) {
    const std::size_t rows = errors.unusable_rows();
    return "no report was written, as " + std::to_string(rows) +
           (rows == 1 ? " row" : " rows") + " could not be used";
  }
  const std::size_t students = errors.without_homework.size();
  return "no report was written, as " + std::to_string(students) +
         (students == 1 ? " student has no homework grade"
                        : " students have no homework grades");
}

std::string counted(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// A diagnostic line and the place in the input it is about; of two at one
// place, the lower rank comes first: a warning says how a word came to be
// a name before the name's error.
struct Placed_line {
  std::uintmax_t offset;
  int rank;
  std::string text;
};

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

std::size_t write_reading_diagnostics(std::ostream& err,
                                      const Class_reading& reading,
                                      Reading_use use) {
  const Class_errors& errors = reading.errors;
  std::size_t warnings = reading.warnings.size();
  if (errors.utf16) {
    write_diagnostic(err,
                     "the input is UTF-16; convert it to UTF-8 first, for "
                     "instance with iconv -f UTF-16 -t UTF-8");
  } else {
    std::vector<Placed_line> lines;
    for (const auto& w : reading.warnings)
      lines.push_back({w.offset, 0, describe(w)});
    for (const auto& s : errors.without_homework)
      lines.push_back({s.offset, 1, describe(s)});
    for (const auto& r : errors.row_errors)
      lines.push_back({r.offset, 1, describe(r)});
    for (const auto& stop : errors.stops)
      lines.push_back({stop.offset, 2, describe(stop)});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Placed_line& a, const Placed_line& b) {
                       return a.offset != b.offset ? a.offset < b.offset
                                                   : a.rank < b.rank;
                     });
    for (const auto& line : lines) write_diagnostic(err, line.text);
    if (!errors.read_error.empty())
      write_diagnostic(err, "cannot read standard input: " + errors.read_error);
    // Input that is all whitespace, or a file emptied by a recipe, would
    // otherwise pass for a class where nobody fails.
    if (reading.records == 0 && !errors.any()) {
      write_diagnostic(err, "warning: the input holds no student records");
      ++warnings;
    }
  }
  if (use == Reading_use::check) {
    const std::size_t error_count = errors.count();
    write_diagnostic(err, "checked " + counted(reading.records, "record") +
                              ": " +
                              (error_count + warnings == 0
                                   ? std::string("no problems")
                                   : counted(error_count, "error") + ", " +
                                         counted(warnings, "warning")));
  } else if (errors.refuse_report() && !errors.utf16) {
    write_diagnostic(err, no_report(reading));
  }
  return warnings;
}
