/*
 * Turns a diagnostic into its kind, its effect on the report and its words. Every alternative of
 * Diagnostic::what has a specialization of Row that holds the three as static members, and
 * kind_of, effect_of and message_text visit the variant and read them from the row of the type
 * held. The small functions at the top build the phrases the rows share, such as a column's name,
 * a list or a count. message_text puts the kind's prefix before the row's text, and
 * write_diagnostic later puts the file and line before that. The functions at the end word what
 * concerns a whole run: why no report was written, and the totals of a check. Nothing here keeps
 * state between calls.
 */
#include "diagnostics/messages.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "text/safe_display.h"
#include "text/shell_word.h"
#include "text/shortest_decimal.h"
#include "words/word.h"

namespace failing_students {

namespace {

// What a message's text may need beyond the diagnostic itself.
struct Context {
  // A reference, so a Context must not outlive the Input_name it was made from. message_text makes
  // one on its stack for a single visit, which keeps to that.
  const Input_name& input;
  // Only the row of Reading_stop asks for it, as a check reads on where a report stops.
  Reading_use use;
};

// Bytes of the input reach a message through safe_display, here or in a row that calls it itself.
// A new row should do the same rather than add the excerpt's bytes to its text.
std::string quoted(const Word_excerpt& word) {
  return '\'' + safe_display(word) + '\'';
}

// Fits only nouns whose plural is a plain s. Zero takes the plural: 0 gives "0 errors", 1 gives "1
// error", 2 gives "2 errors".
std::string counted(std::uintmax_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// 'HW 3' where the export has a header, else column 5.
std::string column_label(const Column& column) {
  // The header text comes quoted and the number does not, so a column headed 5 reads '5' and
  // cannot be taken for column 5.
  return column.header ? quoted(*column.header)
                       : "column " + std::to_string(column.number);
}

// A maximum to suggest for a grade above its own: the grade up to the next
// ten.
double maximum_above(double grade) { return std::ceil(grade / 10) * 10; }

// column 'HW 3', or column 5.
std::string column_name(const Column& column) {
  // column_label already begins with "column" where there is no header, so the word is added only
  // before a header's text.
  std::string name =
      column.header ? "column " + column_label(column) : column_label(column);
  // Row 0 means that no cell is known, as outside a workbook. Column number 3 headed 'HW 3' with
  // cell_row 7 gives "column 'HW 3' (C7)".
  if (column.cell_row != 0)
    name += " (" + cell_reference(column.number, column.cell_row) + ")";
  return name;
}

// column 4 'Final project', or column 4 where its header cell is empty.
std::string numbered_column(const Column& column) {
  // The number comes first whether or not there is a header, for messages in which the reader has
  // to pick or find a column: two columns may share a header text, but not a number.
  std::string text = "column " + std::to_string(column.number);
  if (column.header) text += ' ' + quoted(*column.header);
  return text;
}

// "midterm grade", from the table of roles.
std::string grade_name(Role grade) {
  // row_of looks a role up in the roles' own table; it is not the alias Row_of below, which finds
  // the message row of a diagnostic's type.
  return std::string(row_of(grade).word) + " grade";
}

// "A, B or C".
std::string one_of(const std::vector<std::string>& texts, const char* last) {
  // last goes before the final text only, and the others are parted by ", ". With " or ", three
  // texts give "A, B or C" and two give "A or B". One text comes back alone, and an empty list
  // gives an empty string, so callers that may have none must word that case themselves.
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) text += i + 1 == texts.size() ? last : ", ";
    text += texts[i];
  }
  return text;
}

// What keeps a spreadsheet row from being used, after the student's name.
std::string fault_text(const Empty_cell& fault) {
  // The fault_text overloads are picked by the type that Row_error::fault holds. A new alternative
  // there needs an overload too, declared above Row<Row_error>, whose visit calls them. Here an
  // empty grade means that the name cell is the one left empty.
  return std::string("the ") +
         (fault.grade ? grade_name(*fault.grade) : std::string("name")) + " (" +
         column_name(fault.column) + ") is empty";
}

std::string fault_text(const Unreadable_cell& fault) {
  return quoted(fault.cell) + " in " + column_name(fault.column) +
         " is not a number";
}

// A column as an option names it on a command line: by its header's text
// where that is shown whole and as it is, else by its number.
std::string option_column(const Column& column) {
  // The header's text goes on the command line only if safe_display leaves it unchanged and it is
  // no longer than longest_shown. A text that was altered or cut short for display would not name
  // the column when typed back, while the number does.
  const std::optional<Word_excerpt>& header = column.header;
  const bool by_text = header && header->size <= longest_shown &&
                       safe_display(*header) == header->head;
  return by_text ? quoted_shell_word(header->head)
                 : std::to_string(column.number);
}

// The suggested option names the column as a command line needs it, not as the message shows it. A
// grade of 105 in column 5 without a header, over a maximum of 100, ends in "say --out-of 5=110".
std::string fault_text(const Above_maximum& fault) {
  return quoted(fault.cell) + " in " + column_name(fault.column) +
         " is above its maximum " + shortest_text(fault.maximum) +
         "; if it may be, say --out-of " + option_column(fault.column) + "=" +
         shortest_text(maximum_above(fault.value));
}

// The two faults are told apart by one flag: either the input ended inside a quoted cell, or text
// follows a cell's closing quote.
std::string fault_text(const Malformed_quotes& fault) {
  return fault.unclosed ? "the quoted cell in " + column_name(fault.column) +
                              " is not closed before the end of the input"
                        : "the quotes in " + column_name(fault.column) +
                              " are not as CSV writes them: text after a "
                              "closing quote";
}

// One wording serves both cases, too many cells and a single cell under a wider header, because it
// states both counts: "the row has 1 cell where the header has 5".
std::string fault_text(const Cells_beyond_header& fault) {
  return "the row has " + counted(fault.cells, "cell") +
         " where the header has " + std::to_string(fault.header);
}

// Short names for the rows below, each of which must give a kind, an effect and a text, as the
// three visitors near the end read them from every row.
constexpr auto error = Diagnostic_kind::error;
constexpr auto warning = Diagnostic_kind::warning;
constexpr auto note = Diagnostic_kind::note;

// The table. Each message is a row: its kind, what it does to the report,
// and its text. A diagnostic without a row does not build.
template <class What>
struct Row;

// Class files of words.

template <>
struct Row<Split_word> {
  // The grade was read, if perhaps not as meant, so this warns and leaves the report alone. For
  // "1,5" the text is '1,5' was read as '1' followed by ',5'.
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Split_word& slip, const Context&) {
    return quoted(slip.word) + " was read as " + quoted(slip.number) +
           " followed by " + quoted(slip.rest);
  }
};

