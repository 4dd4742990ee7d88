// Workbooks run through the built program: the fixtures in tests/data were
// saved by LibreOffice (and openpyxl) as make_workbooks.py there says.

#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

namespace {

Program_output run_in_source(const std::string& args,
                             const std::string& stdin_redirect = "") {
  return run_program(Shell_run{args, "", stdin_redirect, "",
                               "cd '" FAILING_STUDENTS_SOURCE_DIR "' && "});
}

// The notes that the example class gives, at place ("examples/x.xlsx:" or
// "line ").
std::string example_notes(const std::string& place) {
  return "failing-students: " + place +
         "3: note: Bob Stone has no grade in 'HW 3', which other students "
         "have; the median leaves them out\n"
         "failing-students: " +
         place +
         "4: note: Cleo Park has no grade in 'HW 2', 'HW 3', which other "
         "students have; the median leaves them out\n"
         "failing-students: " +
         place +
         "6: note: Eve Moss has no grade in 'HW 2', which other students "
         "have; the median leaves them out\n";
}

TEST(Workbooks, GiveTheReportOfTheirExport) {
  const std::string report = "Bob Stone 50.1\nEve Moss 52\n";
  expect_result(run_in_source("--csv examples/grades-comma.csv"), report,
                example_notes("examples/grades-comma.csv:"), 0);
  const struct {
    const char* args;
    const char* stdin_redirect;
    const char* place;
  } cases[] = {
      {"examples/grades.xlsx", "", "examples/grades.xlsx:"},
      // Found by its content, with or without --csv.
      {"--csv examples/grades.xlsx", "", "examples/grades.xlsx:"},
      {"examples/grades.ods", "", "examples/grades.ods:"},
      {"tests/data/grades.xls", "", "tests/data/grades.xls:"},
      // Standard input is held whole, or for .xls copied to a file.
      {"", "< examples/grades.xlsx", "line "},
      {"-", "< examples/grades.ods", "line "},
      {"", "< tests/data/grades.xls", "line "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args) + c.stdin_redirect);
    expect_result(run_in_source(c.args, c.stdin_redirect), report,
                  example_notes(c.place), 0);
  }
  // A workbook named by a path that is no regular file (a pipe, a FIFO,
  // <(...)) is read from what it gives, as there is no file to open again.
  for (const char* workbook : {"examples/grades.xlsx", "examples/grades.ods",
                               "tests/data/grades.xls"}) {
    SCOPED_TRACE(workbook);
    expect_result(
        run_program(Shell_run{"/dev/stdin", "", "0<&0", "",
                              "cd '" FAILING_STUDENTS_SOURCE_DIR "' && cat " +
                                  std::string(workbook) + " | "}),
        report, example_notes("/dev/stdin:"), 0);
  }
}

TEST(Workbooks, ReadCellsAsTheyAreStored) {
  // The midterm column is formatted as percentages (0.6 shows as 60.0%),
  // Bob's last homework is a formula (=D4-0.5, stored as 50.5), a title is
  // merged over the header, and row 6 is hidden. Bob: 40, 55.5, median of
  // 51, 48.5, 50.5 is 50.5: 8 + 22.2 + 20.2 = 50.4. Eve: 52.5, 51, median
  // of 50, 54 is 52: 10.5 + 20.4 + 20.8 = 51.7.
  const std::string report = "Bob Stone 50.4\nEve Moss 51.7\n";
  const std::string sheets =
      "note: read the sheet 'Grades' of the workbook; its other sheets, 'Last "
      "year', were left (name one with --sheet)\n";
  const std::string title =
      "1: note: 'Class 7B' is a title; the row was left out\n";
  const std::string header = "2: note: read as the header\n";
  const std::string hidden =
      "note: the sheet hides rows or columns; they were read as any other\n";
  const std::string missing =
      "5: note: Cleo Park has no grade in 'HW 2', 'HW 3', which other "
      "students have; the median leaves them out\n";
  const std::string missing_eve =
      "7: note: Eve Moss has no grade in 'HW 2', which other students have; "
      "the median leaves them out\n";
  const std::string x = "failing-students: tests/data/class.xlsx:";
  expect_result(run_in_source("tests/data/class.xlsx"), report,
                x + " " + sheets + x + title + x + missing + x + missing_eve +
                    x + " " + hidden,
                0);
  // OpenDocument names its sheets as its content streams, once the sheet
  // is read; its rows are read once the table is decided, at their end
  // here, so the note on the sheets comes first, as in the others.
  const std::string o = "failing-students: tests/data/class.ods:";
  expect_result(run_in_source("--check tests/data/class.ods"), "",
                o + " " + sheets + o + title + o + header + o + missing + o +
                    missing_eve + o + " " + hidden +
                    "failing-students: checked 5 records: no problems (6 "
                    "notes)\n",
                0);
}

