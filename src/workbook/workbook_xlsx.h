#ifndef FAILING_STUDENTS_WORKBOOK_XLSX_H
#define FAILING_STUDENTS_WORKBOOK_XLSX_H

#include "workbook/workbook_archive.h"
#include "workbook/workbook_rows.h"

namespace failing_students {

// Reads the sheet that choice names of the Office Open XML workbook (.xlsx,
// .xlsm) the archive holds into rows: its sheets in the workbook's order,
// numbers as stored, percentages by their cells' format, shared and inline
// strings, formulas by their stored values. Throws Not_a_workbook_error for
// another kind of Office document, Workbook_error for a damaged one or one
// in Strict Open XML; false where choice names no sheet of it.
bool read_xlsx_sheet(const Workbook_archive& archive,
                     const Sheet_choice& choice, Sheet_rows& rows);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_XLSX_H