template <>
struct Row<Line_of_column_words> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Line_of_column_words&, const Context&) {
    return "the first line names the columns; it was left out";
  }
};

template <>
struct Row<Record_mid_line> {
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  // The layout allows a record to begin in the middle of a line, so the word is taken as a name
  // and the teacher is only warned that it may have stood for a grade.
  static std::string text(const Record_mid_line& slip, const Context&) {
    return quoted(slip.name) +
           " is not a grade, so it begins a new record in the middle of the "
           "line";
  }
};

template <>
struct Row<Line_begins_with_grade> {
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  // Two lines matter here. The diagnostic's own line, which write_diagnostic puts in front, is
  // where the grade stands; name_line is where the student's name stands, so the text has to say
  // it.
  static std::string text(const Line_begins_with_grade& slip, const Context&) {
    return "the line begins with a grade, so " + quoted(slip.word) +
           " was read as one more homework grade of " + quoted(slip.name) +
           " from line " + std::to_string(slip.name_line);
  }
};

template <>
struct Row<First_name_like_number> {
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const First_name_like_number& slip, const Context&) {
    return "the first name " + quoted(slip.name) +
           " begins like a number; anywhere else such a word would be taken "
           "for a grade";
  }
};

template <>
struct Row<Name_with_hidden_space> {
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  // Such a space does not end the word, so a grade pasted after it has become part of the name.
  // The name is quoted to show where it begins and ends.
  static std::string text(const Name_with_hidden_space& slip, const Context&) {
    return "the name " + quoted(slip.name) +
           " holds a space that does not separate words";
  }
};

template <>
struct Row<Student_without_homework> {
  static constexpr Diagnostic_kind kind = error;
  // There is no grade to give, and a report that left the student out
  // would be wrong; the teacher mends the input instead.
  static constexpr Report_effect effect = Report_effect::no_homework;
  // Messages about one student's record begin with the name, unquoted and followed by a colon, as
  // those of Reading_stop, Word_above_maximum and Row_error do.
  static std::string text(const Student_without_homework& e, const Context&) {
    return safe_display(e.name) + ": student has done no homework";
  }
};

