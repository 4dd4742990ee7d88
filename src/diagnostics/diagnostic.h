#ifndef FAILING_STUDENTS_DIAGNOSTIC_H
#define FAILING_STUDENTS_DIAGNOSTIC_H

// What a teacher should hear of a class's input, each at its place: the
// errors that keep a record or the report out, the warnings that name a
// probable slip, and the notes that state a fact.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "roles.h"
#include "words/word.h"

namespace failing_students {

// A word that a grade was read from the start of without reaching its end:
// the rest is read on as the next word ("1,5" as the grade 1, then ",5").
struct Split_word {
  Word_excerpt word;
  Word_excerpt number;  // the bytes the grade was read from
  Word_excerpt rest;
};

// A record that begins after another word on its line, as a placeholder
// for a missing grade does.
struct Record_mid_line {
  Word_excerpt name;
};

// A line whose first word is read as one more homework grade of a record
// whose name's line holds homework grades already, as the grades of a
// student whose name was left out are.
struct Line_begins_with_grade {
  Word_excerpt word;
  Word_excerpt name;
  std::uintmax_t name_line;
};

// The input's first word begins like a number, as a student number does:
// it is a name only because it comes first.
struct First_name_like_number {
  Word_excerpt name;
};

// A name that holds a space other than the blank, or a zero-width
// character, as a no-break space pasted between a name and a grade does.
struct Name_with_hidden_space {
  Word_excerpt name;
};

// Input that holds no record at all.
struct No_records {};

// A column of a spreadsheet export: its number, from 1, and its header
// cell, where the export has a header row.
struct Column {
  std::size_t number;
  std::optional<Word_excerpt> header;
  // In a workbook, the row of the cell meant, which a diagnostic names as
  // a spreadsheet does ("C7"); 0 elsewhere.
  std::uintmax_t cell_row = 0;
};

// A row of a spreadsheet export with empty homework cells in columns where
// other students have grades: the median leaves them out.
struct Missing_grades {
  Word_excerpt name;
  std::vector<Column> columns;
};

// A student without homework grades, who can be given no grade.
struct Student_without_homework {
  Word_excerpt name;
};

// A record whose midterm, final or homework grade could not be read, which
// ends reading (in a check, up to the next line that begins with a name).
struct Reading_stop {
  Role grade;
  Word_excerpt name;
  // The word met where the grade should be; none where the input ended.
  std::optional<Word_excerpt> word;
  // The input's first line looks like a row of a spreadsheet export, and
  // this is the first stop, on line 1 or 2.
  bool looks_like_export = false;
};

// A grade of a class file of words above the maximum its grades are out of
// (100 where none is given): the record is kept out.
struct Word_above_maximum {
  Role grade;
  Word_excerpt name;
  Word_excerpt word;
  double value;
  double maximum;
};

// A table whose grades are all above 1 and at most 20 (or 10), with no
// maximum given: marks out of 20 read as percentages would fail everyone.
struct Grades_like_marks {
  double limit;
};

// A row at the top of a spreadsheet export with one cell at most, as a title
// or a comment is.
struct Title_row {
  Word_excerpt text;
};

// A row right above a spreadsheet export's header that groups its columns
// ("Exams", "Homework").
struct Group_row {};

// The row taken as a spreadsheet export's header, and the separator of its
// cells ('\0' in a workbook's sheet, which has none).
struct Header_row {
  char separator;
};

// A row equal to the header, as where two exports are pasted together.
struct Repeated_header {};

// A row of a spreadsheet export whose name says it is not a student's, as a
// platform's "Points Possible" or "Class average" row.
struct Not_a_student {
  Word_excerpt name;
};

// A row of a spreadsheet export under students, named as a statistic that
// is also a first name ("Max", "Min"), whose grades are not the highest (or
// lowest) of each column above it: read as a student's.
struct Extreme_name_student {
  Word_excerpt name;
  bool highest;
};

// A homework column of a spreadsheet export whose label carries a weight
// and that no row holds a grade above it in: the weighted part of the
// homework, left out as computed.
struct Weighted_column {
  Column column;
  double weight;
};

// What a row under a class may hold in each grade column instead of a
// student's grade.
enum class Statistic {
  count,      // how many students have a grade in the column
  failing,    // how many of those grades are below 60 % of the maximum
  mean,       //
  median,     //
  lowest,     //
  highest,    //
  deviation,  // the standard deviation, of the class or of a sample
};

// A row under a table's students whose grade in each column is one
// statistic of the grades above it, whatever its name: left out.
struct Statistics_row {
  Word_excerpt name;
  Statistic statistic;
};

// A row of a table whose role column says it is one of the course's staff.
struct Staff_row {
  Word_excerpt name;
  Word_excerpt role;
};

// A row of a spreadsheet export whose status column says the student has
// left the course.
struct Student_who_left {
  Word_excerpt name;
  Word_excerpt status;
};

// A row of a spreadsheet export with a name and no grade at all, as a
// student who has left, or one who did nothing, for the teacher to decide.
struct Row_without_grades {
  Word_excerpt name;
};

// A class file's first line of words that name columns ("Name Midterm
// Final Homework"), left out.
struct Line_of_column_words {};

// A row of a spreadsheet export without a name, whose cells hold text and
// no number, as a platform's rows of comments or categories do.
struct Row_of_text {};

// A spreadsheet export every grade of which lies between 0 and 1, as
// percentages saved as fractions do: each was read as a percentage.
struct Grades_as_fractions {};

// A column of a spreadsheet export whose grades are points out of a
// maximum other than 100.
struct Column_maximum {
  Column column;
  double maximum;
};

// The columns of a spreadsheet export whose grades are points out of a
// maximum, which a row of maxima or their labels give: each grade was read
// as its percentage of it.
struct Grades_out_of_maxima {
  std::vector<Column_maximum> columns;
};

// A name cell of a spreadsheet export written over several lines, whose
// line ends are read as blanks.
struct Name_with_line_ends {
  Word_excerpt name;  // as read, with blanks
};

// A row of a spreadsheet export with more cells than its header, or with
// one cell where the header has several, empty cells at the end aside.
struct Cells_beyond_header {
  std::size_t cells;
  std::size_t header;
};

// A name, midterm or final cell left empty.
struct Empty_cell {
  std::optional<Role> grade;  // none for the name
  Column column;
};

// A grade cell that does not read whole as a number.
struct Unreadable_cell {
  Word_excerpt cell;
  Column column;
};

// A grade cell above its column's maximum (100 where none is given).
struct Above_maximum {
  Word_excerpt cell;
  Column column;
  double value;
  double maximum;
};

// A table's column taken for the names by its place whose cells are not
// names (row numbers, student numbers), where no column's header says
// which holds them.
struct Names_not_found {
  Column by_place;
};

// A column of a table, and the first of its values, shown where the
// columns cannot be settled.
struct Column_values {
  Column column;
  std::vector<Word_excerpt> values;
};

// The command that reads a table with the column its content leaves for a
// role that its header's words do not settle, and the other candidates.
struct Command_to_run {
  // The options given, each a shell's word with a blank after it.
  std::string options;
  Role role;
  Column column;
  std::vector<Column> others;
};

// A column named on the command line that the export does not have.
struct Unmatched_column {
  // Whose option named it; none for --out-of COLUMN=MAX.
  std::optional<Role> role;
  Word_excerpt named;  // as the command line names it
  // The header's columns; none where the export has no header.
  std::vector<Column> header;
  // Without a header, the columns of the first row.
  std::size_t columns = 0;
};

// A column that the command line names for two roles.
struct Column_named_twice {
  Role first;
  Role second;
  Column column;
};

// A role of a spreadsheet export's columns that no column, or more than
// one, fits by its header's words; candidates are those that might.
struct Unsettled_column {
  Role role;
  std::vector<Column> candidates;
};

// Columns of a spreadsheet export's header that hold no role, left out.
struct Unused_columns {
  std::vector<Column> columns;
};

// The columns of each role, where one at least was taken by its place
// rather than by the header's words.
struct Columns_read {
  struct Role_columns {
    Role role;
    std::vector<Column> columns;
    bool by_place;
    // The midterm and the final taken as the first and the second of two
    // exams that name no kind ("Mid-Year Exam", "End of Year Exam").
    bool by_order = false;
  };
  std::vector<Role_columns> roles;
};

// A homework column that every row holds the sum or the mean of the other
// homework columns in, left out as computed.
struct Computed_column {
  Column column;
  std::vector<Column> parts;
  bool mean;
};

// A row of a spreadsheet export whose name an earlier row has too.
struct Repeated_name {
  std::uintmax_t first_line;
};

// A row whose quotes are not as CSV writes them.
struct Malformed_quotes {
  Column column;
  bool unclosed;  // else text after the cell's closing quote
};

// Something in a spreadsheet row that keeps it from being used.
struct Row_error {
  Word_excerpt name;  // of the student; empty where the name is unknown
  std::variant<Empty_cell, Unreadable_cell, Above_maximum, Malformed_quotes,
               Cells_beyond_header>
      fault;
};

// A spreadsheet export whose first line "sep=X" names a separator that no
// spreadsheet writes.
struct Unknown_separator {
  char named;
};

// A spreadsheet export that no tab, ';' or ',' cuts into cells alike, as a
// class file of words.
struct No_separator {};

// A row of a spreadsheet export past what a sheet holds: more cells than a
// sheet's columns, or a cell longer than a cell may be.
struct Row_beyond_sheet {
  bool too_long;  // a cell, else too many cells
};

// A word of a class file longer than longest_word, as no name or grade is.
struct Word_beyond_bound {};

// The input begins with a UTF-16 byte-order mark, and is read as words.
struct Utf16_input {};

// A spreadsheet export that begins with a UTF-16 byte-order mark but does
// not decode.
struct Invalid_utf16 {
  std::uintmax_t byte;  // the first that does not, counted from 1
};

// A spreadsheet export whose first byte beyond ASCII begins no UTF-8
// character, read as Windows-1252, or as Mac Roman where its lines end at
// lone CRs.
struct Legacy_encoding {
  bool mac_roman;
};

// A spreadsheet export in UTF-8 that holds bytes that are not UTF-8 after
// it, kept as they are.
struct Mixed_encoding {};

// The input could not be read to its end, or a file could not be opened.
struct Read_error {
  std::string reason;  // the system's
};

// A file that changed while it was read: cut short, written to or
// replaced in place.
struct File_changed {};

// Workbooks.

// A ZIP archive or OLE2 file that holds no workbook: what it holds, as "a
// Word document".
struct Not_a_workbook {
  std::string what;
};

// An OLE2 file that FreeXL cannot read as an Excel 97-2003 workbook, as a
// password-protected .xlsx is stored.
struct Protected_workbook {};

// A workbook that is damaged, cut short or hostile: why.
struct Unreadable_workbook {
  std::string reason;
};

// --sheet names no sheet of the workbook.
struct Unknown_sheet {
  std::string named;
  std::vector<std::string> sheets;
};

// The sheet read of a workbook of several.
struct Sheet_read {
  std::string name;
  std::vector<std::string> others;
};

// Formula cells that hold no stored value, read as empty.
struct Formulas_without_values {
  std::uintmax_t count;
  std::string first;  // the first one's cell, as "C7"
};

// A sheet that hides rows or columns, which are read as any other.
struct Hidden_cells {};

// Diagnostics of one cause past the most that one input says: how many,
// and the line of the last said.
struct More_alike {
  std::uintmax_t count;
  std::uintmax_t last_line;
};

enum class Diagnostic_kind {
  error,    // keeps a record, the rest of an input or the report out
  warning,  // names a probable slip; fails a check
  note,     // states a fact and changes nothing
};

// One thing said of an input, at its place there.
struct Diagnostic {
  // Counted from 1, lines ending at line feeds (a spreadsheet export's at
  // its rows' ends); 0 where it is about the input as a whole.
  std::uintmax_t line = 0;
  // Of the first byte it names, in the input as read; 0 where it names a
  // row by its line alone.
  std::uintmax_t offset = 0;
  std::variant<
      Split_word, Record_mid_line, Line_begins_with_grade, Word_above_maximum,
      First_name_like_number, Name_with_hidden_space, No_records,
      Missing_grades, Title_row, Group_row, Header_row, Repeated_header,
      Not_a_student, Statistics_row, Student_who_left, Staff_row,
      Extreme_name_student, Row_without_grades, Row_of_text,
      Line_of_column_words, Name_with_line_ends, Grades_as_fractions,
      Grades_like_marks, Grades_out_of_maxima, Unused_columns, Columns_read,
      Computed_column, Weighted_column, Repeated_name, Student_without_homework,
      Reading_stop, Row_error, Unmatched_column, Column_named_twice,
      Unsettled_column, Names_not_found, Column_values, Command_to_run,
      Unknown_separator, No_separator, Row_beyond_sheet, Word_beyond_bound,
      Utf16_input, Invalid_utf16, Legacy_encoding, Mixed_encoding, Read_error,
      File_changed, Not_a_workbook, Protected_workbook, Unreadable_workbook,
      Unknown_sheet, Sheet_read, Formulas_without_values, Hidden_cells,
      More_alike>
      what;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_DIAGNOSTIC_H