TEST(Workbooks, ReadTheSheetNamedOrTheFirstInTheWorkbooksOrder) {
  // "Second" was moved before "First", whose part comes first in the
  // archive.
  const std::string moved = "tests/data/moved-sheet.xlsx";
  const std::string place = "failing-students: " + moved + ": ";
  const struct {
    std::string args;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      {moved, "Moved First 40\n",
       place + "note: read the sheet 'Second' of the workbook; its other "
               "sheets, 'First', were left (name one with --sheet)\n",
       0},
      {"--sheet First " + moved, "Part One 30\n",
       place + "note: read the sheet 'First' of the workbook; its other "
               "sheets, 'Second', were left (name one with --sheet)\n",
       0},
      {"--sheet=2 " + moved, "Part One 30\n",
       place + "note: read the sheet 'First' of the workbook; its other "
               "sheets, 'Second', were left (name one with --sheet)\n",
       0},
      {"--sheet Third " + moved, "",
       place + "--sheet: the workbook holds no sheet 'Third'; its sheets are "
               "'Second' and 'First'\n",
       1},
      // Said once, where no input is a workbook, and counted in a check.
      {"--sheet 2 examples/class.txt",
       "Bruno 53.6\nDmitri 59.2\nFarid 49.8\nLena 41.3\nOskar 59.7\nRosa "
       "50.2\nTomasz 59.2\n",
       "failing-students: " + expected::sheet_not_used + "\n", 0},
      {"--check --sheet=First examples/class.txt", "",
       "failing-students: " + expected::sheet_not_used +
           "\nfailing-students: checked 20 records: no problems (1 note)\n",
       0},
      {"--sheet", "",
       "failing-students: option '--sheet' requires an "
       "argument\nTry 'failing-students --help' for more "
       "information.\n",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    expect_result(run_in_source(c.args), c.out, c.err, c.status);
  }
}

TEST(Workbooks, NameTheCellOfAnErrorAndSayFormulasWithoutValues) {
  const struct {
    const char* file;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      // Ann's final is =1/0.
      {"tests/data/errors.xlsx", "",
       "failing-students: tests/data/errors.xlsx:2: Ann Lee: '#DIV/0!' in "
       "column 'Final' (C2) is not a number\n"
       "failing-students: no report was written, as 1 row could not be "
       "used\n",
       1},
      {"tests/data/errors.ods", "",
       "failing-students: tests/data/errors.ods:2: Ann Lee: '#DIV/0!' in "
       "column 'Final' (C2) is not a number\n"
       "failing-students: no report was written, as 1 row could not be "
       "used\n",
       1},
      // Written by a script, which stores no formula's value.
      {"tests/data/errors-no-values.xlsx", "",
       "failing-students: tests/data/errors-no-values.xlsx:2: Ann Lee: the "
       "final grade (column 'Final' (C2)) is empty\n"
       "failing-students: tests/data/errors-no-values.xlsx:3: Bob Stone: "
       "student has done no homework\n"
       "failing-students: tests/data/errors-no-values.xlsx: note: formula "
       "cells that hold no stored value were read as empty: 2, the first at "
       "C2; saving the workbook in a spreadsheet program stores the values\n"
       "failing-students: no report was written, as 2 rows could not be "
       "used\n",
       1},
      // Names in runs of inline strings: 8 + 20 + 24.
      {"tests/data/inline-strings.xlsx", "Bob Stone 52\n", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    expect_result(run_in_source(c.file), c.out, c.err, c.status);
  }
}

}  // namespace