template <>
struct Row<Reading_stop> {
  static constexpr Diagnostic_kind kind = error;
  // The records before it are reported.
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Reading_stop& stop, const Context& c) {
    const std::string record = safe_display(stop.name);
    // Without a word the input ended where the grade should be. This has to return before
    // stop.word is read below, and it needs no word about the rest of the input, as there is none,
    // in a report or in a check.
    if (!stop.word)
      return record + ": the input ends before the " + grade_name(stop.grade) +
             "; this record was ignored";
    // A check goes on after the record.
    return record + ": the " + grade_name(stop.grade) + " " +
           quoted(*stop.word) + " is not a number; " +
           (c.use == Reading_use::check
                ? "this record was ignored"
                : "this record and the rest of the input were ignored");
  }
};

template <>
struct Row<Word_above_maximum> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  // A class file of words has no columns to name, so --out-of takes a bare number here, unlike in
  // the message for a cell. A grade of 103.5 over a maximum of 100 suggests --out-of 110.
  static std::string text(const Word_above_maximum& e, const Context&) {
    return safe_display(e.name) + ": the " + grade_name(e.grade) + " " +
           quoted(e.word) + " is above the maximum " +
           shortest_text(e.maximum) + "; if it may be, say --out-of " +
           shortest_text(maximum_above(e.value));
  }
};

template <>
struct Row<Word_beyond_bound> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  // The size is written out in the text, so a change of longest_word has to be made here as well.
  static std::string text(const Word_beyond_bound&, const Context&) {
    return "a word holds more than 1 MiB, as no name or grade does; the "
           "input is read no further";
  }
};

template <>
struct Row<Utf16_input> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  // This is for input read as words. With --csv a spreadsheet's UTF-16 text is decoded instead,
  // which is why the message offers that first.
  static std::string text(const Utf16_input&, const Context&) {
    return "the input is UTF-16; read a spreadsheet's Unicode text export "
           "with --csv, or convert it to UTF-8 first with iconv -f UTF-16 "
           "-t UTF-8";
  }
};

// Any input.

template <>
struct Row<No_records> {
  // Input without records fails a check, as a warning does, but is not by itself a reason to
  // refuse the report.
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const No_records&, const Context&) {
    return "the input holds no student records";
  }
};

template <>
struct Row<Read_error> {
  static constexpr Diagnostic_kind kind = error;
  // A report without a file's students would pass for the whole class;
  // standard input cut short reports the records before the cut, as a
  // record that stops reading does.
  static constexpr Report_effect effect = Report_effect::unreadable_input;
  static std::string text(const Read_error& e, const Context& c) {
    // A file is named as every tool names it; the reason alone follows.
    return c.input ? e.reason : "cannot read standard input: " + e.reason;
  }
};

// Spreadsheet exports: their separator and encoding.

template <>
struct Row<Unknown_separator> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Unknown_separator& e, const Context&) {
    // The view covers the one character inside e, which lives as long as the diagnostic. It is
    // quoted like any other text of the input, as the character may be one that does not print.
    return "the first line names " +
           quoted(excerpt_of(std::string_view(&e.named, 1))) +
           " as the separator, where a spreadsheet writes a tab, ';', ',' "
           "or '|'";
  }
};

template <>
struct Row<No_separator> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const No_separator&, const Context&) {
    return "no tab, ';' or ',' cuts the lines of the input into cells "
           "alike; a class file of words is read without --csv";
  }
};

template <>
struct Row<Row_beyond_sheet> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Row_beyond_sheet& e, const Context&) {
    // As with a word beyond its bound, both limits are spelled out in the text and must follow the
    // reader's limits if those change.
    return e.too_long ? "a cell holds more than 1 MiB, as no class's does; "
                        "the export is read no further"
                      : "the row holds more than 16,384 cells, as no "
                        "sheet does; the export is read no further";
  }
};

template <>
struct Row<Invalid_utf16> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  // The byte is counted from 1 already, so it is written as it is; adding 1 here would point past
  // the fault.
  static std::string text(const Invalid_utf16& e, const Context&) {
    return "the input is not valid UTF-16 at byte " + std::to_string(e.byte);
  }
};

