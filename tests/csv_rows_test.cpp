/*
 * Checks how CSV text is cut into rows, cells and line numbers, quotes included. Scripted pieces
 * of input pass through a Csv_decoder into Csv_rows, and rows_of copies each row read into a Row
 * that can be compared and printed. expect_rows compares these with a table, first for the input
 * as one block and then for its cuts, so a row must not depend on where a read happens to end.
 */
#include "csv/csv_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "csv/csv_decoder.h"
#include "scripted_source.h"

using namespace failing_students;

namespace {

// A row as the tables below write it: its line, its cells, and the column
// whose quotes are wrong.
struct Row {
  std::uintmax_t line;
  std::vector<std::string> cells;
  std::optional<std::size_t> bad_quotes = std::nullopt;
  bool unclosed = false;
  bool operator==(const Row&) const = default;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in Row's namespace for a
// failed comparison to print a row readably.
void PrintTo(const Row& r, std::ostream* os) {
  *os << "line " << r.line << ' ' << ::testing::PrintToString(r.cells);
  if (r.bad_quotes) *os << " bad quotes in " << *r.bad_quotes;
  if (r.unclosed) *os << " unclosed";
}

std::vector<Row> rows_of(std::vector<std::string> pieces, char separator,
                         Scripted_source::After after) {
  Scripted_source source(std::move(pieces), after);
  Csv_decoder decoder(&source);
  Csv_rows rows(decoder, "", separator, 1, 0);
  std::vector<Row> read;
  // One Table_row serves all the reads, so the cells are copied out as strings before the next
  // read refills it.
  Table_row row;
  while (rows.read(row)) {
    Row r{row.line, {}, row.bad_quotes, row.unclosed};
    for (std::size_t i = 0; i < row.size; ++i)
      r.cells.emplace_back(row.cell(i));
    read.push_back(r);
  }
  return read;
}

struct Rows_case {
  const char* label;
  std::string input;
  std::vector<Row> rows;
  Scripted_source::After after = Scripted_source::After::end;
};

// Checks each case read as one block, and in every cut into two and three
// reads.
void expect_rows(const std::vector<Rows_case>& cases, char separator = ',') {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(rows_of({c.input}, separator, c.after), c.rows);
    for (const auto& pieces : cuts_of(c.input))
      ASSERT_EQ(rows_of(pieces, separator, c.after), c.rows)
          << ::testing::PrintToString(pieces);
  }
}

TEST(CsvRows, CountLinesAsTheyEndInsideQuotesToo) {
  expect_rows({
      {"every line end",
       "a,1\r\nb,2\nc,3\rd,4",
       {{1, {"a", "1"}}, {2, {"b", "2"}}, {3, {"c", "3"}}, {4, {"d", "4"}}}},
      {"in quotes, each kept as written",
       "\"x\ny\",1\n\"p\r\nq\rr\",2\ns,3\n",
       {{1, {"x\ny", "1"}}, {3, {"p\r\nq\rr", "2"}}, {6, {"s", "3"}}}},
      {"blank rows are rows",
       "\n\r\n,\n",
       {{1, {""}}, {2, {""}}, {3, {"", ""}}}},
  });
}

TEST(CsvRows, ReadQuotesAsRfc4180HasThem) {
  expect_rows({
      {"a separator and a doubled quote in quotes",
       "\"O'Neil, Mary\",\"say \"\"hi\"\"\",\"\"\n",
       {{1, {"O'Neil, Mary", "say \"hi\"", ""}}}},
      {"a quote inside a cell that does not begin with one",
       "B\"ob,a\"\"b\n",
       {{1, {"B\"ob", "a\"\"b"}}}},
      {"text after a closing quote skips the row",
       "\"Ann\"x,1,2\nBo,3\n",
       {{1, {"Ann"}, 0}, {2, {"Bo", "3"}}}},
      {"a quoted cell the input ends inside",
       "Ann,\"1,2\n",
       {{1, {"Ann", "1,2\n"}, 1, true}}},
      {"a separator at the very end gives an empty last cell",
       "a,",
       {{1, {"a", ""}}}},
  });
}

TEST(CsvRows, CutAtTheSeparatorGiven) {
  expect_rows({{"a tab", "a;b\tc,d\n", {{1, {"a;b", "c,d"}}}}}, '\t');
  expect_rows({{"a semicolon", "a;b\tc,d\n", {{1, {"a", "b\tc,d"}}}}}, ';');
}

// With b,2 unended, the failed read may have lost the rest of it, so the row is dropped; a,1
// followed by CR is whole, even though an LF could still have come.
TEST(CsvRows, DropTheRowAFailedReadCutShort) {
  const auto fails = Scripted_source::After::read_error;
  expect_rows({
      {"rows ending at LF", "a,1\nb,2", {{1, {"a", "1"}}}, fails},
      {"rows ending at CR", "a,1\rb,2", {{1, {"a", "1"}}}, fails},
      {"a whole last row", "a,1\r", {{1, {"a", "1"}}}, fails},
      {"inside quotes", "a,1\n\"b\n", {{1, {"a", "1"}}}, fails},
  });
}

}  // namespace
