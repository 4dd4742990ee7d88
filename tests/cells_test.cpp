#include "table/cells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "table/table_row.h"

using namespace failing_students;

namespace {

// One cell in a row of one, as an export or a sheet gives it.
Table_row row_of(std::string text, bool quoted,
                 std::optional<double> number = std::nullopt) {
  Table_row row;
  row.cells.push_back(Cell{std::move(text), 0, quoted, number});
  row.size = 1;
  return row;
}

TEST(Cells, ReadAGradeFromAnExportsTextOrASheetsNumber) {
  const struct {
    const char* label;
    Table_row row;
    char separator;
    std::optional<double> grade;
  } cases[] = {
      {"a number", row_of("69.2", false), ',', 69.2},
      {"a percentage", row_of("85 %", false), ',', 85},
      {"a decimal comma where ';' separates", row_of("1,5", false), ';', 1.5},
      {"a decimal comma in quotes", row_of("1,5", true), ',', 1.5},
      {"a comma where ',' separates", row_of("1,5", false), ',', std::nullopt},
      {"a word", row_of("abs", false), ';', std::nullopt},
      // A sheet's number reaches the table as the number it is: its text,
      // made from it, is never parsed again.
      {"a sheet's number", row_of("ten", false, 10), ';', 10},
      {"a sheet's percentage", row_of("85%", false, 85), ';', 85},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string with_point;
    EXPECT_EQ(
        grade_of(c.row, 0, grade_text(c.row.cell(0)), c.separator, with_point),
        c.grade);
  }
}

}  // namespace