template <>
struct Row<Legacy_encoding> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  // Only a note, as the bytes were all given a reading. The reason for Mac Roman is named because
  // lines that end at lone carriage returns are what decided between the two encodings.
  static std::string text(const Legacy_encoding& fact, const Context&) {
    return std::string("the export is not UTF-8; read as ") +
           (fact.mac_roman ? "Mac Roman, as its lines end at carriage returns"
                           : "Windows-1252");
  }
};

template <>
struct Row<Mixed_encoding> {
  // A warning where Legacy_encoding is a note: here some bytes fit no reading and were kept, so a
  // name that holds them may show wrongly.
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Mixed_encoding&, const Context&) {
    return "the export is UTF-8 but for some bytes, which were kept as they "
           "are";
  }
};

template <>
struct Row<File_changed> {
  static constexpr Diagnostic_kind kind = error;
  // Its records are not the file's: no report passes them off as a class.
  static constexpr Report_effect effect = Report_effect::unreadable_input;
  static std::string text(const File_changed&, const Context&) {
    return "the file changed while it was read";
  }
};

// Workbooks.

template <>
struct Row<Not_a_workbook> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  // e.what brings its own article, so "a Word document" gives "the input is a Word document, not a
  // workbook or a class file".
  static std::string text(const Not_a_workbook& e, const Context&) {
    return "the input is " + safe_display(excerpt_of(e.what)) +
           ", not a workbook or a class file";
  }
};

template <>
struct Row<Protected_workbook> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Protected_workbook&, const Context&) {
    return "the input is an OLE2 file that is not an Excel 97-2003 "
           "workbook; a workbook protected by a password is stored so: save "
           "a copy without the password, or as .xlsx";
  }
};

template <>
struct Row<Unreadable_workbook> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Unreadable_workbook& e, const Context&) {
    // The reason is given in full through safe_display_whole, not cut to an excerpt as a name or a
    // cell is, since its end may be the part that explains the failure.
    return "the workbook cannot be read: " + safe_display_whole(e.reason);
  }
};

template <>
struct Row<Unknown_sheet> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Unknown_sheet& e, const Context&) {
    // The names come from the workbook, so each is made an excerpt and quoted before one_of joins
    // them. Listing them lets the reader correct --sheet without opening the workbook.
    std::vector<std::string> sheets;
    for (const std::string& sheet : e.sheets)
      sheets.push_back(quoted(excerpt_of(sheet)));
    return "--sheet: the workbook holds no sheet " +
           quoted(excerpt_of(e.named)) + "; its sheets are " +
           one_of(sheets, " and ");
  }
};

template <>
struct Row<Sheet_read> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Sheet_read& e, const Context&) {
    // The sentence is worded for a workbook of several sheets and expects at least one name here.
    std::vector<std::string> others;
    for (const std::string& sheet : e.others)
      others.push_back(quoted(excerpt_of(sheet)));
    return "read the sheet " + quoted(excerpt_of(e.name)) +
           " of the workbook; its other sheets, " + one_of(others, " and ") +
           ", were left (name one with --sheet)";
  }
};

template <>
struct Row<Formulas_without_values> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Formulas_without_values& e, const Context&) {
    // The count stands after a colon so that the sentence reads right for any number: "were read
    // as empty: 1, the first at C7".
    return "formula cells that hold no stored value were read as empty: " +
           std::to_string(e.count) + ", the first at " + e.first +
           "; saving the workbook in a spreadsheet program stores the values";
  }
};

template <>
struct Row<Hidden_cells> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Hidden_cells&, const Context&) {
    return "the sheet hides rows or columns; they were read as any other";
  }
};

template <>
struct Row<More_alike> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const More_alike& e, const Context&) {
    // The line named is that of the last diagnostic that was written, where the reader can see
    // what the others are like.
    return std::to_string(e.count) + " more like the one at line " +
           std::to_string(e.last_line) + " were not written";
  }
};

// Spreadsheet exports: the rows above the table, and the header.

template <>
struct Row<Title_row> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Title_row& fact, const Context&) {
    return quoted(fact.text) + " is a title; the row was left out";
  }
};

template <>
struct Row<Group_row> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Group_row&, const Context&) {
    return "the row groups the columns of the header below it; it was left "
           "out";
  }
};

