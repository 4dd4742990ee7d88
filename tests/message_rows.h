/*
 * Builds a list of expected messages, one row at a time, each pairing a Diagnostic made of
 * placeholder values with the kind, effect and text it should have for the row's input name and
 * reading use. The manual page's test first replaces a row's own variables, then the two markers,
 * by a single marker, and looks for each fixed part left between them in the page. The rows do not
 * depend on each other, and the definitions are inline so that several test sources can include
 * them.
 */
#ifndef FAILING_STUDENTS_TESTS_MESSAGE_ROWS_H
#define FAILING_STUDENTS_TESTS_MESSAGE_ROWS_H

// One example of each message of the table, with its kind, its effect on
// the report and its text written out. Every variable part of a text is
// "@" (a word) or 424242 (a number), so that a test can take the fixed
// parts between them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/diagnostic.h"
#include "diagnostics/messages.h"

using namespace failing_students;

namespace expected {

// Every "@" in a text is taken for a variable part, so the fixed wording of a message must not
// hold one.
inline constexpr std::string_view word_marker = "@";
// These are the digits of n in message_rows and must change together with it, or the numbers in
// the texts would be searched for as fixed wording.
inline constexpr std::string_view number_marker = "424242";

struct Message_row {
  Diagnostic d;
  // The kind shows in the text: a note begins with "note: ", a warning with "warning: ", and an
  // error has no such word before it.
  Diagnostic_kind kind;
  // Each note and warning below has the effect none; an error can have it too, as the Reading_stop
  // rows show.
  Report_effect effect;
  std::string text;  // as message_text writes it
  // Left empty, it stands for standard input, which changes the text of some messages, as the two
  // Read_error rows show.
  Input_name input = std::nullopt;
  Reading_use use = Reading_use::report;
  // Words of the text that the manual page gives as variable too, as the
  // kind of a grade.
  std::vector<std::string> variables = {};
};

// A new message needs a row here with its text typed out by hand; building the text from the
// program's own code would make the comparison meaningless.
inline std::vector<Message_row> message_rows() {
  const Word_excerpt w = excerpt_of("@");
  constexpr std::uintmax_t n = 424242;
  // The two columns differ in having a header: messages give the first as '@', at times with its
  // number, and the second as "column 424242".
  const Column named{n, w};
  const Column numbered{n, std::nullopt};
  using K = Diagnostic_kind;
  using E = Report_effect;
  std::vector<Message_row> rows;
  // The last three parameters have defaults, so a row that needs only variables must still write
  // out the input and the use before them.
  const auto add = [&](Diagnostic d, Diagnostic_kind kind, Report_effect effect,
                       std::string text, Input_name input = std::nullopt,
                       Reading_use use = Reading_use::report,
                       std::vector<std::string> variables = {}) {
    // Message_row is an aggregate, so these values must keep the order of its members.
    rows.push_back({std::move(d), kind, effect, std::move(text), input, use,
                    std::move(variables)});
  };
  add({1, 0, Line_of_column_words{}}, K::note, E::none,
      "note: the first line names the columns; it was left out");
  // All three words are the same marker, so the row settles the wording around them and not which
  // word goes where.
  add({1, 0, Split_word{w, w, w}}, K::warning, E::none,
      "warning: '@' was read as '@' followed by '@'");
  add({1, 0, Record_mid_line{w}}, K::warning, E::none,
      "warning: '@' is not a grade, so it begins a new record in the middle "
      "of the line");
  add({1, 0, Line_begins_with_grade{w, w, n}}, K::warning, E::none,
      "warning: the line begins with a grade, so '@' was read as one more "
      "homework grade of '@' from line 424242");
  add({1, 0, First_name_like_number{w}}, K::warning, E::none,
      "warning: the first name '@' begins like a number; anywhere else such "
      "a word would be taken for a grade");
  add({1, 0, Name_with_hidden_space{w}}, K::warning, E::none,
      "warning: the name '@' holds a space that does not separate words");
  add({1, 0, Student_without_homework{w}}, K::error, E::no_homework,
      "@: student has done no homework");
  // Under Reading_use::report a bad grade ends the reading, so the text says that the rest of the
  // input was ignored; the next row, under Reading_use::check, gives up its own record only.
  add({1, 0, Reading_stop{Role::final, w, w}}, K::error, E::none,
      "@: the final grade '@' is not a number; this record and the rest of "
      "the input were ignored",
      std::nullopt, Reading_use::report, {"final"});
  add({1, 0, Reading_stop{Role::midterm, w, w}}, K::error, E::none,
      "@: the midterm grade '@' is not a number; this record was ignored",
      std::nullopt, Reading_use::check, {"midterm"});
  // Without a third member there is no offending word: the input ended where the grade was due,
  // and the text says so instead of quoting one.
  add({1, 0, Reading_stop{Role::homework, w, std::nullopt}}, K::error, E::none,
      "@: the input ends before the homework grade; this record was "
      "ignored",
      std::nullopt, Reading_use::report, {"homework"});
  // The maximum suggested is the next multiple of ten above the grade: 101 gives 110 here, and
  // further down 55 gives 60 and 105 gives 110.
  add({1, 0, Word_above_maximum{Role::midterm, w, w, 101, 100}}, K::error,
      E::refuse,
      "@: the midterm grade '@' is above the maximum 100; if it may be, say "
      "--out-of 110",
      std::nullopt, Reading_use::report, {"midterm", "100", "110"});
  add({0, 0, Utf16_input{}}, K::error, E::refuse,
      "the input is UTF-16; read a spreadsheet's Unicode text export with "
      "--csv, or convert it to UTF-8 first with iconv -f UTF-16 -t UTF-8");
  add({0, 0, No_records{}}, K::warning, E::none,
      "warning: the input holds no student records");
  add({0, 0, Read_error{"@"}}, K::error, E::unreadable_input,
      "cannot read standard input: @");
  // With a named input the text is the reason alone, without the "cannot read standard input: " of
  // the row above.
  add({0, 0, Read_error{"@"}}, K::error, E::unreadable_input, "@", "class.txt");
  add({0, 0, File_changed{}}, K::error, E::unreadable_input,
      "the file changed while it was read", "class.txt");
  add({0, 0, Not_a_workbook{"@"}}, K::error, E::refuse,
      "the input is @, not a workbook or a class file");
  add({0, 0, Protected_workbook{}}, K::error, E::refuse,
      "the input is an OLE2 file that is not an Excel 97-2003 workbook; a "
      "workbook protected by a password is stored so: save a copy without "
      "the password, or as .xlsx");
  add({0, 0, Unreadable_workbook{"@"}}, K::error, E::refuse,
      "the workbook cannot be read: @");
  // Two sheets are joined by "and" with no comma, each in its own quotes.
  add({0, 0, Unknown_sheet{"@", {"@", "@"}}}, K::error, E::refuse,
      "--sheet: the workbook holds no sheet '@'; its sheets are '@' and "
      "'@'");
  add({0, 0, Sheet_read{"@", {"@", "@"}}}, K::note, E::none,
      "note: read the sheet '@' of the workbook; its other sheets, '@' and "
      "'@', were left (name one with --sheet)");
  add({0, 0, Formulas_without_values{n, "@"}}, K::note, E::none,
      "note: formula cells that hold no stored value were read as empty: "
      "424242, the first at @; saving the workbook in a spreadsheet program "
      "stores the values");
  add({0, 0, Hidden_cells{}}, K::note, E::none,
      "note: the sheet hides rows or columns; they were read as any other");
  add({0, 0, More_alike{n, n}}, K::note, E::none,
      "note: 424242 more like the one at line 424242 were not written");
  add({1, 0, Unknown_separator{'@'}}, K::error, E::refuse,
      "the first line names '@' as the separator, where a spreadsheet "
      "writes a tab, ';', ',' or '|'");
  add({0, 0, No_separator{}}, K::error, E::refuse,
      "no tab, ';' or ',' cuts the lines of the input into cells alike; a "
      "class file of words is read without --csv");
  // The flag chooses the bound that was passed: true for the size of one cell, false for the
  // number of cells in the row.
  add({n, 0, Row_beyond_sheet{true}}, K::error, E::refuse,
      "a cell holds more than 1 MiB, as no class's does; the export is read "
      "no further");
  add({n, 0, Row_beyond_sheet{false}}, K::error, E::refuse,
      "the row holds more than 16,384 cells, as no sheet does; the export is "
      "read no further");
  add({n, 0, Word_beyond_bound{}}, K::error, E::refuse,
      "a word holds more than 1 MiB, as no name or grade does; the input is "
      "read no further");
  add({0, 0, Invalid_utf16{n}}, K::error, E::refuse,
      "the input is not valid UTF-16 at byte 424242");
  add({0, 0, Legacy_encoding{false}}, K::note, E::none,
      "note: the export is not UTF-8; read as Windows-1252");
  // The flag chooses the encoding named: true for Mac Roman, with its reason, false for
  // Windows-1252.
  add({0, 0, Legacy_encoding{true}}, K::note, E::none,
      "note: the export is not UTF-8; read as Mac Roman, as its lines end at "
      "carriage returns");
  add({0, 0, Mixed_encoding{}}, K::warning, E::none,
      "warning: the export is UTF-8 but for some bytes, which were kept as "
      "they are");
  add({1, 0, Title_row{w}}, K::note, E::none,
      "note: '@' is a title; the row was left out");
  add({1, 0, Group_row{}}, K::note, E::none,
      "note: the row groups the columns of the header below it; it was "
      "left out");
  add({1, 0, Header_row{';'}}, K::note, E::none,
      "note: read as the header; cells separated by ';'");
  // A tab is spelt out as "tabs" where other separators are shown in quotes, and '\0' in the next
  // row drops the part about separators altogether.
  add({1, 0, Header_row{'\t'}}, K::note, E::none,
      "note: read as the header; cells separated by tabs");
  add({1, 0, Header_row{'\0'}}, K::note, E::none, "note: read as the header");
  add({1, 0, Repeated_header{}}, K::note, E::none,
      "note: the row repeats the header; it was left out");
  add({1, 0, Unused_columns{{named, named}}}, K::note, E::none,
      "note: columns not used: '@', '@'");
  // The first flag of a role says its columns were found by place. A single column with a header
  // then shows its number as well, so midterm reads "'@' (column 424242, by its place)" while
  // final, without the flag, is just '@'.
  add({1, 0,
       Columns_read{{{Role::midterm, {named}, true},
                     {Role::final, {named}, false},
                     {Role::homework, {named, named}, false}}}},
      K::note, E::none,
      "note: columns read: midterm '@' (column 424242, by its place), final "
      "'@', homework '@', '@'");
  // For several columns the remark comes once, after the last, as "(by their places)". A column
  // without a header already shows its number, so only "(by its place)" follows it.
  add({1, 0,
       Columns_read{{{Role::name, {numbered}, true},
                     {Role::midterm, {named}, false},
                     {Role::final, {named}, false},
                     {Role::homework, {named, named}, true}}}},
      K::note, E::none,
      "note: columns read: name column 424242 (by its place), midterm '@', "
      "final '@', homework '@', '@' (by their places)",
      std::nullopt, Reading_use::report, {"name"});
  // The second flag marks exams told apart by their order, and the role picks the wording: midterm
  // is "the first of the two exams", final the second.
  add({1, 0,
       Columns_read{{{Role::midterm, {named}, false, true},
                     {Role::final, {named}, false, true},
                     {Role::homework, {named}, false}}}},
      K::note, E::none,
      "note: columns read: midterm '@' (column 424242, the first of the two "
      "exams), final '@' (column 424242, the second of the two exams), "
      "homework '@'");
  add({1, 0, Unmatched_column{Role::final, w, {named, numbered}}}, K::error,
      E::refuse,
      "--final '@' names no column; the columns are 424242 '@', 424242 (no "
      "header)");
  // With no columns to list, the last member gives the highest number that may be named, hence
  // "from 1 to 424242".
  add({1, 0, Unmatched_column{Role::final, w, {}, n}}, K::error, E::refuse,
      "--final '@' names no column; without a header, name a column by its "
      "number, from 1 to 424242");
  // No role means that the name came from --out-of, so that option opens the text in place of a
  // role's.
  add({1, 0, Unmatched_column{std::nullopt, w, {named}}}, K::error, E::refuse,
      "--out-of '@' names no column; the columns are 424242 '@'", std::nullopt,
      Reading_use::report, {"--out-of"});
  add({1, 0, Names_not_found{named}}, K::error, E::refuse,
      "column '@' holds no names, and no column's header says which does");
  add({1, 0, Column_values{named, {w, w}}}, K::note, E::none,
      "note: column 424242 '@' holds '@', '@'");
  // An empty list of values changes the sentence to "is empty" rather than leaving "holds" with
  // nothing after it.
  add({1, 0, Column_values{numbered, {}}}, K::note, E::none,
      "note: column 424242 is empty");
  // The file as a shell reads it; a column by its text, quoted, or by its
  // number where it has none.
  add({1, 0,
       Command_to_run{"--csv --check ", Role::name, named, {numbered, named}}},
      K::note, E::none,
      "note: to read the names from column 424242 '@', run: failing-students "
      "--csv --check --name '@' 'my class.csv' (or name column 424242 or "
      "column 424242 '@')",
      Input_name{"my class.csv"}, Reading_use::report,
      {"--csv --check ", "'my class.csv'"});
  // No input name means no file at the end of the command, no header means the column is given by
  // number, and no other candidates means no "(or name ...)" part.
  add({1, 0, Command_to_run{"--csv ", Role::name, numbered, {}}}, K::note,
      E::none,
      "note: to read the names from column 424242, run: failing-students "
      "--csv --name 424242",
      std::nullopt, Reading_use::report, {"--csv "});
  add({1, 0, Column_named_twice{Role::midterm, Role::final, named}}, K::error,
      E::refuse,
      "--midterm and --final name the same column 424242 '@'; a column holds "
      "one role");
  // Candidates are joined by "or", each with its number, since two columns may share a header; the
  // next row has none and gets a sentence of its own.
  add({1, 0, Unsettled_column{Role::final, {named, named}}}, K::error,
      E::refuse,
      "the final grades could be in column 424242 '@' or column 424242 '@'; "
      "name their column with --final COLUMN");
  add({1, 0, Unsettled_column{Role::homework, {}}}, K::error, E::refuse,
      "no column holds the homework grades; name their columns with "
      "--homework COLUMN");
  // The flag says which extreme the name suggests: true gives "highest" in the text, false gives
  // "lowest".
  add({1, 0, Extreme_name_student{w, true}}, K::warning, E::none,
      "warning: '@' was read as a student's name, as the row's grades are "
      "not the highest of the rows above");
  add({1, 0, Extreme_name_student{w, false}}, K::warning, E::none,
      "warning: '@' was read as a student's name, as the row's grades are "
      "not the lowest of the rows above");
  // The statistic's phrase is listed as a variable, so the manual page needs to hold only the
  // wording around it, once for every statistic.
  add({1, 0, Statistics_row{w, Statistic::mean}}, K::note, E::none,
      "note: the row of '@' holds the mean of the grades of each column "
      "above it; it was left out",
      std::nullopt, Reading_use::report, {"the mean of the grades"});
  add({1, 0, Statistics_row{w, Statistic::failing}}, K::note, E::none,
      "note: the row of '@' holds the number of failing grades of each "
      "column above it; it was left out",
      std::nullopt, Reading_use::report, {"the number of failing grades"});
  add({1, 0, Staff_row{w, w}}, K::note, E::none,
      "note: the row of '@' is one of the course's staff ('@'); it was left "
      "out");
  add({1, 0, Student_who_left{w, w}}, K::note, E::none,
      "note: the row of '@' says the student left ('@'); it was left out");
  add({1, 0, Not_a_student{w}}, K::note, E::none,
      "note: the row of '@' is not a student's; it was left out");
  add({1, 0, Row_without_grades{w}}, K::warning, E::none,
      "warning: @ has no grade in any column; the row was left out");
  add({1, 0, Row_of_text{}}, K::note, E::none,
      "note: the row has no name and no number; it was left out");
  add({1, 0, Name_with_line_ends{w}}, K::warning, E::none,
      "warning: the line ends in the name '@' were read as blanks");
  add({1, 0, Row_error{w, Empty_cell{Role::final, named}}}, K::error,
      E::unusable_row, "@: the final grade (column '@') is empty", std::nullopt,
      Reading_use::report, {"final"});
  // An empty excerpt leaves out the "@: " that otherwise opens the text, and a missing role stands
  // for the name, as this is the cell that would have supplied it.
  add({1, 0, Row_error{{}, Empty_cell{std::nullopt, numbered}}}, K::error,
      E::unusable_row, "the name (column 424242) is empty");
  // In a workbook, the cell too: column 424242 of row 424242.
  add({1, 0, Row_error{w, Unreadable_cell{w, Column{n, w, n}}}}, K::error,
      E::unusable_row, "@: '@' in column '@' (XCNZ424242) is not a number",
      std::nullopt, Reading_use::report, {"XCNZ424242"});
  // This column carries no sheet row, so only its header is shown. The row above has one and adds
  // the cell XCNZ424242: counting A as 1 in base 26, the letters are 24, 3, 14 and 26, and
  // 24*17576 + 3*676 + 14*26 + 26 = 424242.
  add({1, 0, Row_error{w, Unreadable_cell{w, named}}}, K::error,
      E::unusable_row, "@: '@' in column '@' is not a number");
  // The column named as a shell reads it, or by its number where its
  // header is not shown whole.
  const Column quote{n, excerpt_of("O'Neil")};
  // A shell cannot escape a quote inside single quotes, so the argument closes them, adds \' and
  // opens them again: O'Neil becomes 'O'\''Neil'. The message's own mention of the column stays
  // unescaped.
  add({1, 0, Row_error{w, Above_maximum{w, quote, 55, 50}}}, K::error,
      E::unusable_row,
      "@: '@' in column 'O'Neil' is above its maximum 50; if it may be, say "
      "--out-of 'O'\\''Neil'=60",
      std::nullopt, Reading_use::report,
      {"column 'O'Neil'", "50", "'O'\\''Neil'=60"});
  // The header is twice as long as what is shown of it: the first 100 bytes, then "..." and the
  // full length. The suggested option therefore falls back on the column's number, 424242=110.
  const std::string long_header(200, 'x');
  const std::string shown =
      "column '" + std::string(100, 'x') + "... (200 bytes)'";
  add({1, 0,
       Row_error{w, Above_maximum{w, {n, excerpt_of(long_header)}, 105, 100}}},
      K::error, E::unusable_row,
      "@: '@' in " + shown +
          " is above its maximum 100; if it may be, say "
          "--out-of 424242=110",
      std::nullopt, Reading_use::report, {shown, "100", "424242=110"});
  // The flag tells the two faults in quoting apart: false for text after a closing quote, true for
  // a cell still open when the input ends.
  add({1, 0, Row_error{w, Malformed_quotes{named, false}}}, K::error,
      E::unusable_row,
      "@: the quotes in column '@' are not as CSV writes them: text after "
      "a closing quote");
  add({1, 0, Row_error{w, Malformed_quotes{numbered, true}}}, K::error,
      E::unusable_row,
      "@: the quoted cell in column 424242 is not closed before the end of "
      "the input");
  add({1, 0, Row_error{w, Cells_beyond_header{n, n}}}, K::error,
      E::unusable_row,
      "@: the row has 424242 cells where the header has 424242");
  // Each entry in variables replaces one occurrence, the first still left, so 20 is listed three
  // times for its three places. The 100 is not listed and must stand in the manual page as it is.
  add({0, 0, Grades_like_marks{20}}, K::error, E::refuse,
      "the grades are all at most 20: if they are marks out of 20, say "
      "--out-of 20; if they are percentages, say --out-of 100",
      std::nullopt, Reading_use::report, {"20", "20", "20"});
  add({0, 0, Grades_as_fractions{}}, K::warning, E::none,
      "warning: every grade lies between 0 and 1, so each was read as a "
      "percentage (0.85 as 85)");
  add({1, 0, Grades_out_of_maxima{{{named, 12.5}}}}, K::note, E::none,
      "note: grades were read as percentages of their maxima: '@' out of "
      "12.5",
      std::nullopt, Reading_use::report, {"12.5"});
  add({1, 0, Missing_grades{w, {named}}}, K::note, E::none,
      "note: @ has no grade in '@', which other students have; the median "
      "leaves them out");
  add({1, 0, Computed_column{named, {named, named}, false}}, K::note, E::none,
      "note: '@' holds the sum of '@', '@' in every row; it was left out as "
      "computed");
  // The weight is given as a number and written without decimals, "40%"; it is listed as a
  // variable because another column would have another weight.
  add({1, 0, Weighted_column{named, 40}}, K::note, E::none,
      "note: '@' holds no grade above its weight of 40% in any row; it was "
      "left out as computed",
      std::nullopt, Reading_use::report, {"40"});
  // The flag chooses the statistic named: true for the mean of the listed columns, false for their
  // sum.
  add({1, 0, Computed_column{named, {named, named}, true}}, K::note, E::none,
      "note: '@' holds the mean of '@', '@' in every row; it was left out as "
      "computed");
  add({1, 0, Repeated_name{n}}, K::warning, E::none,
      "warning: the name of this row is on line 424242 too");
  return rows;
}

}  // namespace expected

#endif  // FAILING_STUDENTS_TESTS_MESSAGE_ROWS_H
