#ifndef FAILING_STUDENTS_FILE_STATE_H
#define FAILING_STUDENTS_FILE_STATE_H

#include <cstdint>
#include <optional>
#include <string>

namespace failing_students {

// What tells that a regular file changed: its size and the time of its last
// change.
struct File_state {
  std::uintmax_t size = 0;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;

  friend bool operator==(const File_state&, const File_state&) = default;
};

// The state of the regular file open at fd; none for anything else (a
// pipe, a terminal, a device), which cannot be told to have changed.
std::optional<File_state> state_of_file(int fd);

// Whether the regular file open at fd, in state before when it was opened,
// changed while it was read: its state is another now, or a read met its
// end (met_end) where the file has more or fewer bytes.
bool changed_while_read(int fd, const File_state& before, bool met_end);

// The path by which a library that opens files by name reads what the
// descriptor fd reads, whatever name the file has or had.
std::string descriptor_path(int fd);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_FILE_STATE_H
