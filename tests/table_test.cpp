#include "table/table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "diagnostics/reading_sink.h"
#include "table/table_row.h"

using namespace failing_students;

namespace {

Table_row row_of(std::uintmax_t line, std::vector<std::string> texts) {
  Table_row row;
  row.line = line;
  for (std::string& text : texts) {
    Cell& cell = row.cells.emplace_back();
    cell.text = std::move(text);
  }
  row.size = row.cells.size();
  return row;
}

TEST(Table, IsDecidedOnceItsWindowIsFullAndReadsOnAsRowsCome) {
  // A header and students: nothing is read until the window holds its
  // most rows, or its most bytes; from then on, each row as it comes.
  const struct {
    const char* label;
    std::size_t name_bytes;
    std::size_t rows_before;  // taken, the header among them, with no student
  } cases[] = {
      {"rows", 1, Table::window_rows - 1},
      // Names of 1 MiB: seven rows of them stay under the bytes, the
      // eighth passes them.
      {"bytes", std::size_t{1} << 20, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Class_reading sink;
    Table table(sink, ',', Table_options{});
    table.take(row_of(1, {"Name", "Midterm", "Final", "Homework"}));
    std::uintmax_t line = 2;
    for (; line <= c.rows_before; ++line)
      table.take(
          row_of(line, {std::string(c.name_bytes, 'a') + std::to_string(line),
                        "50", "50", "50"}));
    EXPECT_EQ(sink.students.size(), 0U);
    table.take(
        row_of(line, {std::string(c.name_bytes, 'b'), "50", "50", "50"}));
    EXPECT_EQ(sink.students.size(), c.rows_before);
    table.take(row_of(line + 1, {"c", "50", "50", "50"}));
    EXPECT_EQ(sink.students.size(), c.rows_before + 1);
  }
}

TEST(Table, ReadsTheRowsGatheredWhereTheInputFailsPartWay) {
  Class_reading sink;
  Table table(sink, ',', Table_options{});
  table.take(row_of(1, {"Name", "Midterm", "Final", "Homework"}));
  table.take(row_of(2, {"Ann", "50", "50", "50"}));
  EXPECT_TRUE(sink.students.empty());
  table.decide();
  ASSERT_EQ(sink.students.size(), 1U);
  EXPECT_EQ(sink.students.front().name, "Ann");
}

}  // namespace
