#include "csv_class.h"

#include <gtest/gtest.h>

#include <istream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "expected_texts.h"
#include "record_testing.h"
#include "scripted_source.h"

namespace {

using expected::at_line;

// An export, the students it holds and the diagnostics it must give.
struct Export_case {
  const char* label;
  std::string input;
  std::list<Student_info> students;
  std::string err = "";
};

std::string diagnostics_of(const Class_reading& reading) {
  std::ostringstream err;
  write_reading_diagnostics(err, reading);
  return err.str();
}

// Checks each case read as one block, and short ones in every cut into two
// and three reads.
void expect_exports(const std::vector<Export_case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::istringstream in(c.input);
    const Class_reading reading = read_csv_class(in);
    EXPECT_EQ(reading.students, c.students);
    EXPECT_EQ(diagnostics_of(reading), c.err);
    if (c.input.size() > 40) continue;
    for (const auto& pieces : cuts_of(c.input)) {
      Scripted_source source(pieces);
      std::istream cut(&source);
      const Class_reading in_pieces = read_csv_class(cut);
      ASSERT_EQ(in_pieces.students, c.students)
          << ::testing::PrintToString(pieces);
      ASSERT_EQ(diagnostics_of(in_pieces), c.err)
          << ::testing::PrintToString(pieces);
    }
  }
}

std::string unusable(int rows) {
  return expected::diagnostic(
      "no report was written, as " + std::to_string(rows) +
      (rows == 1 ? " row" : " rows") + " could not be used");
}

TEST(CsvClass, ReadsQuotedCellsAsRfc4180Has) {
  expect_exports({
      {"a separator, a line end and a doubled quote in quotes",
       "\"O'Neil, Mary\",40,40,40\n\"Ann \"\"Red\"\" Lee\",\"1\",2,\"3\"\n"
       "\"Line\nBreak\",5,5,5\nZed,6,6,6\n",
       {{"O'Neil, Mary", 40, 40, {40}},
        {"Ann \"Red\" Lee", 1, 2, {3}},
        {"Line\nBreak", 5, 5, {5}},
        {"Zed", 6, 6, {6}}}},
      {"a quote inside a cell that does not begin with one",
       "Ann,1,1,1\nB\"ob,2,2,2\nCy,3,3,3\n",
       {{"Ann", 1, 1, {1}}, {"Cy", 3, 3, {3}}},
       at_line(2,
               "the quotes in column 1 are not as CSV writes them: a "
               "quote inside a cell that does not begin with one, or "
               "text after a closing quote") +
           unusable(1)},
      {"text after a closing quote",
       "\"Ann\"x,1,1,1\nCy,3,3,3\n",
       {{"Cy", 3, 3, {3}}},
       at_line(1,
               "Ann: the quotes in column 1 are not as CSV writes them: "
               "a quote inside a cell that does not begin with one, or "
               "text after a closing quote") +
           unusable(1)},
      {"a quoted cell the input ends inside",
       "Ann,1,1,1\nBob,2,\"2,2\n",
       {{"Ann", 1, 1, {1}}},
       at_line(2,
               "Bob: the quoted cell in column 3 is not closed before the "
               "end of the input") +
           unusable(1)},
  });
}

TEST(CsvClass, FindsTheSeparatorFromTheFirstRow) {
  expect_exports({
      {"a tab", "Ann;x\t1\t1\t1\n", {{"Ann;x", 1, 1, {1}}}},
      {"a tab in quotes is no separator",
       "\"A\tB\";1;1;1\n",
       {{"A\tB", 1, 1, {1}}}},
      {"a semicolon", "Ann,Lee;1;2;3\n", {{"Ann,Lee", 1, 2, {3}}}},
      {"a comma", "Ann,1,2,3\n", {{"Ann", 1, 2, {3}}}},
      {"named by a first line",
       "sep=|\r\nAnn|1|2|3\r\nBob|x|1|1\r\n",
       {{"Ann", 1, 2, {3}}},
       at_line(3, "Bob: 'x' in column 2 is not a number") + unusable(1)},
  });
}

TEST(CsvClass, EndsRowsAtCrLfLfOrCr) {
  expect_exports({
      {"every kind",
       "Ann,1,1,1\r\nBob,2,2,2\nCy,3,3,3\rDi,x,4,4\n",
       {{"Ann", 1, 1, {1}}, {"Bob", 2, 2, {2}}, {"Cy", 3, 3, {3}}},
       at_line(4, "Di: 'x' in column 2 is not a number") + unusable(1)},
      {"no line end at the end", "Ann,1,1,1", {{"Ann", 1, 1, {1}}}},
      {"rows with every cell empty are skipped, and counted as lines",
       ",,,\r\n\r\n , \r\nAnn,1,1,x\n",
       {},
       at_line(4, "Ann: 'x' in column 4 is not a number") + unusable(1)},
  });
}