template <>
struct Row<Header_row> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Header_row& fact, const Context&) {
    // A workbook's sheet has cells, and no separator.
    if (fact.separator == '\0') return "read as the header";
    // The separator is made a string before the quotes are added, because adding a char to a char
    // would add their numbers. A tab is named in words, as it would not show between quotes; ';'
    // gives "cells separated by ';'".
    return "read as the header; cells separated by " +
           (fact.separator == '\t'
                ? std::string("tabs")
                : '\'' + std::string(1, fact.separator) + '\'');
  }
};

template <>
struct Row<Repeated_header> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Repeated_header&, const Context&) {
    return "the row repeats the header; it was left out";
  }
};

// Spreadsheet exports: the columns.

template <>
struct Row<Unused_columns> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Unused_columns& fact, const Context&) {
    std::vector<std::string> columns;
    for (const auto& column : fact.columns)
      columns.push_back(column_label(column));
    return "columns not used: " + one_of(columns, ", ");
  }
};

template <>
struct Row<Columns_read> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  // Lists each role with its columns, and after them how they were found where the header's words
  // did not settle it. Column 2 headed 'Exam' and taken by place as the midterm gives "midterm
  // 'Exam' (column 2, by its place)"; without a header it gives "midterm column 2 (by its place)".
  static std::string text(const Columns_read& fact, const Context&) {
    std::string text = "columns read: ";
    for (std::size_t r = 0; r < fact.roles.size(); ++r) {
      const auto& role = fact.roles[r];
      if (r > 0) text += ", ";
      text += row_of(role.role).word;
      for (std::size_t i = 0; i < role.columns.size(); ++i) {
        // A blank parts the role's word from its first column and ", " parts the columns, which is
        // also what parts the roles. The role's word is what shows where the next role begins.
        text += i == 0 ? " " : ", ";
        text += column_label(role.columns[i]);
        // Tested before by_place, so that the order of the exams is given as the reason where both
        // are set. Any role but the midterm is called the second, so by_order belongs on the
        // midterm and the final alone.
        if (role.by_order)
          text +=
              " (column " + std::to_string(role.columns[i].number) +
              (role.role == Role::midterm ? ", the first" : ", the second") +
              " of the two exams)";
        else if (role.by_place && role.columns.size() == 1)
          text += role.columns[i].header
                      ? " (column " + std::to_string(role.columns[i].number) +
                            ", by its place)"
                      : " (by its place)";
      }
      // With several columns the place is said once after the last, not after each: "column 4,
      // column 5, column 6 (by their places)".
      if (role.by_place && role.columns.size() > 1)
        text += " (by their places)";
    }
    return text;
  }
};

template <>
struct Row<Unmatched_column> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Unmatched_column& e, const Context&) {
    // Without a role it was --out-of that named the column, as that option belongs to no role.
    std::string text =
        std::string(e.role ? row_of(*e.role).option : "--out-of") + ' ' +
        quoted(e.named) + " names no column; ";
    // Without a header there are no texts to list, so the message gives the range of numbers that
    // can be used instead, and returns before the list below.
    if (e.header.empty())
      return text +
             "without a header, name a column by its number, from 1 to " +
             std::to_string(e.columns);
    text += "the columns are ";
    for (std::size_t i = 0; i < e.header.size(); ++i) {
      const Column& column = e.header[i];
      if (i > 0) text += ", ";
      // Every column comes with its number, so one whose header cell is empty can still be named:
      // "3 (no header)".
      text += std::to_string(column.number) + ' ' +
              (column.header ? quoted(*column.header) : "(no header)");
    }
    return text;
  }
};

template <>
struct Row<Names_not_found> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Names_not_found& e, const Context&) {
    return column_name(e.by_place) +
           " holds no names, and no column's header says which does";
  }
};

template <>
struct Row<Column_values> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  // A few of the column's values let the reader tell what it holds where its header does not. A
  // column without values is said to be empty, as one_of would leave the sentence unfinished.
  static std::string text(const Column_values& fact, const Context&) {
    std::vector<std::string> values;
    for (const Word_excerpt& v : fact.values) values.push_back(quoted(v));
    return numbered_column(fact.column) +
           (values.empty() ? " is empty" : " holds " + one_of(values, ", "));
  }
};

