#ifndef FAILING_STUDENTS_TESTS_EXPECTED_TEXTS_H
#define FAILING_STUDENTS_TESTS_EXPECTED_TEXTS_H

// Every diagnostic text the program must write, in one place for every
// test and the fuzzers' references. Words are given as they must be shown:
// already escaped and cut.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace expected {

// A whole diagnostic line.
inline std::string diagnostic(std::string_view message) {
  return "failing-students: " + std::string(message) + "\n";
}

// A whole diagnostic line about a line of standard input.
inline std::string at_line(std::uintmax_t line, std::string_view message) {
  return diagnostic("line " + std::to_string(line) + ": " +
                    std::string(message));
}

// A whole diagnostic line about a line of a file.
inline std::string in_file(std::string_view file, std::uintmax_t line,
                           std::string_view message) {
  return diagnostic(std::string(file) + ":" + std::to_string(line) + ": " +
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

inline std::string hidden_space(std::string_view name) {
  return "warning: the name '" + std::string(name) +
         "' holds a space that does not separate words";
}

inline const std::string no_records_message =
    "warning: the input holds no student records";
inline const std::string no_records = diagnostic(no_records_message);

inline std::string no_homework(std::string_view name) {
  return std::string(name) + ": student has done no homework";
}

// grade is "midterm", "final" or "homework". In a check, reading goes on.
inline std::string not_a_number(std::string_view name, std::string_view grade,
                                std::string_view word, bool check = false) {
  return std::string(name) + ": the " + std::string(grade) + " grade '" +
         std::string(word) + "' is not a number; " +
         (check ? "this record was ignored"
                : "this record and the rest of the input were ignored");
}

// grade is "midterm", "final" or "homework"; suggested, the maximum to
// say instead.
inline std::string above_maximum(std::string_view name, std::string_view grade,
                                 std::string_view word,
                                 std::string_view maximum,
                                 std::string_view suggested) {
  return std::string(name) + ": the " + std::string(grade) + " grade '" +
         std::string(word) + "' is above the maximum " + std::string(maximum) +
         "; if it may be, say --out-of " + std::string(suggested);
}

// A table's grades all above 1 and at most limit, with no maximum given.
inline std::string all_at_most(std::string_view limit) {
  const std::string l(limit);
  return diagnostic("the grades are all at most " + l +
                    ": if they are marks out of " + l + ", say --out-of " + l +
                    "; if they are percentages, say --out-of 100");
}

inline std::string input_ends_before(std::string_view name,
                                     std::string_view grade) {
  return std::string(name) + ": the input ends before the " +
         std::string(grade) + " grade; this record was ignored";
}

inline const std::string looks_like_export_message =
    "the input looks like a spreadsheet export; read it with --csv";
inline const std::string looks_like_export =
    diagnostic(looks_like_export_message);

// "no report was written, as " and the reasons, as "2 rows could not be
// used".
inline std::string no_report(std::string_view reasons) {
  return diagnostic("no report was written, as " + std::string(reasons));
}

// A spreadsheet row's errors. column is "column 'HW 3'" or "column 5";
// cell is "midterm grade", "final grade" or "name".
inline std::string empty_cell(std::string_view cell, std::string_view column) {
  return "the " + std::string(cell) + " (" + std::string(column) + ") is empty";
}

inline std::string cell_not_a_number(std::string_view cell,
                                     std::string_view column) {
  std::string text = "'";
  text += cell;
  return text + "' in " + std::string(column) + " is not a number";
}

inline std::string bad_quotes(std::string_view column) {
  return "the quotes in " + std::string(column) +
         " are not as CSV writes them: text after a closing quote";
}

inline std::string unclosed_quote(std::string_view column) {
  return "the quoted cell in " + std::string(column) +
         " is not closed before the end of the input";
}

// columns as "'HW 2', 'HW 3'" or "column 4, column 5".
inline std::string missing_grades(std::string_view name,
                                  std::string_view columns) {
  return "note: " + std::string(name) + " has no grade in " +
         std::string(columns) +
         ", which other students have; the median leaves them out";
}

inline const std::string grades_as_fractions =
    "warning: every grade lies between 0 and 1, so each was read as a "
    "percentage (0.85 as 85)";

inline std::string title_row(std::string_view text) {
  return "note: '" + std::string(text) + "' is a title; the row was left out";
}

inline const std::string group_row =
    "note: the row groups the columns of the header below it; it was left "
    "out";

// separator is "';'", "','", "'|'" or "tabs".
inline std::string header_row(std::string_view separator) {
  return "note: read as the header; cells separated by " +
         std::string(separator);
}

inline const std::string repeated_header =
    "note: the row repeats the header; it was left out";

inline std::string not_a_student(std::string_view name) {
  return "note: the row of '" + std::string(name) +
         "' is not a student's; it was left out";
}

inline std::string no_grade_at_all(std::string_view name) {
  return "warning: " + std::string(name) +
         " has no grade in any column; the row was left out";
}

inline const std::string row_of_text =
    "note: the row has no name and no number; it was left out";

inline std::string name_line_ends(std::string_view name) {
  return "warning: the line ends in the name '" + std::string(name) +
         "' were read as blanks";
}

// cells is "6 cells" or "1 cell".
inline std::string cells_beyond_header(std::string_view cells, int header) {
  return "the row has " + std::string(cells) + " where the header has " +
         std::to_string(header);
}

// roles is "midterm 'Partiel' (column 3, by its place), final 'Examen'".
inline std::string columns_read(std::string_view roles) {
  return "note: columns read: " + std::string(roles);
}

// columns is "'ID', 'Email'".
inline std::string unused_columns(std::string_view columns) {
  return "note: columns not used: " + std::string(columns);
}

// what is "sum" or "mean"; columns as "'HW 1', 'HW 2'".
inline std::string computed_column(std::string_view column,
                                   std::string_view what,
                                   std::string_view parts) {
  return "note: " + std::string(column) + " holds the " + std::string(what) +
         " of " + std::string(parts) +
         " in every row; it was left out as "
         "computed";
}

inline std::string repeated_name(std::uintmax_t first_line) {
  return "warning: the name of this row is on line " +
         std::to_string(first_line) + " too";
}

// columns is "1 'Name', 2 'Midterm'", or where there is no header the
// number of cells of the first row.
inline std::string unmatched_column(std::string_view option,
                                    std::string_view named,
                                    std::string_view columns) {
  return std::string(option) + " '" + std::string(named) +
         "' names no column; " +
         (columns.find('\'') == std::string_view::npos
              ? "without a header, name a column by its number, from 1 to " +
                    std::string(columns)
              : "the columns are " + std::string(columns));
}

// column is "3 'Final'".
inline std::string column_named_twice(std::string_view first,
                                      std::string_view second,
                                      std::string_view column) {
  return std::string(first) + " and " + std::string(second) +
         " name the same column " + std::string(column) +
         "; a column holds one role";
}

// what is "the final grades", option "--final"; candidates is
// "column 2 'Final project' or column 3 'Final exam'", or empty where
// there are none.
inline std::string unsettled_column(std::string_view what,
                                    std::string_view option,
                                    std::string_view candidates) {
  const std::string settle = std::string("; name their ") +
                             (option == "--homework" ? "columns" : "column") +
                             " with " + std::string(option) + " COLUMN";
  if (candidates.empty())
    return "no column holds " + std::string(what) + settle;
  return std::string(what) + " could be in " + std::string(candidates) + settle;
}

inline const std::string no_separator =
    "no tab, ';' or ',' cuts the lines of the input into cells alike; a "
    "class file of words is read without --csv";

inline std::string unknown_separator(std::string_view named) {
  return "the first line names '" + std::string(named) +
         "' as the separator, where a spreadsheet writes a tab, ';', ',' or "
         "'|'";
}

inline const std::string utf16_message =
    "the input is UTF-16; read a spreadsheet's Unicode text export with "
    "--csv, or convert it to UTF-8 first with iconv -f UTF-16 -t UTF-8";
inline const std::string utf16 = diagnostic(utf16_message);

// encoding is "Windows-1252", or "Mac Roman, as its lines end at carriage
// returns".
inline std::string legacy_encoding(std::string_view encoding) {
  return "note: the export is not UTF-8; read as " + std::string(encoding);
}

inline const std::string mixed_encoding =
    "warning: the export is UTF-8 but for some bytes, which were kept as they "
    "are";

inline std::string invalid_utf16(std::uintmax_t byte) {
  return "the input is not valid UTF-16 at byte " + std::to_string(byte);
}

inline std::string read_error(std::string_view reason) {
  return diagnostic("cannot read standard input: " + std::string(reason));
}

// A file that cannot be opened or read.
inline std::string file_error(std::string_view file, std::string_view reason) {
  return diagnostic(std::string(file) + ": " + std::string(reason));
}

// The last line of a check: "checked " and the counts, as "3 records: no
// problems".
inline std::string checked(std::string_view counts) {
  return diagnostic("checked " + std::string(counts));
}

inline const std::string out_of_memory = diagnostic("out of memory");

// Empty where no reason is known.
inline std::string write_error(std::string_view reason) {
  return diagnostic(reason.empty() ? std::string("write error")
                                   : "write error: " + std::string(reason));
}

inline std::string unrecognized_option(std::string_view shown) {
  return diagnostic("unrecognized option '" + std::string(shown) + "'") +
         "Try 'failing-students --help' for more information.\n";
}

// A usage error, with the line that says where help is.
inline std::string usage_error(std::string_view message) {
  return diagnostic(message) +
         "Try 'failing-students --help' for more information.\n";
}

inline std::string same_column_option(std::string_view first,
                                      std::string_view second,
                                      std::string_view named) {
  return usage_error(std::string(first) + " and " + std::string(second) +
                     " name the same column '" + std::string(named) + "'");
}

inline const std::string sheet_not_used =
    "note: --sheet names a sheet of a workbook, and no input is one; it was "
    "not used";

inline std::string bad_maximum(std::string_view value) {
  return usage_error(
      "--out-of takes MAX or COLUMN=MAX, MAX a number above 0, not '" +
      std::string(value) + "'");
}

inline std::string column_option_without_csv(std::string_view option) {
  return usage_error(std::string(option) +
                     " names a column of a spreadsheet export, and is given "
                     "only with --csv");
}

inline std::string option_without_argument(std::string_view option) {
  return usage_error("option '" + std::string(option) +
                     "' requires an argument");
}

inline const std::string third_name_column = usage_error(
    "--name names a column at most twice: the first and the last name");

// Every message above with each of its variable parts given as a marker
// byte, so that a test can look for the fixed parts of each in the manual
// page.
inline constexpr char marker = '\x01';

inline std::vector<std::string> every_message() {
  const std::string m(1, marker);
  // A number given as 0, its last character, made a marker.
  const auto ending_in_marker = [](std::string text) {
    text.back() = marker;
    return text;
  };
  return {
      "line " + m + ": " + m,
      m + ":" + m + ": " + m,
      split_word(m, m, m),
      record_mid_line(m),
      ending_in_marker(line_begins_with_grade(m, m, 0)),
      first_name_like_number(m),
      hidden_space(m),
      no_records_message,
      no_homework(m),
      not_a_number(m, m, m),
      not_a_number(m, m, m, true),
      input_ends_before(m, m),
      looks_like_export_message,
      "no report was written, as " + m + " student has no homework grade",
      "no report was written, as " + m + " students have no homework grades",
      "no report was written, as " + m + " rows could not be used",
      "no report was written, as " + m + " files could not be read",
      m + ": " + empty_cell(m, m),
      m + ": " + cell_not_a_number(m, m),
      m + ": " + bad_quotes(m),
      m + ": " + unclosed_quote(m),
      missing_grades(m, m),
      not_a_student(m),
      title_row(m),
      grades_as_fractions,
      group_row,
      header_row(m),
      repeated_header,
      no_separator,
      unknown_separator(m),
      no_grade_at_all(m),
      row_of_text,
      name_line_ends(m),
      m + ": " + ending_in_marker(cells_beyond_header(m, 0)),
      utf16_message,
      legacy_encoding(m),
      mixed_encoding,
      ending_in_marker(invalid_utf16(0)),
      "cannot read standard input: " + m,
      m + ": " + m,
      "checked " + m + " records: no problems",
      "checked " + m + " records: no problems (" + m + " notes)",
      "checked " + m + " records: " + m + " errors, " + m + " warnings",
      "checked " + m + " records: " + m + " errors, " + m + " warnings, " + m +
          " notes",
      "out of memory",
      "write error: " + m,
      "unrecognized option '" + m + "'",
      unused_columns(m),
      columns_read(m),
      computed_column(m, "sum", m),
      computed_column(m, "mean", m),
      "warning: the name of this row is on line " + m + " too",
      unmatched_column(m, m, "1 '" + m + "'"),
      unmatched_column(m, m, m),
      column_named_twice(m, m, m),
      m + " and " + m + " name the same column '" + m + "'",
      unsettled_column(m, "--final", m),
      unsettled_column(m, "--final", ""),
      unsettled_column(m, "--homework", m),
      m + " names a column of a spreadsheet export, and is given only with "
          "--csv",
      "option '" + m + "' requires an argument",
      sheet_not_used,
      "--out-of takes MAX or COLUMN=MAX, MAX a number above 0, not '" + m + "'",
      "--name names a column at most twice: the first and the last name",
      "Try 'failing-students --help' for more information.",
  };
}

}  // namespace expected

#endif  // FAILING_STUDENTS_TESTS_EXPECTED_TEXTS_H
