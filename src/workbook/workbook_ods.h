#ifndef FAILING_STUDENTS_WORKBOOK_ODS_H
#define FAILING_STUDENTS_WORKBOOK_ODS_H

#include "workbook/workbook_archive.h"
#include "workbook/workbook_rows.h"

namespace failing_students {

// Reads the sheet that choice names of the OpenDocument spreadsheet (.ods)
// the archive holds into rows, as its content streams: cells by their value
// type (float, percentage, currency, string, boolean, date), repeated cells
// and rows given once each within the used range and never expanded past
// it. Throws Not_a_workbook_error for another kind of OpenDocument file,
// Workbook_error for a damaged one; false where choice names no sheet of
// it.
bool read_ods_sheet(const Workbook_archive& archive, const Sheet_choice& choice,
                    Sheet_rows& rows);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_ODS_H
