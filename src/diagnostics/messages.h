#ifndef FAILING_STUDENTS_MESSAGES_H
#define FAILING_STUDENTS_MESSAGES_H

// The program's messages, one row each: the kind of a diagnostic, what it
// does to the report, and its text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostics/diagnostic.h"

namespace failing_students {

// What a reading is for: a report, or a check that writes every diagnostic
// of the input and a summary instead.
enum class Reading_use { report, check };

// The input a diagnostic is about: a file named on the command line, or
// standard input where there is none.
using Input_name = std::optional<std::string_view>;

// What a diagnostic does to the report, beyond the exit status its kind
// gives.
enum class Report_effect {
  none,          // the report is written
  refuse,        // no report
  unusable_row,  // no report; the row is counted for the last line
  no_homework,   // no report; the student is counted for the last line
  // No report where the input is a file, which is counted for the last
  // line; on standard input the records before it are reported.
  unreadable_input,
};

// Which of the three kinds d is.
Diagnostic_kind kind_of(const Diagnostic& d);

// What d does to the report.
Report_effect effect_of(const Diagnostic& d);

// What d says, without its place: "warning: " or "note: " and the text,
// or an error's text alone.
std::string message_text(const Diagnostic& d, const Input_name& input,
                         Reading_use use);

// What a run that wrote no report found, for the line that says why.
struct Report_refusal {
  std::uintmax_t unreadable_files = 0;
  std::uintmax_t students_without_homework = 0;
  // In a spreadsheet export, those without homework among them.
  std::uintmax_t unusable_rows = 0;
};

// A cell as a spreadsheet names it: column 3 (from 1) of row 7 is C7,
// column 28 is AB.
std::string cell_reference(std::size_t column, std::uintmax_t row);

// "no report was written, as ...", or empty where nothing there is to say.
std::string no_report_text(const Report_refusal& refusal);

// The note that --sheet was given where no input is a workbook.
std::string sheet_not_used_text();

// "checked N records: ..." with the count of each kind.
std::string check_summary_text(std::uintmax_t records, std::uintmax_t errors,
                               std::uintmax_t warnings, std::uintmax_t notes);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_MESSAGES_H
