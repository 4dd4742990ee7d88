#ifndef FAILING_STUDENTS_CSV_DIALECT_H
#define FAILING_STUDENTS_CSV_DIALECT_H

#include <cstdint>
#include <optional>
#include <string>

#include "csv/csv_decoder.h"
#include "diagnostics/diagnostic.h"

namespace failing_students {

// How an export is written: its separator, and the bytes read to find it,
// from the first row on.
struct Csv_dialect {
  // None where no separator can be told; error says why.
  std::optional<char> separator;
  std::optional<Diagnostic> error;
  std::string start;
  std::uintmax_t line = 1;
  std::uintmax_t offset = 0;
};

// Reads as much of an export as its separator needs. A first line "sep=;"
// names it (a tab, ';', ',' or '|'). Otherwise it is the one of a tab, ';'
// and ',' that cuts the first 20 lines that are not blank (cells as the
// quotes allow) into the same number of cells, more than one, on the most
// lines and on at least half of them; a tie goes to the tab, then ';'.
Csv_dialect read_dialect(Csv_decoder& decoder);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_CSV_DIALECT_H