template <>
struct Row<Command_to_run> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Command_to_run& fact, const Context& c) {
    // Each option in fact.options ends with a blank, so the role's option follows it directly, and
    // an empty string leaves no double blank. The column is written twice: for the reader by
    // numbered_column, and for the shell by option_column.
    std::string text = std::string("to read ") + row_of(fact.role).holds +
                       " from " + numbered_column(fact.column) +
                       ", run: failing-students " + fact.options +
                       row_of(fact.role).option + ' ' +
                       option_column(fact.column);
    // The file goes last and as a shell's word, so a name with a blank in it stays one argument.
    // On standard input there is no file to add, and the command ends at the column.
    if (c.input) text += ' ' + shell_word(*c.input);
    // The other candidates are put after the command and in brackets, as they are advice and not
    // part of what is to be run.
    if (fact.others.empty()) return text;
    std::vector<std::string> others;
    for (const Column& other : fact.others)
      others.push_back(numbered_column(other));
    return text + " (or name " + one_of(others, " or ") + ")";
  }
};

template <>
struct Row<Column_named_twice> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  // Both options are named, since either may be the one to change, and the column comes with its
  // number, as the command line may have named it once by text and once by number.
  static std::string text(const Column_named_twice& e, const Context&) {
    return std::string(row_of(e.first).option) + " and " +
           row_of(e.second).option + " name the same " +
           numbered_column(e.column) + "; a column holds one role";
  }
};

template <>
struct Row<Unsettled_column> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Unsettled_column& e, const Context&) {
    std::string text;
    // Two causes share this type: no candidate means that nothing in the header fits the role, and
    // candidates mean that more than the header can decide between might. The advice on which
    // option to use is the same for both.
    if (e.candidates.empty()) {
      text = std::string("no column holds ") + row_of(e.role).holds;
    } else {
      std::vector<std::string> columns;
      for (const auto& column : e.candidates)
        columns.push_back(numbered_column(column));
      text = std::string(row_of(e.role).holds) + " could be in " +
             one_of(columns, " or ");
    }
    // Homework may take several columns and the other roles take one, hence the plural for
    // homework alone.
    return text + "; name their " +
           (e.role == Role::homework ? "columns" : "column") + " with " +
           row_of(e.role).option + " COLUMN";
  }
};

// Spreadsheet exports: the rows.

template <>
struct Row<Not_a_student> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Not_a_student& fact, const Context&) {
    return "the row of " + quoted(fact.name) +
           " is not a student's; it was left out";
  }
};

template <>
struct Row<Extreme_name_student> {
  // A warning where Statistics_row is a note: this row is kept and counted as a student's, so a
  // wrong guess would put a student in the report who does not exist.
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Extreme_name_student& slip, const Context&) {
    return quoted(slip.name) + " was read as a student's name, as the row's " +
           "grades are not the " + (slip.highest ? "highest" : "lowest") +
           " of the rows above";
  }
};

template <>
struct Row<Statistics_row> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Statistics_row& fact, const Context&) {
    // The texts stand in the order of Statistic's enumerators, whose value is the index: median is
    // 3 and picks "the median of the grades". A new or moved enumerator needs its text at the same
    // index, or the lookup takes the wrong text or reads past the end of the array.
    constexpr const char* what[] = {"the number of grades",
                                    "the number of failing grades",
                                    "the mean of the grades",
                                    "the median of the grades",
                                    "the lowest grade",
                                    "the highest grade",
                                    "the standard deviation of the grades"};
    return "the row of " + quoted(fact.name) + " holds " +
           what[static_cast<int>(fact.statistic)] +
           " of each column above it; it was left out";
  }
};

template <>
struct Row<Staff_row> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Staff_row& fact, const Context&) {
    // The role cell is quoted as the reason for leaving the row out, so that the teacher can see a
    // word that was misread.
    return "the row of " + quoted(fact.name) +
           " is one of the course's "
           "staff (" +
           quoted(fact.role) + "); it was left out";
  }
};

template <>
struct Row<Student_who_left> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Student_who_left& fact, const Context&) {
    // The status is quoted as found, because it alone decided that the row was left out.
    return "the row of " + quoted(fact.name) + " says the student left (" +
           quoted(fact.status) + "); it was left out";
  }
};

