#ifndef FAILING_STUDENTS_TABLE_COLUMN_CONTENT_H
#define FAILING_STUDENTS_TABLE_COLUMN_CONTENT_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "table/table_row.h"

namespace failing_students {

// What the cells of a column hold in the rows gathered under the header:
// how many are filled, how many are names (a letter, and no number), and
// the first few, to show.
struct Column_content {
  std::size_t filled = 0;
  std::size_t names = 0;
  std::vector<std::string_view> first;

  // Whether most of its filled cells are names.
  bool holds_names() const { return filled > 0 && names * 2 > filled; }
};

// The content of column i in the rows after line (the header's).
Column_content content_of(const std::vector<Table_row>& rows,
                          std::uintmax_t line, std::size_t i);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_COLUMN_CONTENT_H
