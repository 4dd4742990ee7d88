/*
 * Turns diagnostics and the closing counts of a run into the English lines a user reads. A
 * diagnostic's line is built from three parts: the program's name, the place in the input, and the
 * text that Text picks by visiting the variant. Words, names and headers arrive as excerpts and
 * pass through safe_display before they join a line. The functions after the unnamed namespace
 * either write such a line to the stream at once or, for the refusal and the check summary, return
 * the text for the caller to write.
 */
#include "diagnostics.h"

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "safe_display.h"

namespace {

// The quotes are added after safe_display has run, so they mark where the displayed text begins
// and ends.
std::string quoted(const Word_excerpt& word) {
  return '\'' + safe_display(word) + '\'';
}

// The plural is made by adding an s, so what must be a singular noun that allows it: 1 gives "1
// row", while 0 and 2 give "0 rows" and "2 rows".
std::string counted(std::uintmax_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// 'HW 3' where the export has a header, else column 5.
std::string column_label(const Column& column) {
  return column.header ? quoted(*column.header)
                       : "column " + std::to_string(column.number);
}

// column 'HW 3', or column 5.
std::string column_name(const Column& column) {
  // Without a header column_label already says "column 5", so the word is put in front only where
  // a header is quoted.
  return column.header ? "column " + column_label(column)
                       : column_label(column);
}

// The switch has no default, so a compiler can warn when an enumerator is added and not handled;
// the return after it serves a value outside the enumerators. role_text and role_option are built
// the same way.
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

// What a role's column holds, and the option that names it.
const char* role_text(Column_role role) {
  switch (role) {
    case Column_role::name:
      return "the names";
    case Column_role::midterm:
      return "the midterm grades";
    case Column_role::final:
      return "the final grades";
    case Column_role::homework:
      return "the homework grades";
  }
  return "the grades";
}

// These spellings are shown to the user as something to type, so they must match the options the
// command line accepts.
const char* role_option(Column_role role) {
  switch (role) {
    case Column_role::name:
      return "--name";
    case Column_role::midterm:
      return "--midterm";
    case Column_role::final:
      return "--final";
    case Column_role::homework:
      return "--homework";
  }
  return "--csv";
}

// column 4 'Final project', or column 4 where its header cell is empty.
std::string numbered_column(const Column& column) {
  // Number and header are both given, so two columns under the same header can still be told
  // apart.
  std::string text = "column ";
  text += std::to_string(column.number);
  if (column.header) {
    text += ' ';
    text += quoted(*column.header);
  }
  return text;
}

// "A, B or C".
std::string one_of(const std::vector<std::string>& texts, const char* last) {
  // The word in last stands only before the final text: A, B, C with " or " gives "A, B or C". A
  // single text comes back alone, and no texts give an empty string.
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) text += i + 1 == texts.size() ? last : ", ";
    text += texts[i];
  }
  return text;
}

// No grade kind stands for the cell of the name.
const char* cell_name(const std::optional<Grade_kind>& grade) {
  return grade ? grade_name(*grade) : "name";
}

// What a diagnostic says, without its place; the input's name where the
// text needs it.
class Text {
 public:
  // Only a reference to the input's name is kept, so the name must outlive this object;
  // write_diagnostic uses it as a temporary within one expression.
  Text(const Input_name& input, Reading_use use) : input_(input), use_(use) {}

  std::string operator()(const Split_word& slip) const {
    return "warning: " + quoted(slip.word) + " was read as " +
           quoted(slip.number) + " followed by " + quoted(slip.rest);
  }

  std::string operator()(const Record_mid_line& slip) const {
    return "warning: " + quoted(slip.name) +
           " is not a grade, so it begins a new record in the middle of the "
           "line";
  }

  std::string operator()(const Line_begins_with_grade& slip) const {
    return "warning: the line begins with a grade, so " + quoted(slip.word) +
           " was read as one more homework grade of " + quoted(slip.name) +
           " from line " + std::to_string(slip.name_line);
  }

  std::string operator()(const First_name_like_number& slip) const {
    return "warning: the first name " + quoted(slip.name) +
           " begins like a number; anywhere else such a word would be taken "
           "for a grade";
  }

  std::string operator()(const Name_with_hidden_space& slip) const {
    return "warning: the name " + quoted(slip.name) +
           " holds a space that does not separate words";
  }

  std::string operator()(const No_records&) const {
    return "warning: the input holds no student records";
  }

  std::string operator()(const Missing_grades& fact) const {
    std::string columns;
    for (const auto& column : fact.columns) {
      if (!columns.empty()) columns += ", ";
      columns += column_label(column);
    }
    return "note: " + safe_display(fact.name) + " has no grade in " + columns +
           ", which other students have; the median leaves them out";
  }

  std::string operator()(const Title_row& fact) const {
    return "note: " + quoted(fact.text) + " is a title; the row was left out";
  }

  std::string operator()(const Group_row&) const {
    return "note: the row groups the columns of the header below it; it was "
           "left out";
  }