template <>
struct Row<Row_without_grades> {
  // A student who did nothing would fail: the teacher decides.
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Row_without_grades& fact, const Context&) {
    return safe_display(fact.name) +
           " has no grade in any column; the row was left out";
  }
};

template <>
struct Row<Row_of_text> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Row_of_text&, const Context&) {
    return "the row has no name and no number; it was left out";
  }
};

template <>
struct Row<Name_with_line_ends> {
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  // The name already has blanks for its line ends, so the quoted text is the name as the report
  // would show it.
  static std::string text(const Name_with_line_ends& slip, const Context&) {
    return "the line ends in the name " + quoted(slip.name) +
           " were read as blanks";
  }
};

template <>
struct Row<Row_error> {
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::unusable_row;
  static std::string text(const Row_error& e, const Context&) {
    std::string text;
    // A size of 0 means that the name is not known, as where the name cell itself is empty; the
    // text then begins with the fault.
    if (e.name.size != 0) text = safe_display(e.name) + ": ";
    return text +
           std::visit([](const auto& f) { return fault_text(f); }, e.fault);
  }
};

// Spreadsheet exports: what is said once every row is known.

template <>
struct Row<Grades_as_fractions> {
  // A warning where Grades_out_of_maxima is a note: there the export itself gives the maxima,
  // while here the scale is inferred from the grades alone.
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Grades_as_fractions&, const Context&) {
    return "every grade lies between 0 and 1, so each was read as a "
           "percentage (0.85 as 85)";
  }
};

template <>
struct Row<Grades_like_marks> {
  // The grades fit two readings with very different results, so the report is refused until the
  // teacher says which one holds. A limit of 20 offers --out-of 20 for marks and --out-of 100 for
  // percentages; either one states the maximum that was missing.
  static constexpr Diagnostic_kind kind = error;
  static constexpr Report_effect effect = Report_effect::refuse;
  static std::string text(const Grades_like_marks& e, const Context&) {
    const std::string limit = shortest_text(e.limit);
    return "the grades are all at most " + limit +
           ": if they are marks out of " + limit + ", say --out-of " + limit +
           "; if they are percentages, say --out-of 100";
  }
};

template <>
struct Row<Grades_out_of_maxima> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Grades_out_of_maxima& fact, const Context&) {
    std::vector<std::string> columns;
    // Each column comes with its own maximum, as they may differ: "'HW 1' out of 20, 'HW 2' out of
    // 50".
    for (const auto& c : fact.columns)
      columns.push_back(column_label(c.column) + " out of " +
                        shortest_text(c.maximum));
    return "grades were read as percentages of their maxima: " +
           one_of(columns, ", ");
  }
};

template <>
struct Row<Missing_grades> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Missing_grades& fact, const Context&) {
    std::vector<std::string> columns;
    for (const auto& column : fact.columns)
      columns.push_back(column_label(column));
    // The gap is stated as a fact with its consequence: an empty cell is left out of the median
    // and not counted as a zero.
    return safe_display(fact.name) + " has no grade in " +
           one_of(columns, ", ") +
           ", which other students have; the median leaves them out";
  }
};

template <>
struct Row<Computed_column> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  static std::string text(const Computed_column& fact, const Context&) {
    std::vector<std::string> parts;
    for (const auto& column : fact.parts) parts.push_back(column_label(column));
    // The parts are named so that the teacher can see which columns the total was matched against,
    // and so which ones still count.
    return column_label(fact.column) + " holds the " +
           (fact.mean ? "mean" : "sum") + " of " + one_of(parts, ", ") +
           " in every row; it was left out as computed";
  }
};

template <>
struct Row<Weighted_column> {
  static constexpr Diagnostic_kind kind = note;
  static constexpr Report_effect effect = Report_effect::none;
  // For a weight of 20 this reads "holds no grade above its weight of 20% in any row". The claim
  // is about all rows, so it can be made only once the last one has been read.
  static std::string text(const Weighted_column& fact, const Context&) {
    return column_label(fact.column) + " holds no grade above its weight of " +
           shortest_text(fact.weight) +
           "% in any row; it was left out as computed";
  }
};

template <>
struct Row<Repeated_name> {
  static constexpr Diagnostic_kind kind = warning;
  static constexpr Report_effect effect = Report_effect::none;
  // Two students may share a name, so both rows stay and this only warns. first_line is the
  // earlier row; the line of this one is written in front by write_diagnostic.
  static std::string text(const Repeated_name& slip, const Context&) {
    return "the name of this row is on line " +
           std::to_string(slip.first_line) + " too";
  }
};

