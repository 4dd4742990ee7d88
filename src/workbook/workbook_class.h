#ifndef FAILING_STUDENTS_WORKBOOK_CLASS_H
#define FAILING_STUDENTS_WORKBOOK_CLASS_H

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "diagnostics/reading_sink.h"
#include "input/input_kind.h"
#include "table/table.h"
#include "workbook/workbook_rows.h"
#include "workbook/workbook_xls.h"

namespace failing_students {

// Reads a class from the workbook that an input of kind holds, whose first
// bytes, taken, came from it before the rest: where the input is the
// regular file open at descriptor file, read where it lies; otherwise (a
// pipe, a terminal, a device) from taken and the rest, an .xlsx or .ods
// held in memory and an .xls copied to a temporary file that has no name.
// An .xls is read by xls where it is given, else in this process. The
// sheet choice names is read through the same rules as an export, its
// diagnostics naming cells as a spreadsheet does. An archive or file that
// holds no workbook, or a damaged one, is one error and no record. Returns
// the number of rows read as records.
std::uintmax_t read_workbook_class(Input_kind kind, std::string taken,
                                   std::streambuf& rest,
                                   std::optional<int> file, Reading_sink& sink,
                                   const Table_options& options,
                                   const Sheet_choice& choice,
                                   Xls_reader* xls = nullptr);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_CLASS_H
