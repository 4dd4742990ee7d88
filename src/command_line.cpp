/*
 * Turns the command-line arguments into options and a list of files, then answers a request for
 * help or the version, refuses wrong usage, or hands over to the report. The work goes in two
 * phases: a single pass over the arguments collects choices and stops at the first one it cannot
 * take, and checks that need the whole command line follow. The helpers that refuse write their
 * diagnostic and return the exit status, so that the caller can return their result directly. No
 * input is read before the arguments have been accepted.
 */
#include "command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <istream>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "exit_status.h"
#include "output_errors.h"
#include "report.h"
#include "safe_display.h"
#include "version.h"

namespace {

// Written out as it stands, so it has to end with its own line feed. Several of its statements
// mirror code below, such as the limit of two --name options and the cases of exit status 2, and
// have to change along with it.
constexpr std::string_view help_text =
    "Usage: failing-students [--csv] [--check] [FILE]...\n"
    "       failing-students --csv [--check] [--name COLUMN] [--midterm "
    "COLUMN]\n"
    "                        [--final COLUMN] [--homework COLUMN]... "
    "[FILE]...\n"
    "       failing-students [--sheet SHEET] WORKBOOK...\n"
    "       failing-students --help | --version\n"
    "\n"
    "Reads a class from the FILEs, or from standard input where no FILE is\n"
    "given or a FILE is -, and lists the students who fail. Several files are\n"
    "one class, each read on its own: a record does not run on from one file\n"
    "into the next. After --, every argument is a FILE.\n"
    "\n"
    "Each student's record is a name (one word), a midterm grade, a final\n"
    "exam grade and any number of homework grades. Words are separated by\n"
    "blanks, tabs, line ends, carriage returns, vertical tabs or form feeds;\n"
    "lines carry no meaning. A homework list ends at the first word that\n"
    "does not begin like a number (a digit, a sign or a decimal point),\n"
    "which starts the next record. A word that begins like a number but\n"
    "does not read as one (-, 1e, -Bob, 1e309) is an error. A grade is read\n"
    "from the start of its word as far as it reads as a number, and the\n"
    "rest of the word is read on as the next word: 1,5 gives the grade 1,\n"
    "then ,5. A UTF-8 byte-order mark at the start of a line is skipped;\n"
    "UTF-16 input is refused (read it with --csv).\n"
    "\n"
    "Warnings, which change neither the report nor the exit status, name a\n"
    "grade read from part of its word, the first record that begins after\n"
    "another word on its line, a line that begins with a grade carried on\n"
    "to the record above, a first name that begins like a number, a name\n"
    "that holds a space other than the blank (such as a no-break space),\n"
    "and input that holds no record. Notes state facts and change nothing.\n"
    "\n"
    "The final grade is 20% of the midterm, 40% of the final exam and 40%\n"
    "of the median homework grade; below 60 fails. Pass or fail is decided\n"
    "exactly on each grade's shortest decimal that reads back as the same\n"
    "double, which is the grade as written up to 15 significant digits, so\n"
    "that an exact 60 passes.\n"
    "\n"
    "Writes one line per failing student, the name and the final grade, in\n"
    "name order. Students who pass are not listed. Grades have at most six\n"
    "significant digits, so a grade just below 60 can show as 60; very large\n"
    "or small ones take exponent form (2e-06), and negative zero shows as -0.\n"
    "Where grades of opposite signs cancel (or are below about 1e-290), so\n"
    "that doubles could be off in the digits shown, the grade shown is the\n"
    "double nearest the exact grade of the decimals.\n"
    "On a terminal, names are shown escaped as in diagnostics. Diagnostics\n"
    "name the file and line (class.txt:3:), or the line of standard input\n"
    "(line 3:).\n"
    "\n"
    "With --csv, the class is a spreadsheet export: CSV with a tab, ';' or\n"
    "',' between cells (the one that cuts the first 20 lines into cells\n"
    "alike, or the one named by a first line sep=;), in UTF-8, UTF-16, or\n"
    "Windows-1252 as Excel saves it. Titles above the header are left out;\n"
    "the header is the first row after them whose first cell names a\n"
    "column of names (Name, Student, First name...), or whose cells count\n"
    "1, 2, 3..., or whose second and third cells are text. Its words, in\n"
    "English, German, French, Spanish, Italian, Dutch or Portuguese and\n"
    "without what platforms add in brackets, say which column holds the\n"
    "name (or a first and a last name), the midterm, the final and the\n"
    "homework (HW 1, Hausaufgabe, Devoir...); computed columns (Total,\n"
    "Moyenne, Final Grade...) and columns of no role are left out, with a\n"
    "note. Where the words do not tell, a row is a name, a midterm, a final\n"
    "and homework grades, a cell each, as it is without a header, and a\n"
    "note says so; where that cannot be right either, an error names the\n"
    "columns that might hold a role, and --name, --midterm, --final and\n"
    "--homework settle it. Where ',' is not the separator, or in a quoted\n"
    "cell, a decimal comma is read as a point; a grade may be followed by\n"
    "%. A cell of only -, EX, excused or n/a holds no grade. Rows named\n"
    "Points Possible, Class average, Highest, Test Student and the like are\n"
    "left out with a note; a row with a name and no grade, with a warning.\n"
    "Empty homework cells are left out of the median, with a note; a name\n"
    "on two rows gets a warning; every row that cannot be used is named, and\n"
    "then no report is written.\n"
    "\n"
    "With --check, the whole class is read (in the default format going on\n"
    "at the next line that begins with a name after a record that stops\n"
    "reading), every diagnostic is written, and no report; the last line\n"
    "counts the errors, warnings and notes.\n"
    "\n"
    "Options:\n"
    "  --csv      read a spreadsheet export\n"
    "  --check    report every problem of the class instead of the class\n"
    "  --name COLUMN, --midterm COLUMN, --final COLUMN, --homework COLUMN\n"
    "             with --csv, the column of a role: a header's text, whole,\n"
    "             in any case, or a number from 1; --name twice for a first\n"
    "             and a last name; --homework as often as needed, '*'\n"
    "             matching any text (--homework 'Assignment:*')\n"
    "  --sheet SHEET\n"
    "             the sheet of a workbook (.xlsx, .ods, .xls, found by its\n"
    "             content) to read: its name, or a number from 1; the first\n"
    "             where none is named\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the report was written (warnings and notes do not change this);\n"
    "     for a check, the class has no error and no warning\n"
    "  1  a student has no homework grades, a record, a row or a file could\n"
    "     not be read, the input is UTF-16 (without --csv), memory ran out,\n"
    "     or the report could not be written; for a check, any error or\n"
    "     warning\n"
    "  2  wrong usage (an unknown option, an option without its COLUMN, one\n"
    "     that names a column without --csv, or one column named for two\n"
    "     roles)\n";

// Any request other than --help prints the version, which relies on run passing on nothing but
// --help or --version.
int write_help_or_version(std::string_view request, std::ostream& out,
                          std::ostream& err) {
  // Successful library calls do not reset errno, so a value left from earlier would otherwise
  // still stand after the writes below.
  errno = 0;
  if (request == "--help")
    out << help_text;
  else
    out << "failing-students " << FAILING_STUDENTS_VERSION << '\n';
  // Buffered output may fail only when it is flushed, so the exit status waits for the flush: help
  // that could not be written out ends in exit_failure.
  return flush_output(out, err) ? exit_ok : exit_failure;
}

// The hint goes on a second line of the same diagnostic, so what is passed without a line end of
// its own.
int refuse_usage(const std::string& what, std::ostream& err) {
  write_diagnostic(err, what +
                            "\n"
                            "Try 'failing-students --help' for more "
                            "information.");
  return exit_usage;
}

// Shows the whole argument, escaped since it can hold any bytes. An option that takes no value
// ends up here when given one: --csv=1 is not equal to --csv and is refused in full.
int refuse_option(std::string_view arg, std::ostream& err) {
  return refuse_usage("unrecognized option '" + safe_display(arg) + "'", err);
}

// The options that name a column of a spreadsheet export.
constexpr std::string_view column_options[] = {"--name", "--midterm", "--final",
                                               "--homework"};

// Takes the column that option names into choice. Returns false where the
// option may not be given again.
bool choose_column(std::string_view option, std::string column,
                   Column_choice& choice) {
  if (option == "--name") {
    // Checked before storing, so a third --name leaves the two earlier ones as they were. They
    // stay in the order given.
    if (choice.name.size() == 2) return false;
    choice.name.push_back(std::move(column));
  } else if (option == "--midterm") {
    // Given again, the option replaces the earlier column: --midterm 2 --midterm 3 leaves 3, and
    // the check for columns named twice sees only that one.
    choice.midterm = std::move(column);
  } else if (option == "--final") {
    choice.final = std::move(column);
  } else {
    // Reached for any option not matched above, so callers must pass only options from
    // column_options.
    choice.homework.push_back(std::move(column));
  }
  return true;
}

// "--midterm and --final name the same column 'Final'" where two roles are
// given one column by the same text, which would read one grade as both;
// empty where none are.
std::string column_named_twice(const Column_choice& choice) {
  // Holds views into choice's strings and into literals, and so must not outlive choice.
  std::vector<std::pair<std::string_view, std::string_view>> named;
  for (const std::string& column : choice.name)
    named.emplace_back("--name", column);
  if (choice.midterm) named.emplace_back("--midterm", *choice.midterm);
  if (choice.final) named.emplace_back("--final", *choice.final);
  for (const std::string& column : choice.homework)
    named.emplace_back("--homework", column);
  // Compares each pair once, in the order name, midterm, final, homework, whatever the order on
  // the command line: --final 3 --midterm 3 is reported as "--midterm and --final name the same
  // column '3'". Two --name options with the same text are reported too.
  for (std::size_t i = 0; i < named.size(); ++i)
    for (std::size_t j = i + 1; j < named.size(); ++j) {
      // Homework columns named twice are still homework.
      if (named[i].first == "--homework" && named[j].first == "--homework")
        continue;
      if (same_column_text(named[i].second, named[j].second))
        return std::string(named[i].first) + " and " +
               std::string(named[j].first) + " name the same column '" +
               safe_display(named[j].second) + "'";
    }
  return {};
}

}  // namespace

