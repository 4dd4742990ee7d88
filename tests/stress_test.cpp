// Huge and hostile inputs, generated here rather than committed. Every
// expectation is worked out from the input's construction, not by the code
// under test.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "program_runner.h"
#include "version.h"

using namespace std::string_literals;

namespace {

// Zero-padded, so that name order is number order.
std::string numbered(char prefix, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%07d", prefix, i);
  return buf;
}

TEST(Stress, AOneMebibyteName) {
  const std::string name(std::size_t{1} << 20, 'N');
  // 0.2 * 10 + 0.4 * 20 + 0.4 * 30
  expect_result(run_program("", name + " 10 20 30\n"), name + " 22\n", "", 0);
}

TEST(Stress, TwoMillionHomeworkGrades) {
  // Each of 0..99 appears 20,000 times, in no sorted order; the two middle
  // grades are 49 and 50, so the median is 49.5 and the grade 0.4 * 49.5.
  std::string input = "Big 0 0";
  for (int i = 0; i < 2000000; ++i) input += ' ' + std::to_string(i * 37 % 100);
  expect_result(run_program("", input + "\n"), "Big 19.8\n", "", 0);
}

TEST(Stress, TwoHundredThousandRecordsWithCrlfLineEnds) {
  // Written in reverse name order so the sort has work to do; a student
  // whose grades are all g has the final grade g.
  constexpr int n = 200000;
  std::string input;
  for (int i = n - 1; i >= 0; --i) {
    const std::string g = std::to_string(i % 100);
    input += numbered('s', i) + " " + g + "\r\n" + g + " " + g + "\r\n";
  }
  std::string expected;
  for (int i = 0; i < n; ++i)
    if (i % 100 < 60)
      expected += numbered('s', i) + " " + std::to_string(i % 100) + "\n";
  expect_result(run_program("", input), expected, "", 0);
}

TEST(Stress, NulAndHighBytesInNames) {
  const std::string input =
      "a\0b 50 50 50\n"
      "a 40 40 40\n"
      "\x80x 30 30 30\n"
      "\xff 20 20 20\n"
      "A\xe9 10 10 10\n"s;
  // Bytes compare unsigned; a name that is a prefix of another comes first.
  const std::string expected =
      "A\xe9 10\n"
      "a 40\n"
      "a\0b 50\n"
      "\x80x 30\n"
      "\xff 20\n"s;
  expect_result(run_program("", input), expected, "", 0);
}

TEST(Stress, TwentyMegabytesWithoutALineEnd) {
  // One student in a thousand fails with 0.2 * 10 + 0.4 * 10 + 0.4 * 70.
  std::string input;
  std::string expected;
  int i = 0;
  for (; input.size() < 20'000'000; ++i) {
    const bool fails = i % 1000 == 0;
    input += numbered('n', i) + (fails ? " 10 10" : " 70 70") +
             " 70 70 70 70 70 70 70 70 ";
    if (fails) expected += numbered('n', i) + " 34\n";
  }
  // A broken record at the very end is still found on line 1, and the line
  // has one warning, about its second record.
  input += "zzz 1 x";
  expect_result(
      run_program("", input), expected,
      expected::at_line(1, expected::record_mid_line(numbered('n', 1))) +
          expected::at_line(1, expected::not_a_number("zzz", "final", "x")),
      1);
}

TEST(Stress, FiveMegabytesOfWhitespace) {
  std::string input;
  for (int i = 0; input.size() < 5'000'000; ++i)
    input += " \t\n\r\n\f\v"[i % 7];
  expect_result(run_program("", input), "", expected::no_records, 0);
}

TEST(Stress, AGradeOfAHundredThousandDigits) {
  std::string huge(100000, '0');
  huge.front() = '1';
  // As a diagnostic shows it: its first 100 bytes and its length.
  const std::string shown_huge = huge.substr(0, 100) + "... (100000 bytes)";
  const std::string fifty = "50." + std::string(99997, '0');
  const std::string tiny = "0." + std::string(99997, '0') + "1";
  const Class_case cases[] = {
      {"a midterm too large for a double stops reading",
       "Bob 40 40 40\nAnn " + huge + " 50 50\nCid 1 1 1\n", "Bob 40\n",
       expected::at_line(2,
                         expected::not_a_number("Ann", "midterm", shown_huge)),
       1},
      {"a long exact decimal", "Ann 50 50 " + fifty + "\n", "Ann 50\n", "", 0},
      {"a long decimal below the smallest double reads as 0",
       "Ann 50 50 " + tiny + "\n", "Ann 30\n", "", 0},
      // The failed extraction has consumed the word, so it cannot start the
      // next record: reading stops there.
      {"a homework grade too large for a double stops reading",
       "Cy 1 1 1\nAnn 50 50 50 " + huge + " Bob 40 40 40\n", "Cy 1\n",
       expected::at_line(2,
                         expected::not_a_number("Ann", "homework", shown_huge)),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    expect_result(run_program("", c.input), c.out, c.err, c.status);
  }
}

TEST(Stress, RunningOutOfMemoryIsReported) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit";
#else
  const std::string& oom = expected::out_of_memory;
  std::string input;
  for (int i = 0; i < 400000; ++i)
    input += numbered('m', i) + " 10 20 30 40 50 60 70\n";
  expect_result(run_program(Shell_run{"", input, "", "", "ulimit -v 60000; "}),
                "", oom, 1);

  // A word is bounded, and cannot run the program out of memory: see
  // AWordWithoutEndTakesNoMoreThanItsBound.
#endif
}

TEST(Stress, UnderAnyMemoryLimitTheReportIsWholeOrMissing) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit";
#else
  // Memory runs out at a different allocation under each limit, in a name,
  // a grade, a list node or the sort; whichever it is, the run gives the
  // whole report or no report.
  std::string input;
  std::string report;
  for (int i = 0; i < 200000; ++i) {
    input += numbered('m', i) + " 10 20 30 40 50 60 70\n";
    report += numbered('m', i) + " 30\n";
  }
  // A grade of 60, which is decided on exact decimals by GMP, whose
  // allocations end the run with "out of memory" too.
  input += "zz 60 60 60\n";
  // From a limit far too low upwards, until the answer has been whole a few
  // times: where enough begins depends on the machine's libraries.
  int whole = 0;
  int missing = 0;
  for (int limit = 24000; whole < 3; limit += 2000) {
    SCOPED_TRACE(limit);
    ASSERT_LT(limit, 1000000) << "no whole report under any limit";
    const Program_output r = run_program(Shell_run{
        "", input, "", "", "ulimit -v " + std::to_string(limit) + "; "});
    if (r.status == 0) {
      ++whole;
      expect_result(r, report, "", 0);
    } else {
      ++missing;
      expect_result(r, "", expected::out_of_memory, 1);
    }
  }
  // The lowest limit is too little.
  EXPECT_GT(missing, 0);
#endif
}

