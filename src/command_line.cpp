#include "command_line.h"

#include <cerrno>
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

constexpr std::string_view help_text =
    "Usage: failing-students [--csv] [--check] [FILE]...\n"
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
    "On a terminal, names are shown escaped as in diagnostics. Diagnostics\n"
    "name the file and line (class.txt:3:), or the line of standard input\n"
    "(line 3:).\n"
    "\n"
    "With --csv, the class is a spreadsheet export: CSV with a tab, ';' or\n"
    "',' between cells (the one that cuts the first 20 lines into cells\n"
    "alike, or the one named by a first line sep=;), in UTF-8 or UTF-16.\n"
    "A row is a name, a midterm, a final and homework grades, a cell\n"
    "each. Titles above the header are left out; the header is the first\n"
    "row after them whose first cell names a column of names (Name,\n"
    "Student, First name...), or whose cells count 1, 2, 3..., or whose\n"
    "second and third cells are text. Where ',' is not the separator, or\n"
    "in a quoted cell, a decimal comma is read as a point; a\n"
    "grade may be followed by %. A cell of only -, EX, excused or n/a holds\n"
    "no grade. Rows named Points Possible, Class average and the like, and\n"
    "rows without any grade, are left out with a note. Empty homework cells\n"
    "are left out of the median, with a note; every row that cannot be used\n"
    "is named, and then no report is written.\n"
    "\n"
    "With --check, the whole class is read (in the default format going on\n"
    "at the next line that begins with a name after a record that stops\n"
    "reading), every diagnostic is written, and no report; the last line\n"
    "counts the errors, warnings and notes.\n"
    "\n"
    "Options:\n"
    "  --csv      read a spreadsheet export\n"
    "  --check    report every problem of the class instead of the class\n"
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
    "  2  wrong usage\n";

int write_help_or_version(std::string_view request, std::ostream& out,
                          std::ostream& err) {
  errno = 0;
  if (request == "--help")
    out << help_text;
  else
    out << "failing-students " << FAILING_STUDENTS_VERSION << '\n';
  return flush_output(out, err) ? exit_ok : exit_failure;
}

int refuse_option(std::string_view arg, std::ostream& err) {
  write_diagnostic(err, "unrecognized option '" + safe_display(arg) +
                            "'\n"
                            "Try 'failing-students --help' for more "
                            "information.");
  return exit_usage;
}

}  // namespace

int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err, Name_display names) {
  try {
    std::string_view request;
    Report_options options;
    options.names = names;
    Class_files files;
    bool options_ended = false;
    for (const auto arg : args) {
      if (options_ended || arg == "-" || !arg.starts_with('-')) {
        files.push_back(arg);
      } else if (arg == "--") {
        options_ended = true;
      } else if (arg == "--csv") {
        options.format = Class_format::csv;
      } else if (arg == "--check") {
        options.use = Reading_use::check;
      } else if (arg == "--help" || arg == "--version") {
        if (request.empty()) request = arg;
      } else {
        return refuse_option(arg, err);
      }
    }
    if (!request.empty()) return write_help_or_version(request, out, err);
    return report(files, in, out, err, options);
  } catch (const std::bad_alloc&) {
    write_out_of_memory(err);
    return exit_failure;
  }
}