int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err, Name_display names,
        Teardown teardown) {
  try {
    std::string_view request;
    Report_options options;
    options.names = names;
    options.teardown = teardown;
    Class_files files;
    bool options_ended = false;
    std::string_view first_column_option;
    for (std::size_t a = 0; a < args.size(); ++a) {
      const std::string_view arg = args[a];
      // Cuts at the first '=', so --name=a=b names the column a=b. Without one, find gives npos
      // and option is the whole argument.
      const std::string_view option = arg.substr(0, arg.find('='));
      const bool names_column =
          !options_ended &&
          std::find(std::begin(column_options), std::end(column_options),
                    option) != std::end(column_options);
      if (names_column || (!options_ended && option == "--sheet")) {
        std::string column;
        // A shorter option means that an '=' follows it. With nothing after the '=', as in
        // --name=, the column is the empty string, not the next argument.
        if (option.size() < arg.size()) {
          column = arg.substr(option.size() + 1);
        } else if (a + 1 < args.size()) {
          // Takes the next argument whatever it looks like and moves the loop past it: in --name
          // --csv, the column is --csv and the format stays as it was.
          column = args[++a];
        } else {
          return refuse_usage(
              "option '" + std::string(option) + "' requires an argument", err);
        }
        if (option == "--sheet") {
          // The last --sheet wins. Skipping the rest keeps it out of first_column_option, so it is
          // not held to --csv below.
          options.sheet = std::move(column);
          continue;
        }
        if (!choose_column(option, std::move(column), options.columns))
          return refuse_usage(
              "--name names a column at most twice: the "
              "first and the last name",
              err);
        // Only remembered here, as --csv may still follow: --name Last --csv is accepted.
        if (first_column_option.empty()) first_column_option = option;
      } else if (options_ended || arg == "-" || !arg.starts_with('-')) {
        // Also takes an empty argument, and after -- anything at all, so that -- --csv reads a
        // file called --csv.
        files.push_back(arg);
      } else if (arg == "--") {
        options_ended = true;
      } else if (arg == "--csv") {
        options.format = Class_format::csv;
      } else if (arg == "--check") {
        options.use = Reading_use::check;
      } else if (arg == "--help" || arg == "--version") {
        // The first request wins, but the loop goes on, so an unknown option after --help is still
        // refused.
        if (request.empty()) request = arg;
      } else {
        return refuse_option(arg, err);
      }
    }
    // Comes before the checks of the column options, so --help --name X shows the help even
    // without --csv.
    if (!request.empty()) return write_help_or_version(request, out, err);
    if (!first_column_option.empty() && options.format != Class_format::csv)
      return refuse_usage(std::string(first_column_option) +
                              " names a column of a spreadsheet export, "
                              "and is given only with --csv",
                          err);
    // Compares the texts as given, since no header has been read yet.
    if (const std::string twice = column_named_twice(options.columns);
        !twice.empty())
      return refuse_usage(twice, err);
    return report(files, in, out, err, options);
  } catch (const std::bad_alloc&) {
    // Covers the strings built while parsing as well as the report. Other exceptions pass on to
    // the caller.
    write_out_of_memory(err);
    return exit_failure;
  }
}