TEST(CsvClass, TakesAFirstRowWithTextForGradesAsTheHeader) {
  expect_exports({
      {"named columns",
       "Name,Midterm,Final,HW 1\nAnn,,1,abs\n",
       {},
       at_line(2, "Ann: the midterm grade (column 'Midterm') is empty") +
           at_line(2, "Ann: 'abs' in column 'HW 1' is not a number") +
           unusable(1)},
      {"text in the third cell alone",
       "Name,1,Final\nAnn,1,2,3\n",
       {{"Ann", 1, 2, {3}}}},
      {"an empty cell makes no header: the row is a student",
       "Name,,1,2\nAnn,1,2,3\n",
       {{"Ann", 1, 2, {3}}},
       at_line(1, "Name: the midterm grade (column 2) is empty") + unusable(1)},
      {"no header",
       "Ann,1,2,3\n,4,5,6\n",
       {{"Ann", 1, 2, {3}}},
       at_line(2, "the name (column 1) is empty") + unusable(1)},
  });
}

TEST(CsvClass, ReadsADecimalCommaWhereTheSeparatorIsNotAComma) {
  expect_exports({
      {"with semicolons", "Ann;8,5;1;1,25\n", {{"Ann", 8.5, 1, {1.25}}}},
      {"with tabs", "Ann\t8,5\t1\t1\n", {{"Ann", 8.5, 1, {1}}}},
      {"not with commas",
       "Name,M,F,H\nAnn,\"8,5\",1,1\n",
       {},
       at_line(2, "Ann: '8,5' in column 'M' is not a number") + unusable(1)},
      {"a grade must read whole",
       "Ann;1;1;85%;1,2,3\n",
       {},
       at_line(1, "Ann: '85%' in column 4 is not a number") +
           at_line(1, "Ann: '1,2,3' in column 5 is not a number") +
           unusable(1)},
      {"blanks around a cell",
       "  Ann Lee ; 1 ;  2 ; 3 \n",
       {{"Ann Lee", 1, 2, {3}}}},
  });
}

TEST(CsvClass, LeavesEmptyHomeworkCellsOutOfTheMedian) {
  expect_exports({
      {"a warning where others have a grade",
       "Name;M;F;HW 1;HW 2;HW 3\nAnn;1;1;;2;\nBob;1;1;1;1;\nCy;1;1;;;\n",
       {{"Ann", 1, 1, {2}}, {"Bob", 1, 1, {1, 1}}},
       at_line(2,
               "warning: Ann has no grade in 'HW 1', which other students "
               "have; the median leaves them out") +
           at_line(4, expected::no_homework("Cy")) + unusable(1)},
      {"columns by number without a header",
       "Ann,1,1,,,3\nBob,1,1,1,1,1\n",
       {{"Ann", 1, 1, {3}}, {"Bob", 1, 1, {1, 1, 1}}},
       at_line(1,
               "warning: Ann has no grade in column 4, column 5, which other "
               "students have; the median leaves them out")},
      {"a name, midterm or final cell left out",
       "Ann\nBob,1\n",
       {},
       at_line(1, "Ann: the midterm grade (column 2) is empty") +
           at_line(1, "Ann: the final grade (column 3) is empty") +
           at_line(2, "Bob: the final grade (column 3) is empty") +
           unusable(2)},
  });
}

TEST(CsvClass, ReadsUtf8AndUtf16) {
  const std::string text = "Name\tM\tF\tHW\nZo\xc3\xab\t1\t2\t3\n";
  std::string little = "\xFF\xFE";
  std::string big = "\xFE\xFF";
  for (const char c : std::string("Name\tM\tF\tHW\nZo")) {
    little += c;
    little += '\0';
    big += '\0';
    big += c;
  }
  // U+00EB, then the rest.
  little += std::string("\xEB\0", 2);
  big += std::string("\0\xEB", 2);
  for (const char c : std::string("\t1\t2\t3\n")) {
    little += c;
    little += '\0';
    big += '\0';
    big += c;
  }
  const std::list<Student_info> zoe{{"Zo\xc3\xab", 1, 2, {3}}};
  expect_exports({
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text, zoe},
      {"UTF-16, little-endian", little, zoe},
      {"UTF-16, big-endian", big, zoe},
  });
}

}  // namespace
