#include "workbook/workbook_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "diagnostics/reading_sink.h"
#include "reading_text.h"
#include "record_testing.h"
#include "table/table.h"

using namespace failing_students;

namespace {

// A sheet of a header and one student, read into a class: name, midterm,
// final and one homework grade, each number as the workbook stores it.
Class_reading read_sheet(double midterm, double final, double homework) {
  Class_reading reading;
  Table table(reading, '\0', {});
  Sheet_rows rows(table, reading);
  rows.begin_row(1);
  const char* header[] = {"Name", "Midterm", "Final", "HW 1"};
  for (std::size_t i = 0; i < 4; ++i) rows.text(i, header[i]);
  rows.end_row();
  rows.begin_row(2);
  rows.text(0, "Ivo");
  rows.number(1, midterm);
  rows.number(2, final);
  rows.number(3, homework);
  rows.end_row();
  table.end_rows();
  reading.records = table.finish();
  return reading;
}

// A spreadsheet shows and compares a number at 15 significant digits: a
// sum's rounding below a whole grade is that grade.
TEST(SheetRows, ReadANumberAsASpreadsheetShowsIt) {
  const struct {
    double stored;
    double read;
  } cases[] = {
      {57.99999999999999, 58},
      {60.00000000000001, 60},
      {59.999999999999, 59.999999999999},
      {0.1 + 0.2, 0.3},
      {69.2, 69.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const Class_reading reading = read_sheet(c.stored, 58, 58);
    ASSERT_EQ(reading.students.size(), 1U) << text_of(reading);
    EXPECT_EQ(reading.students.front().midterm, c.read);
  }
}

}  // namespace
