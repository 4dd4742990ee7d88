#ifndef FAILING_STUDENTS_DIAGNOSTICS_H
#define FAILING_STUDENTS_DIAGNOSTICS_H

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostic.h"

// The line that says memory ran out, whole.
inline constexpr char out_of_memory_line[] =
    "failing-students: out of memory\n";

// Writes "failing-students: ", the message and a line end to err, in one
// write.
void write_diagnostic(std::ostream& err, std::string_view message);

// Says on err that memory ran out, without needing memory to say it.
void write_out_of_memory(std::ostream& err);

// What a reading is for: a report, or a check that writes every diagnostic
// of the input and a summary instead.
enum class Reading_use { report, check };

// The input a diagnostic is about: a file named on the command line, or
// standard input where there is none.
using Input_name = std::optional<std::string_view>;

// Writes d to err as a line of its own, at its file and line, and where it
// ends reading at the start of what looks like a spreadsheet export, a line
// that says to read it with --csv.
void write_diagnostic(std::ostream& err, const Diagnostic& d,
                      const Input_name& input, Reading_use use);

// What a run that wrote no report found, for the line that says why.
struct Report_refusal {
  std::uintmax_t unreadable_files = 0;
  std::uintmax_t students_without_homework = 0;
  // In a spreadsheet export, those without homework among them.
  std::uintmax_t unusable_rows = 0;
};

// "no report was written, as ...", or empty where nothing there is to say.
std::string no_report_text(const Report_refusal& refusal);

// "checked N records: ..." with the count of each kind.
std::string check_summary_text(std::uintmax_t records, std::uintmax_t errors,
                               std::uintmax_t warnings, std::uintmax_t notes);

#endif  // FAILING_STUDENTS_DIAGNOSTICS_H