  std::string operator()(const Header_row& fact) const {
    // A tab is named by a word, since between quotes it would look like blanks; other separators
    // are shown as themselves, as in ';'.
    return std::string("note: read as the header; cells separated by ") +
           (fact.separator == '\t'
                ? std::string("tabs")
                : '\'' + std::string(1, fact.separator) + '\'');
  }

  std::string operator()(const Repeated_header&) const {
    return "note: the row repeats the header; it was left out";
  }

  std::string operator()(const Not_a_student& fact) const {
    return "note: the row of " + quoted(fact.name) +
           " is not a student's; it was left out";
  }

  std::string operator()(const Row_without_grades& fact) const {
    return "note: " + safe_display(fact.name) +
           " has no grade in any column; the row was left out";
  }

  std::string operator()(const Name_with_line_ends& slip) const {
    return "warning: the line ends in the name " + quoted(slip.name) +
           " were read as blanks";
  }

  std::string operator()(const Grades_as_fractions&) const {
    return "warning: every grade lies between 0 and 1, so each was read as "
           "a percentage (0.85 as 85)";
  }

  std::string operator()(const Unused_columns& fact) const {
    std::vector<std::string> columns;
    for (const auto& column : fact.columns)
      columns.push_back(column_label(column));
    // With ", " as the last separator too, one_of gives a plain list with no "or" in it.
    return "note: columns not used: " + one_of(columns, ", ");
  }

  std::string operator()(const Repeated_name& slip) const {
    return "warning: the name of this row is on line " +
           std::to_string(slip.first_line) + " too";
  }

  std::string operator()(const Unmatched_column& error) const {
    // Begins with the option and the value given to it, so the user sees which argument to change,
    // as in --final 'Exam' names no column.
    std::string text = role_option(error.role);
    text += ' ';
    text += quoted(error.named);
    text += " names no column; ";
    // With no header there are no columns to list, and a number is the only way left to name one.
    if (error.header.empty())
      return text + "without a header, name a column by its number";
    text += "the columns are ";
    for (std::size_t i = 0; i < error.header.size(); ++i) {
      const Column& column = error.header[i];
      if (i > 0) text += ", ";
      // The number goes before each header because it can name a column as well, and it is all
      // there is to go by where the header cell is empty.
      text += std::to_string(column.number);
      text += ' ';
      text += column.header ? quoted(*column.header) : "(no header)";
    }
    return text;
  }

  std::string operator()(const Unsettled_column& error) const {
    std::string text;
    // No candidates means nothing fitted the role; otherwise there were several to choose from.
    // With columns 3 and 5 for the final, both without headers, the text is "the final grades
    // could be in column 3 or column 5; name their column with --final COLUMN".
    if (error.candidates.empty()) {
      text += "no column holds ";
      text += role_text(error.role);
    } else {
      std::vector<std::string> columns;
      for (const auto& column : error.candidates)
        columns.push_back(numbered_column(column));
      text += role_text(error.role);
      text += " could be in ";
      text += one_of(columns, " or ");
    }
    text += "; name their ";
    // Homework may fill several columns, while each other role has one.
    text += error.role == Column_role::homework ? "columns" : "column";
    text += " with ";
    text += role_option(error.role);
    text += " COLUMN";
    return text;
  }

  std::string operator()(const Cells_beyond_header& fault) const {
    return "the row has " + counted(fault.cells, "cell") +
           " where the header has " + std::to_string(fault.header);
  }

  std::string operator()(const Student_without_homework& error) const {
    return safe_display(error.name) + ": student has done no homework";
  }

  // Without a word the input ran out before the grade; with one, that word stood where the grade
  // should be. Only the second text depends on use_, because after the end of the input nothing is
  // left to ignore.
  std::string operator()(const Reading_stop& stop) const {
    const std::string record = safe_display(stop.name);
    if (!stop.word)
      return record + ": the input ends before the " + grade_name(stop.grade) +
             "; this record was ignored";
    // A check goes on after the record.
    return record + ": the " + grade_name(stop.grade) + " " +
           quoted(*stop.word) + " is not a number; " +
           (use_ == Reading_use::check
                ? "this record was ignored"
                : "this record and the rest of the input were ignored");
  }

  // The fault is a variant of its own, visited with this same object, so each type it can hold
  // needs an overload in this class. The name goes in front only where it is not empty, which
  // keeps a nameless row from beginning with a bare colon.
  std::string operator()(const Row_error& error) const {
    std::string text;
    if (error.name.size != 0) text += safe_display(error.name) + ": ";
    return text + std::visit(*this, error.fault);
  }

  std::string operator()(const Empty_cell& fault) const {
    return std::string("the ") + cell_name(fault.grade) + " (" +
           column_name(fault.column) + ") is empty";
  }

  std::string operator()(const Unreadable_cell& fault) const {
    return quoted(fault.cell) + " in " + column_name(fault.column) +
           " is not a number";
  }

  std::string operator()(const Malformed_quotes& fault) const {
    return fault.unclosed
               ? "the quoted cell in " + column_name(fault.column) +
                     " is not closed before the end of the input"
               : "the quotes in " + column_name(fault.column) +
                     " are not as CSV writes them: text after a closing "
                     "quote";
  }

