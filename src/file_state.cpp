#include "file_state.h"

#include <sys/stat.h>

namespace failing_students {

std::optional<File_state> state_of_file(int fd) {
  struct stat s {};
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
  // The time of the last change of the data or of the inode: a file
  // rewritten to its old size, or truncated, changes it too.
  return File_state{static_cast<std::uintmax_t>(s.st_size),
                    static_cast<std::int64_t>(s.st_ctim.tv_sec),
                    static_cast<std::int64_t>(s.st_ctim.tv_nsec)};
}

std::string descriptor_path(int fd) { return "/dev/fd/" + std::to_string(fd); }

}  // namespace failing_students