TEST(Stress, UnderAnyMemoryLimitAtStartUpTheAnswerIsWholeOrOutOfMemory) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit";
#else
  // Limits from one under which the loader cannot even map the C library,
  // through the program's own first allocations (the stream buffers, the
  // argument list), to enough. Below some limit the program cannot start,
  // whatever it does; from the first limit at which it gives an answer on,
  // every answer must be the whole one or "out of memory".
  const std::string& oom = expected::out_of_memory;
  const std::string input =
      slurp(FAILING_STUDENTS_SOURCE_DIR "/examples/class.txt");
  const std::string report =
      slurp(FAILING_STUDENTS_SOURCE_DIR "/tests/data/class.expected");
  const std::string version =
      std::string("failing-students ") + FAILING_STUDENTS_VERSION + "\n";
  for (const auto& [args, whole] :
       {std::pair{std::string(), report},
        std::pair{std::string("--version"), version}}) {
    SCOPED_TRACE(args);
    bool started = false;
    int out_of_memory = 0;
    int answered = 0;
    int first_whole = 0;
    for (int limit = 3000; answered < 3; limit += 20) {
      ASSERT_LT(limit, 200000) << "no whole answer under any limit";
      const Program_output r = run_program(Shell_run{
          args, input, "", "", "ulimit -v " + std::to_string(limit) + "; "});
      const bool is_oom = r.status == 1 && r.out.empty() && r.err == oom;
      const bool is_whole = r.status == 0 && r.out == whole && r.err.empty();
      if (!started && !is_oom && !is_whole) continue;
      started = true;
      SCOPED_TRACE(limit);
      EXPECT_TRUE(is_oom || is_whole)
          << "status " << r.status << ", standard error: " << r.err;
      out_of_memory += is_oom;
      answered += is_whole;
      if (is_whole && first_whole == 0) first_whole = limit;
    }
    EXPECT_GT(out_of_memory, 0);
    // The C, C++, GMP and workbook libraries take some 11 MB of it; the
    // heap's large steps wait for a large class.
    EXPECT_LE(first_whole, 16000) << "KiB of address space";
  }
#endif
}

TEST(Stress, AHugeNameIsCutShortInADiagnostic) {
  const std::string name(std::size_t{1} << 20, 'N');
  expect_result(
      run_program("", "Ann 1 1 1\n" + name + " 10 20\n"), "",
      expected::at_line(2, expected::no_homework(std::string(100, 'N') +
                                                 "... (1048576 bytes)")) +
          expected::no_report("1 student has no homework grade"),
      1);
}

TEST(Stress, AWordWithoutEndTakesNoMoreThanItsBound) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit";
#else
  // 256 MiB of one word, as a name and as a grade, under a limit it would
  // pass many times over were it kept: one error, in a run and in a check.
  const std::string word(std::size_t{256} << 20, '7');
  const std::string past = expected::at_line(
      2,
      "a word holds more than 1 MiB, as no name or grade does; the input "
      "is read no further");
  const struct {
    const char* label;
    std::string args;
    std::string input;
    std::string err;
  } cases[] = {
      {"a name", "", "Bob 1 1 1\nN" + word, past},
      {"a grade", "", "Bob 1 1 1\nAnn 1 " + word, past},
      {"a grade, checked", "--check", "Bob 1 1 1\nAnn 1 " + word,
       past + expected::checked("2 records: 1 error, 0 warnings")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    expect_result(
        run_program(Shell_run{c.args, c.input, "", "", "ulimit -v 60000; "}),
        "", c.err, 1);
  }
#endif
}