// Inside a visitor decltype(what) is a reference to const, for which there is no Row. Decay strips
// both and leaves the type that the specializations name.
template <class What>
using Row_of = Row<std::decay_t<What>>;

// Errors carry no prefix, so a line without "warning: " or "note: " is an error. The switch has no
// default, which lets a compiler that checks enum switches point out a new kind that is not
// handled.
const char* kind_prefix(Diagnostic_kind kind) {
  switch (kind) {
    case Diagnostic_kind::warning:
      return "warning: ";
    case Diagnostic_kind::note:
      return "note: ";
    case Diagnostic_kind::error:
      break;
  }
  return "";
}

}  // namespace

// Only the type held by the variant matters here, not its fields: each kind is a constant of the
// row.
Diagnostic_kind kind_of(const Diagnostic& d) {
  return std::visit(
      [](const auto& what) { return Row_of<decltype(what)>::kind; }, d.what);
}

// Separate from the kind because neither follows from the other: Reading_stop is an error with no
// effect on the report, while Row_error is an error that makes its row unusable.
Report_effect effect_of(const Diagnostic& d) {
  return std::visit(
      [](const auto& what) { return Row_of<decltype(what)>::effect; }, d.what);
}

std::string message_text(const Diagnostic& d, const Input_name& input,
                         Reading_use use) {
  // Lives until the visit below returns, which is as long as the rows need it.
  const Context context{input, use};
  return std::visit(
      [&](const auto& what) {
        using R = Row_of<decltype(what)>;
        return kind_prefix(R::kind) + R::text(what, context);
      },
      d.what);
}

std::string cell_reference(std::size_t column, std::uintmax_t row) {
  std::string letters;
  // Letters count from A as 1 with no zero digit, which is why 1 is taken off before each
  // division. Column 28 gives B from 27 % 26 = 1, then n = 27 / 26 = 1 gives A in front: "AB".
  // Column 26 gives "Z" and stops, as 25 / 26 is 0. Columns count from 1; 0 would give no letters
  // at all.
  for (std::size_t n = column; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row);
}

std::string no_report_text(const Report_refusal& refusal) {
  std::string reasons;
  // Puts " and " before every reason but the first, so the callers below need not know whether
  // another one came before theirs.
  const auto add = [&](const std::string& reason) {
    reasons += (reasons.empty() ? "" : " and ") + reason;
  };
  if (refusal.unreadable_files > 0)
    add(counted(refusal.unreadable_files, "file") + " could not be read");
  // unusable_rows already includes the rows of students without homework, so naming both would
  // count those students twice. One unreadable file and two such rows give "no report was written,
  // as 1 file could not be read and 2 rows could not be used".
  if (refusal.unusable_rows > 0)
    add(counted(refusal.unusable_rows, "row") + " could not be used");
  else if (refusal.students_without_homework > 0)
    add(refusal.students_without_homework == 1
            ? std::string("1 student has no homework grade")
            : std::to_string(refusal.students_without_homework) +
                  " students have no homework grades");
  // With no reason the empty string is returned without the opening words, so a caller can tell by
  // it that there is nothing to write.
  return reasons.empty() ? reasons : "no report was written, as " + reasons;
}

std::string check_summary_text(std::uintmax_t records, std::uintmax_t errors,
                               std::uintmax_t warnings, std::uintmax_t notes) {
  std::string text = "checked " + counted(records, "record") + ": ";
  // Notes are no problems: 12 records with two notes and nothing else give "checked 12 records: no
  // problems (2 notes)". Once there is an error or a warning, both counts are given even if one is
  // 0, as in "1 error, 0 warnings, 3 notes".
  if (errors + warnings == 0)
    return text + "no problems" +
           (notes == 0 ? "" : " (" + counted(notes, "note") + ")");
  text += counted(errors, "error") + ", " + counted(warnings, "warning");
  return notes == 0 ? text : text + ", " + counted(notes, "note");
}

std::string sheet_not_used_text() {
  // No Diagnostic stands behind this line, so message_text does not add its prefix and "note: " is
  // part of the text itself.
  return "note: --sheet names a sheet of a workbook, and no input is one; it "
         "was not used";
}

}  // namespace failing_students
