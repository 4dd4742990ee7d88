#ifndef FAILING_STUDENTS_WORKBOOK_XLS_H
#define FAILING_STUDENTS_WORKBOOK_XLS_H

#include <string>

#include "workbook_archive.h"
#include "workbook_rows.h"

namespace failing_students {

// Reads the sheet that choice names of the Excel 97-2003 workbook (.xls)
// at path into rows, with FreeXL, which gives no cell's format: a
// percentage is its stored fraction. Throws Protected_workbook_error where
// the file holds no workbook that FreeXL reads (a password-protected .xlsx
// is such a file), Workbook_error where it is damaged. False where choice
// names no sheet of it.
bool read_xls_sheet(const std::string& path, const Sheet_choice& choice,
                    Sheet_rows& rows);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_XLS_H