TEST(Stress, AStackThatCannotGrowFarReadsEveryFormat) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers need far more stack than the limit";
#else
  // A process whose address space is nearly all taken cannot grow its
  // stack: a large block there would crash it where the heap says "out of
  // memory". Under a stack of 48 KiB every format reads whole, from a file,
  // from standard input and from a pipe.
  const std::string data = FAILING_STUDENTS_SOURCE_DIR "/tests/data/";
  const std::string class_report = slurp(data + "class.expected");
  const std::string sheet_report = "Bob Stone 50.4\nEve Moss 51.7\n";
  const struct {
    const char* file;
    const char* args;
    std::string out;
  } cases[] = {
      {"/examples/class.txt", "", class_report},
      {"/examples/grades-comma.csv", "--csv", "Bob Stone 50.1\nEve Moss 52\n"},
      {"/tests/data/class.xlsx", "", sheet_report},
      {"/tests/data/class.ods", "", sheet_report},
      {"/tests/data/class.xls", "",
       "Bob Stone 42.18\nDan Ruiz 50.916\nEve Moss 41.305\n"},
  };
  for (const auto& c : cases) {
    const std::string path = std::string(FAILING_STUDENTS_SOURCE_DIR) + c.file;
    const std::string limit = "ulimit -s 48; ";
    for (const auto& [how, run] :
         {std::pair{"named", Shell_run{std::string(c.args) + " '" + path + "'",
                                       "", "", "", limit}},
          std::pair{"standard input",
                    Shell_run{c.args, "", "< '" + path + "'", "", limit}},
          std::pair{"pipe", Shell_run{c.args, "", "0<&0", "",
                                      limit + "cat '" + path + "' | "}}}) {
      SCOPED_TRACE(std::string(c.file) + ", " + how);
      const Program_output r = run_program(run);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, c.out);
    }
  }
#endif
}

TEST(Stress, AClosedPipeEndsTheProgramQuietly) {
  // Far more output than a pipe holds, to a reader that leaves after one
  // byte: the program is ended by SIGPIPE, as filters are, and says nothing.
  std::string input;
  for (int i = 0; i < 200000; ++i) input += numbered('p', i) + " 1 2 3\n";
  const auto status_file =
      std::filesystem::temp_directory_path() /
      ("failing-students-pipe-" + std::to_string(::getpid()));
  const Program_output r = run_program(Shell_run{
      "", input, "",
      "; echo $? > '" + status_file.string() + "'; } | head -c 1 > /dev/null",
      "{ "});
  EXPECT_EQ(slurp(status_file), "141\n");
  EXPECT_EQ(r.err, "");
  std::filesystem::remove(status_file);
}

