#include "input/file_state.h"

#include <sys/stat.h>
#include <unistd.h>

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

bool changed_while_read(int fd, const File_state& before, bool met_end) {
  if (state_of_file(fd) != before) return true;
  if (!met_end) return false;
  // A file truncated and written again to its old size within one tick of
  // the change time keeps its state, while the read in between met an end
  // that was not the file's: where the reading stopped tells it. No read
  // follows the one that met the end, so the offset is where it was met.
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  return offset >= 0 && static_cast<std::uintmax_t>(offset) != before.size;
}

std::string descriptor_path(int fd) { return "/dev/fd/" + std::to_string(fd); }

}  // namespace failing_students
