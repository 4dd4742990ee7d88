#ifndef FAILING_STUDENTS_WORKBOOK_XLS_H
#define FAILING_STUDENTS_WORKBOOK_XLS_H

#include <optional>

#include "workbook/workbook_archive.h"
#include "workbook/workbook_rows.h"

namespace failing_students {

// Reads the sheet that choice names of the Excel 97-2003 workbook (.xls)
// open at descriptor workbook into cells, with FreeXL, which gives no cell's
// format: a percentage is its stored fraction. Throws Protected_workbook_error
// where the file holds no workbook that FreeXL reads (a password-protected
// .xlsx is such a file), Workbook_error where it is damaged. False where choice
// names no sheet of it.
bool read_xls_sheet(int workbook, const Sheet_choice& choice,
                    Sheet_cells& cells);

// Reads an .xls workbook's sheet as read_xls_sheet does, where the caller
// keeps FreeXL: in a process of its own, say, which a failure inside the
// library cannot take down.
class Xls_reader {
 public:
  virtual bool read(int workbook, const Sheet_choice& choice,
                    Sheet_cells& cells) = 0;

 protected:
  ~Xls_reader() = default;
};

// Reads the sheet as read_xls_sheet does and writes what it gives, and how
// it ended, to the descriptor fd as frames that receive_xls_sheet reads.
// Throws nothing: a failed write ends the frames early.
void send_xls_sheet(int workbook, const Sheet_choice& choice, int fd);

// Reads the frames that send_xls_sheet writes from the descriptor fd and
// gives their cells to cells, as read_xls_sheet would; throws what it
// would have thrown. None where the frames end before their last, as they
// do where the sender stopped.
std::optional<bool> receive_xls_sheet(int fd, const Sheet_choice& choice,
                                      Sheet_cells& cells);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_XLS_H