TEST(Stress, DamagedAndHostileWorkbooksAreOneErrorInBoundedMemory) {
  // The files are written by a script, as some are megabytes inflated; the
  // runs' own scratch folder is emptied at each run.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("failing-students-hostile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(std::system(("/usr/bin/python3 '" FAILING_STUDENTS_SOURCE_DIR
                         "/tests/data/hostile_workbooks.py' '" +
                         dir.string() + "'")
                            .c_str()),
            0);
  const std::string cannot = ": the workbook cannot be read: ";
  const struct {
    const char* file;
    std::string out;
    std::string err;  // after "failing-students: FILE"
    int status;
  } cases[] = {
      {"good.xlsx", "Bob 52\n", "", 0},
      {"cut.xlsx", "",
       cannot + "the archive is damaged or cut short (Not a zip archive)", 1},
      {"plain.zip", "",
       ": the input is a ZIP archive, not a workbook or a class file", 1},
      {"letter.docx", "",
       ": the input is a Word document, not a workbook or a class file", 1},
      {"protected.xlsx", "",
       ": the input is an OLE2 file that is not an Excel 97-2003 workbook; a "
       "workbook protected by a password is stored so: save a copy without "
       "the password, or as .xlsx",
       1},
      {"duplicate.xlsx", "",
       cannot + "the archive holds two entries of one name", 1},
      {"bomb.xlsx", "",
       cannot + "the part 'xl/worksheets/sheet1.xml' inflates more than "
                "1,000-fold or past 4 GiB, as no workbook does",
       1},
      {"entities.xlsx", "",
       cannot + "the part 'xl/worksheets/sheet1.xml' holds a document type "
                "declaration, which no workbook holds",
       1},
      {"external.xlsx", "",
       cannot + "the part 'xl/worksheets/sheet1.xml' holds a document type "
                "declaration, which no workbook holds",
       1},
      {"long-cell.xlsx", "", cannot + "a cell holds more than 1 MB of text", 1},
      {"past-column.xlsx", "",
       cannot + "a cell in row 2 lies past the sheet's last column, XFD", 1},
      {"past-row.xlsx", "",
       cannot + "row 1048577 lies past the sheet's last row, 1048576", 1},
      {"huge-number.xlsx", "",
       cannot + "the number '1e999' in B2 is none, or too large for a double",
       1},
      {"strict.xlsx", "",
       cannot + "it is saved in Strict Open XML; save it as an Excel "
                "Workbook (.xlsx) instead",
       1},
      // Two million shared strings are kept; 16,384 repeated columns and
      // two billion repeated empty rows cost nothing.
      {"many-strings.xlsx", "Bob 52\n", "", 0},
      {"repeated.ods", "Bob 52\n", "", 0},
      // Damage that would move a grade to another student or cell.
      {"index-negative.xlsx", "",
       cannot + "the cell A2 in 'xl/worksheets/sheet1.xml' names a shared "
                "string by '-1', which is no index",
       1},
      {"index-letters.xlsx", "",
       cannot + "the cell A2 in 'xl/worksheets/sheet1.xml' names a shared "
                "string by '1abc', which is no index",
       1},
      {"index-space.xlsx", "",
       cannot + "the cell A2 in 'xl/worksheets/sheet1.xml' names a shared "
                "string by ' 1', which is no index",
       1},
      {"two-values.xlsx", "",
       cannot + "the cell B2 in 'xl/worksheets/sheet1.xml' holds two values",
       1},
      {"cell-twice.xlsx", "",
       cannot + "the cell C2 in 'xl/worksheets/sheet1.xml' comes after D2 in "
                "its row",
       1},
      {"row-twice.xlsx", "",
       cannot + "row 2 in 'xl/worksheets/sheet1.xml' comes after row 2", 1},
      {"style-past.xlsx", "",
       cannot + "the cell B2 in 'xl/worksheets/sheet1.xml' has the style '7', "
                "which the workbook does not hold",
       1},
      {"style-negative.xlsx", "",
       cannot + "the cell B2 in 'xl/worksheets/sheet1.xml' has the style "
                "'-1', which the workbook does not hold",
       1},
      {"sheet-is-workbook.xlsx", "",
       cannot + "the part 'xl/workbook.xml' that holds the sheet is no "
                "worksheet",
       1},
      {"names-in-two-cases.xlsx", "",
       cannot + "the archive holds two entries whose names differ only in "
                "case ('XL/worksheets/sheet1.xml')",
       1},
      // 400,000 number formats and as many styles, each looked up.
      {"many-styles.xlsx", "Bob 52\n", "", 0},
      // Small files that stand for far more than any class.
      {"amplified-strings.xlsx", "",
       cannot + "a row of the sheet 'Grades' holds more than 16 MiB of text, "
                "as no class's row does",
       1},
      {"repeated-text.ods", "",
       cannot + "a row of the sheet 'Grades' holds more than 16 MiB of text, "
                "as no class's row does",
       1},
      // Each row within the bound, though two together would pass it.
      {"long-rows.ods", "Ann 40\nBob 40\n",
       ":1: note: columns not used: 'Note 1', 'Note 2', 'Note 3', 'Note 4', "
       "'Note 5', 'Note 6', 'Note 7', 'Note 8', 'Note 9'",
       0},
      {"repeats-multiplied.ods", "",
       cannot + "the sheet 'Grades' gives more than 100,000,000 cells, as no "
                "class's sheet does",
       1},
      {"rows-wrapped.ods", "",
       cannot + "row 1048577 lies past the sheet's last row, 1048576", 1},
      {"no-sheet.xlsx", "", cannot + "it holds no sheet", 1},
      // A name from the file is cut, the reason is not.
      {"long-part-name.xlsx", "",
       cannot + "the part 'xl/worksheets/" + std::string(86, 's') +
           "... (168 bytes)' is not well-formed XML (mismatched tag at line "
           "1)",
       1},
      {"long-attribute.xlsx", "",
       cannot + "the part 'xl/worksheets/sheet1.xml' holds a tag longer than "
                "1 MiB, as no workbook does",
       1},
      {"one-part-for-all.xlsx", "",
       cannot + "the archive's parts inflate past 1 GiB, as no class's "
                "workbook does",
       1},
      {"far-dates.xls", "",
       cannot + "the .xls reader stopped after 5 seconds, longer than any "
                "workbook takes",
       1},
  };
  // The time is a guard against a run that never ends, far above what each
  // run takes (the .xls reader's 5 seconds of CPU time among them) on a
  // busy machine; the figures are in the notes on performance.
#ifdef FAILING_STUDENTS_SANITIZED
  const std::string limit = "timeout 120 ";
#else
  const std::string limit = "ulimit -v 200000; timeout 60 ";