  std::string operator()(const Unknown_separator& error) const {
    // The separator is a single char, so a view of length 1 is made over it; as an excerpt it goes
    // through safe_display like any other word from the input.
    return "the first line names " +
           quoted(excerpt_of(std::string_view(&error.named, 1))) +
           " as the separator, where a spreadsheet writes a tab, ';', ',' "
           "or '|'";
  }

  std::string operator()(const No_separator&) const {
    return "no tab, ';' or ',' cuts the lines of the input into cells "
           "alike; a class file of words is read without --csv";
  }

  std::string operator()(const Utf16_input&) const {
    return "the input is UTF-16; read a spreadsheet's Unicode text export "
           "with --csv, or convert it to UTF-8 first with iconv -f UTF-16 "
           "-t UTF-8";
  }

  std::string operator()(const Invalid_utf16& error) const {
    return "the input is not valid UTF-16 at byte " +
           std::to_string(error.byte);
  }

  std::string operator()(const Read_error& error) const {
    // A file is named as every tool names it; the reason alone follows.
    return input_ ? error.reason
                  : "cannot read standard input: " + error.reason;
  }

 private:
  // Absent for standard input, which is how the text for Read_error and place tell it from a file.
  const Input_name& input_;
  Reading_use use_;
};

// Where a diagnostic is: "class.txt:3: " as compilers and GNU tools write
// it, so that an editor can go there; "line 3: " on standard input.
std::string place(const Input_name& input, std::uintmax_t line) {
  if (input) {
    std::string at = input->empty() ? "''" : safe_display(*input);
    if (line != 0) at += ':' + std::to_string(line);
    return at + ": ";
  }
  return line != 0 ? "line " + std::to_string(line) + ": " : std::string();
}

}  // namespace

// Adds the program's name and the newline itself, so message should carry neither. The other
// overload sends its lines through here as well.
void write_diagnostic(std::ostream& err, std::string_view message) {
  // One write, so that the line cannot be torn apart by other writers of the
  // same terminal or log.
  std::string line = "failing-students: ";
  line += message;
  line += '\n';
  err.write(line.data(), static_cast<std::streamsize>(line.size()));
  err.flush();
}

// Writes a constant without building a std::string, so no memory has to be allocated here when
// none may be left. Nothing is added to the constant, so it must already hold the whole line.
void write_out_of_memory(std::ostream& err) {
  constexpr std::string_view message = out_of_memory_line;
  err.write(message.data(), static_cast<std::streamsize>(message.size()));
  err.flush();
}

// Usually writes one line, and a second one of advice when a Reading_stop looks like a spreadsheet
// export.
void write_diagnostic(std::ostream& err, const Diagnostic& d,
                      const Input_name& input, Reading_use use) {
  write_diagnostic(err,
                   place(input, d.line) + std::visit(Text(input, use), d.what));
  const auto* stop = std::get_if<Reading_stop>(&d.what);
  if (stop != nullptr && stop->looks_like_export)
    write_diagnostic(err, place(input, 0) +
                              "the input looks like a spreadsheet export; "
                              "read it with --csv");
}

// Joins the reasons with " and ": 2 unreadable files and 1 unusable row give "no report was
// written, as 2 files could not be read and 1 row could not be used". When no count calls for a
// reason the result is empty, which a caller can test for.
std::string no_report_text(const Report_refusal& refusal) {
  std::string reasons;
  const auto add = [&](const std::string& reason) {
    reasons += (reasons.empty() ? "" : " and ") + reason;
  };
  if (refusal.unreadable_files > 0)
    add(counted(refusal.unreadable_files, "file") + " could not be read");
  // Students without homework are mentioned only when no row was unusable; otherwise their count
  // is left out of the text.
  if (refusal.unusable_rows > 0)
    add(counted(refusal.unusable_rows, "row") + " could not be used");
  else if (refusal.students_without_homework > 0)
    add(refusal.students_without_homework == 1
            ? std::string("1 student has no homework grade")
            : std::to_string(refusal.students_without_homework) +
                  " students have no homework grades");
  return reasons.empty() ? reasons : "no report was written, as " + reasons;
}

// Notes alone do not count as problems: 30 records with 2 notes give "checked 30 records: no
// problems (2 notes)". With 1 error and nothing else the text is "checked 30 records: 1 error, 0
// warnings", so errors and warnings are both stated once either occurs, and notes only when there
// are some.
std::string check_summary_text(std::uintmax_t records, std::uintmax_t errors,
                               std::uintmax_t warnings, std::uintmax_t notes) {
  std::string text = "checked " + counted(records, "record") + ": ";
  if (errors + warnings == 0)
    return text + "no problems" +
           (notes == 0 ? "" : " (" + counted(notes, "note") + ")");
  text += counted(errors, "error") + ", " + counted(warnings, "warning");
  return notes == 0 ? text : text + ", " + counted(notes, "note");
}
