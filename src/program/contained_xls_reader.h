#ifndef FAILING_STUDENTS_CONTAINED_XLS_READER_H
#define FAILING_STUDENTS_CONTAINED_XLS_READER_H

#include <optional>
#include <string_view>
#include <vector>

#include "workbook/workbook_xls.h"

namespace failing_students {

// Reads an .xls workbook in a process of its own, this program started
// again in its hidden mode: a library that a failed allocation or a hostile
// file takes down takes only that process with it, which is then said as
// an unreadable workbook, and it may spend at most a few seconds.
class Contained_xls_reader final : public Xls_reader {
 public:
  bool read(int workbook, const Sheet_choice& choice,
            Sheet_cells& cells) override;
};

// The hidden mode's arguments, where args (without the program's name) ask
// for it: the workbook's descriptor, the one to write to, and the sheet
// choice.
struct Xls_reading_request {
  int workbook = -1;
  int frames = -1;
  Sheet_choice choice;
};
std::optional<Xls_reading_request> xls_reading_request(
    const std::vector<std::string_view>& args);

// Runs the hidden mode: reads the workbook, under a limit of CPU time, and
// writes its frames. Returns the exit status.
int serve_xls_reading(const Xls_reading_request& request);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_CONTAINED_XLS_READER_H