#endif
  // Each file is one error or its report, in bounded memory.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    expect_result(
        run_program(Shell_run{c.file, "", "", "",
                              "cd '" + dir.string() + "' && " + limit}),
        c.out,
        c.err.empty()
            ? ""
            : "failing-students: " + std::string(c.file) + c.err + "\n",
        c.status);
  }
  // The rows before the damage are read, and what they say comes first.
  expect_result(
      run_program(Shell_run{"--check row-twice.xlsx", "", "", "",
                            "cd '" + dir.string() + "' && " + limit}),
      "",
      "failing-students: row-twice.xlsx:1: note: read as the header\n"
      "failing-students: row-twice.xlsx" +
          cannot +
          "row 2 in 'xl/worksheets/sheet1.xml' comes after row 2\n"
          "failing-students: checked 0 records: 1 error, 0 warnings, 1 note\n",
      1);
  // An .xls on standard input is copied to a file that loses its name
  // before the copy is written: Ctrl-C while the library reads it leaves no
  // copy of the class behind.
  const auto tmp = dir / "tmp";
  std::filesystem::create_directories(tmp);
  const Program_output interrupted =
      run_program(Shell_run{"", "", "< far-dates.xls", "",
                            "cd '" + dir.string() + "' && TMPDIR='" +
                                tmp.string() + "' timeout -s INT 1 "});
  EXPECT_EQ(interrupted.status, 124);
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
  std::filesystem::remove_all(dir);
}

// text with every from replaced by to.
std::string replaced(std::string text, const std::string& from,
                     const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// text without the cells a workbook names: " (C7)" and the like.
std::string without_cells(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i + 2;
    const auto letter = [&](std::size_t k) {
      return k < text.size() && text[k] >= 'A' && text[k] <= 'Z';
    };
    const auto digit = [&](std::size_t k) {
      return k < text.size() && text[k] >= '0' && text[k] <= '9';
    };
    if (text.compare(i, 2, " (") == 0 && letter(j)) {
      while (letter(j)) ++j;
      const std::size_t digits = j;
      while (digit(j)) ++j;
      if (j > digits && j < text.size() && text[j] == ')') {
        i = j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// What a run says, with the file's name taken out, and what only one form
// says: the separator of an export's header, the cells a workbook names.
std::string without_places(const std::string& text, const std::string& file) {
  return without_cells(
      replaced(replaced(text, file, "FILE"), "; cells separated by ','", ""));
}

TEST(Stress, AWorkbookAndItsExportGiveOneReportAndOneDiagnosis) {
  // Random classes written as CSV, by openpyxl and by odfpy, cell for cell
  // the same.
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("failing-students-differential-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  constexpr int classes = 40;
  ASSERT_EQ(std::system(("/usr/bin/python3 '" FAILING_STUDENTS_SOURCE_DIR
                         "/tests/data/differential_workbooks.py' '" +
                         dir.string() + "' 7 " + std::to_string(classes))
                            .c_str()),
            0);
  const auto run_on = [&](const std::string& args, const std::string& file) {
    Program_output r = run_program(Shell_run{args + " " + file, "", "", "",
                                             "cd '" + dir.string() + "' && "});
    r.err = without_places(r.err, file);
    return r;
  };
  for (int n = 0; n < classes; ++n) {
    const std::string base = "class-" + std::to_string(n);
    for (const char* mode : {"", "--check"}) {
      const Program_output csv =
          run_on(std::string("--csv ") + mode, base + ".csv");
      for (const std::string& workbook : {base + ".xlsx", base + ".ods"}) {
        SCOPED_TRACE(workbook + " " + mode);
        const Program_output r = run_on(mode, workbook);
        EXPECT_EQ(r.out, csv.out);
        EXPECT_EQ(r.err, csv.err);
        EXPECT_EQ(r.status, csv.status);
      }
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Stress, ACheckOfAnExportWithEmptyCellsRunsInTheSameMemoryAtAnySize) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit";
#else
  // Every other student has no grade in 'HW 2', and every grade is a
  // fraction, which only the end tells: each note is said at its row (the
  // first hundred written, the rest counted), no student is held, and a
  // name is kept in 12 bytes, so that a million rows fit in the libraries'
  // 14 MB and 32 MB besides, as a tenth of them do.
  for (const int rows : {100000, 1000000}) {
    SCOPED_TRACE(rows);
    std::string input = "Name,Midterm,Final,HW 1,HW 2,HW 3\n";
    std::string err;
    for (int i = 0; i < rows; ++i) {
      // The last row has the first one's name, blocks of names apart.
      const std::string name = numbered('s', i == rows - 1 ? 0 : i);
      input += name + ",0.7,0.7,0.7," + (i % 2 == 0 ? "0.7" : "") + ",0.7\n";
      if (i % 2 == 1 && i < 200)
        err += expected::at_line(static_cast<std::uintmax_t>(i) + 2,
                                 expected::missing_grades(name, "'HW 2'"));
    }
    err = expected::at_line(1, expected::header_row("','")) + err +
          expected::diagnostic(expected::grades_as_fractions) +
          expected::at_line(static_cast<std::uintmax_t>(rows) + 1,
                            expected::repeated_name(2)) +
          expected::diagnostic("note: " + std::to_string(rows / 2 - 100) +
                               " more like the one at line 201 were not "
                               "written") +
          expected::checked(std::to_string(rows) +
                            " records: 0 errors, 2 warnings, " +
                            std::to_string(rows / 2 + 1) + " notes");
    const Program_output r = run_program(
        Shell_run{"--csv --check", input, "", "", "ulimit -v 46000; "});
    // Compared whole but shown by its end: a diff of 50 MB helps no one.
    EXPECT_TRUE(r.err == err)
        << "standard error ends: "
        << r.err.substr(r.err.size() -
                        std::min<std::size_t>(r.err.size(), 400));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
  }
#endif
}

TEST(Stress, EachFileIsClosedOnceReadAndNoDescriptorLeftIsSaid) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers open files of their own";
#else
  // Standard input, output and error leave one descriptor: three files are
  // read only if each is closed before the next is opened. The workbook
  // library opens its file again, and is refused.
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("failing-students-descriptors-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a.txt") << "Ann 50 50 50\n";
  std::ofstream(dir / "b.txt") << "Bob 40 40 40\n";
  std::ofstream(dir / "c.txt") << "Cy 30 30 30\n";
  std::filesystem::copy_file(
      FAILING_STUDENTS_SOURCE_DIR "/examples/grades.xlsx", dir / "g.xlsx");
  std::filesystem::copy_file(
      FAILING_STUDENTS_SOURCE_DIR "/tests/data/class.xls", dir / "c.xls");
  // Every descriptor past the three is closed (a test runner may leave
  // some open), then the limit set, after the shell's redirections.
  const std::string limit =
      "cd '" + dir.string() +
      "' && exec python3 -c 'import os, resource, sys; os.closerange(3, "
      "65536); resource.setrlimit(resource.RLIMIT_NOFILE, (4, "
      "resource.getrlimit(resource.RLIMIT_NOFILE)[1])); os.execv(sys.argv[1], "
      "sys.argv[1:])' ";
  expect_result(run_program(Shell_run{"a.txt b.txt c.txt", "", "", "", limit}),
                "Ann 50\nBob 40\nCy 30\n", "", 0);
  for (const char* workbook : {"g.xlsx", "c.xls"}) {
    SCOPED_TRACE(workbook);
    expect_result(run_program(Shell_run{workbook, "", "", "", limit}), "",
                  expected::file_error(workbook, "Too many open files") +
                      expected::no_report("1 file could not be read"),
                  1);
  }
  std::filesystem::remove_all(dir);
#endif
}

#ifndef FAILING_STUDENTS_SANITIZED
// Runs the program with the failure library preloaded and the settings
// given (NAME=VALUE words), and tells whether a failure was made.
struct Failing_run {
  Program_output output;
  bool failed = false;
};

Failing_run run_failing(const std::string& settings, const std::string& input,
                        const std::string& args = "") {
  const auto marker = std::filesystem::temp_directory_path() /
                      ("failing-students-failed-" + std::to_string(::getpid()));
  std::filesystem::remove(marker);
  Failing_run r;
  r.output = run_program(Shell_run{
      args, input, "", "",
      "LD_PRELOAD='" FAILING_STUDENTS_SHIM "' FAILING_STUDENTS_FAILED='" +
          marker.string() + "' " + settings + " "});
  r.failed = std::filesystem::exists(marker);
  std::filesystem::remove(marker);
  return r;
}
#endif

// An input of the allocation sweep: what is read, how, and the report it
// gives where no allocation fails.
struct Sweep_case {
  const char* label;
  std::string args;
  std::string input;
  std::string report;
};

void PrintTo(const Sweep_case& c, std::ostream* os) { *os << c.label; }

// Grades below 0 and 65 homework grades (past the median's room on the
// stack) take the exact decimals' allocations; a grade of exactly 60 is
// decided by GMP. Ann: 0.2 * -1 = -0.2; Bob: 0.2 * -2 + 0.4 * -1 + 0.4 *
// -1 = -1.2.
std::string exact_decimals_class() {
  std::string input = "Ann -1 0";
  for (int i = 0; i < 65; ++i) input += " 0";
  input += "\nBob -2 -1";
  for (int i = 0; i < 65; ++i) input += " -1";
  input += "\nSixty 60 60 60\nCy 50 50 50\n";
  return input;
}

const std::string example = FAILING_STUDENTS_SOURCE_DIR "/examples/";
const std::string example_report = "Bob Stone 50.1\nEve Moss 52\n";
// Zoë: 0.2 * 40 + 0.4 * 50 + 0.4 * 60 = 52.
const std::string zoe_csv =
    "Name,Midterm,Final,HW 1\nZo\xc3\xab,40,50,60\n"
    "Ann,90,90,90\n";

const Sweep_case sweep_cases[] = {
    {"class_file", "", exact_decimals_class(), "Ann -0.2\nBob -1.2\nCy 50\n"},
    {"check_of_a_class_file", "--check", exact_decimals_class(), ""},
    {"export", "--csv '" + example + "grades-comma.csv'", "", example_report},
    {"xlsx_file", "'" + example + "grades.xlsx'", "", example_report},
    {"xlsx_on_standard_input", "", slurp(example + "grades.xlsx"),
     example_report},
    {"check_of_an_xlsx", "--check '" + example + "grades.xlsx'", "", ""},
    {"ods_file", "'" + example + "grades.ods'", "", example_report},
    {"ods_on_standard_input", "", slurp(example + "grades.ods"),
     example_report},
    {"xls_file", "'" FAILING_STUDENTS_SOURCE_DIR "/tests/data/grades.xls'", "",
     example_report},
    {"xls_on_standard_input", "",
     slurp(FAILING_STUDENTS_SOURCE_DIR "/tests/data/grades.xls"),
     example_report},
    {"windows_1252_export", "--csv", replaced(zoe_csv, "Zo\xc3\xab", "Zo\xeb"),
     "Zo\xc3\xab 52\n"},
    {"utf16_export", "--csv",
     "\xff\xfe"s +
         [] {
           std::string wide;
           for (const char c : replaced(zoe_csv, "Zo\xc3\xab", "Zo\xeb")) {
             wide += c;
             wide += '\0';
           }
           return wide;
         }(),
     "Zo\xc3\xab 52\n"},
};

class AllocationSweep : public ::testing::TestWithParam<Sweep_case> {};

#ifndef FAILING_STUDENTS_SANITIZED
// The last line of text, with its line end.
std::string last_line(const std::string& text) {
  const auto end = text.size() > 1 ? text.rfind('\n', text.size() - 2) : 0;
  return end == std::string::npos ? text : text.substr(end + 1);
}
#endif

TEST_P(AllocationSweep, EveryRunGivesTheWholeReportOrOutOfMemory) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the sanitizers bring their own allocator";
#else
  const Sweep_case& c = GetParam();
  // The run where nothing fails: its report is the one written above, and
  // its diagnostics are what a failing run may say before memory runs out.
  const Program_output whole = run_program(c.args, c.input);
  ASSERT_EQ(whole.out, c.report);
  ASSERT_EQ(whole.status, 0);
  // Each allocation in turn fails once, or fails with every one after it,
  // until the run makes fewer allocations than the one to fail. Every run
  // gives the whole report, or none and "out of memory" as its last word
  // (or, for an .xls, that the process that reads it stopped), after no
  // diagnostic that the whole run does not give first.
  for (const bool after : {false, true}) {
    SCOPED_TRACE(after ? "every allocation after it fails too"
                       : "one allocation fails");
    int out_of_memory = 0;
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100000) << "the run never ends its allocations";
      const Failing_run r = run_failing(
          "FAILING_STUDENTS_FAIL_ALLOCATION=" + std::to_string(n) +
              " FAILING_STUDENTS_FAIL_ALLOCATIONS_ON=" + (after ? "1" : "0"),
          c.input, c.args);
      if (!r.failed) {
        expect_result(r.output, whole.out, whole.err, 0);
        break;
      }
      SCOPED_TRACE(n);
      const Program_output& o = r.output;
      if (o.status == 0) {
        expect_result(o, whole.out, whole.err, 0);
      } else {
        // The library that reads an .xls is in a process of its own, which
        // a failure inside it may stop.
        const std::string last = last_line(o.err);
        const bool xls = c.label == std::string_view("xls_file") ||
                         c.label == std::string_view("xls_on_standard_input");
        const bool stopped =
            xls && last.find(
                       ": the workbook cannot be read: the .xls reader "
                       "stopped (signal ") != std::string::npos;
        if (last == expected::out_of_memory) ++out_of_memory;
        EXPECT_TRUE(last == expected::out_of_memory || stopped) << o.err;
        EXPECT_EQ(whole.err.substr(0, o.err.size() - last.size()),
                  o.err.substr(0, o.err.size() - last.size()));
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.status, 1);
      }
      if (::testing::Test::HasFailure()) break;
    }
    if (after) {
      EXPECT_GT(out_of_memory, 0);
    }
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Stress, AllocationSweep,
                         ::testing::ValuesIn(sweep_cases),
                         [](const auto& test) {
                           return std::string(test.param.label);
                         });

TEST(Stress, ATerminateWithoutAnExceptionIsAnInternalError) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the failure library is not built with the sanitizers";
#else
  // Not out of memory: nothing says that memory ran out.
  const Failing_run r =
      run_failing("FAILING_STUDENTS_TERMINATE_AT_READ=1", "Ann 50 50 50\n");
  expect_result(r.output, "", "failing-students: internal error\n", 1);
#endif
}

TEST(Stress, AReadOfStandardInputThatFailsIsSaidWithItsReason) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the failure library is not built with the sanitizers";
#else
  const std::string utf16 =
      "\xff\xfeN\0a\0m\0e\0,\0M\0,\0F\0,\0H\0\n\0A\0n\0n\0,\0"
      "1\0,\0001\0,\0001\0\n\0"s;
  const std::string io = expected::read_error("Input/output error");
  const struct {
    const char* label;
    std::string settings;
    std::string args;
    std::string input;
    std::string out;
    std::string err;
  } cases[] = {
      // A read that fails once and then works is still a failure.
      {"the first read, once", "FAILING_STUDENTS_FAIL_READ=1", "",
       "Ann 50 50 50\n", "", io},
      {"two reads in a row", "FAILING_STUDENTS_FAIL_READ=1,2", "",
       "Ann 50 50 50\n", "", io},
      // Not "not valid UTF-16": what was read is no verdict.
      {"the read after a UTF-16 mark",
       "FAILING_STUDENTS_READ_SIZE=2 FAILING_STUDENTS_FAIL_READ=2", "--csv",
       utf16, "", io},
      {"inside a record, in reads of 3 bytes",
       "FAILING_STUDENTS_READ_SIZE=3 FAILING_STUDENTS_FAIL_READ=3", "",
       "Ann 50 50 50\n", "", io},
      // Standard input cut short reports the rows before the cut.
      {"after an export's last row", "FAILING_STUDENTS_FAIL_READ=2", "--csv",
       "Name,M,F,H\nAnn,1,1,1\n", "Ann 1\n",
       expected::at_line(1, expected::columns_read(
                                "midterm 'M' (column 2, by its place), final "
                                "'F' (column 3, by its place), homework 'H' "
                                "(column 4, by its place)")) +
           io},
      {"inside a workbook",
       "FAILING_STUDENTS_READ_SIZE=1000 FAILING_STUDENTS_FAIL_READ=3", "",
       slurp(FAILING_STUDENTS_SOURCE_DIR "/examples/grades.xlsx"), "", io},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Failing_run r = run_failing(c.settings, c.input, c.args);
    EXPECT_TRUE(r.failed);
    expect_result(r.output, c.out, c.err, 1);
  }
#endif
}

TEST(Stress, AFileWrittenToWhileItIsReadIsAnError) {
  // A writer appends a line every millisecond from before the run begins to
  // after it ends, so the file grows between its opening and its end.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("failing-students-changing-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string input;
  for (int i = 0; i < 100000; ++i) input += numbered('s', i) + " 70 70 70\n";
  std::ofstream(dir / "class.txt") << input;
  // Named, or given as standard input, which is checked as a named file.
  const struct {
    const char* args;
    const char* stdin_redirect;
    const char* place;
  } cases[] = {{"class.txt", "", "class.txt: "}, {"", "< class.txt", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Program_output r = run_program(Shell_run{
        c.args, "", c.stdin_redirect,
        "> report.txt; status=$?; kill $writer; exit $status",
        "cd '" + dir.string() +
            "' && { while :; do echo 'Zed 1 1 1' >> class.txt; sleep 0.001; "
            "done & } && writer=$! && sleep 0.05 && "});
    EXPECT_EQ(slurp(dir / "report.txt"), "");
    EXPECT_EQ(r.err, "failing-students: " + std::string(c.place) +
                         "the file changed while it was read\n"
                         "failing-students: no report was written, as 1 file "
                         "could not be read\n");
    EXPECT_EQ(r.status, 1);
  }
  std::filesystem::remove_all(dir);
}

TEST(Stress, AReadThatMeetsAnEndNotTheFilesIsAChange) {
#ifdef FAILING_STUDENTS_SANITIZED
  GTEST_SKIP() << "the failure library is not built with the sanitizers";
#else
  // A writer that truncates the file and writes it again to its old size
  // within one tick of the change time leaves its size and time as they
  // were; a read in between found the end early. The failure library makes
  // a read find it, at the start or after the first record, of the file
  // named (opened as descriptor 0, standard input being closed) or given
  // as standard input.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("failing-students-cut-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "class.txt") << "Ann 50 50 50\nBob 10 10 10\n";
  const struct {
    const char* label;
    const char* args;
    const char* stdin_redirect;
    const char* settings;
    const char* place;
    const char* before;  // what the program says of what it did read
  } cases[] = {
      {"named, at the start", "class.txt", "0<&-",
       "FAILING_STUDENTS_END_AT_READ=1",
       "class.txt: ", "warning: the input holds no student records"},
      {"named, half-way", "class.txt", "0<&-",
       "FAILING_STUDENTS_READ_SIZE=13 FAILING_STUDENTS_END_AT_READ=2",
       "class.txt: ", nullptr},
      {"standard input, at the start", "", "< class.txt",
       "FAILING_STUDENTS_END_AT_READ=1", "",
       "warning: the input holds no student records"},
      {"standard input, half-way", "", "< class.txt",
       "FAILING_STUDENTS_READ_SIZE=13 FAILING_STUDENTS_END_AT_READ=2", "",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Program_output r = run_program(
        Shell_run{c.args, "", c.stdin_redirect, "",
                  "cd '" + dir.string() + "' && LD_PRELOAD='" +
                      FAILING_STUDENTS_SHIM "' " + c.settings + " "});
    const std::string said =
        c.before ? "failing-students: " + std::string(c.place) + c.before + "\n"
                 : "";
    expect_result(r, "",
                  said + "failing-students: " + std::string(c.place) +
                      "the file changed while it was read\n"
                      "failing-students: no report was written, as 1 file "
                      "could not be read\n",
                  1);
  }
  // Read whole in the same small reads, the class is what it was.
  const Program_output whole = run_program(
      Shell_run{"class.txt", "", "0<&-", "",
                "cd '" + dir.string() + "' && LD_PRELOAD='" +
                    FAILING_STUDENTS_SHIM "' FAILING_STUDENTS_READ_SIZE=13 "});
  expect_result(whole, "Ann 50\nBob 10\n", "", 0);
  std::filesystem::remove_all(dir);
#endif
}

}  // namespace
