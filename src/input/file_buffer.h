#ifndef FAILING_STUDENTS_FILE_BUFFER_H
#define FAILING_STUDENTS_FILE_BUFFER_H

#include <cstddef>
#include <streambuf>
#include <vector>

namespace failing_students {

// A stream buffer that reads a file descriptor, one read(2) a refill, and
// throws std::ios_base::failure with the system's error where a read
// fails.
class File_buffer : public std::streambuf {
 public:
  // The most one read takes: small enough for the stack of a process
  // that can barely grow it.
  static constexpr std::size_t largest_read = std::size_t{1} << 13;

  // Closes fd at the end where owned is set; reads at most read_size
  // bytes at a time, and never more than largest_read.
  File_buffer(int fd, bool owned, std::size_t read_size = largest_read);
  ~File_buffer() override;
  File_buffer(const File_buffer&) = delete;
  File_buffer& operator=(const File_buffer&) = delete;

  // Whether a read has found the end of the input.
  bool met_end() const { return met_end_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  bool owned_;
  std::size_t read_size_;
  std::vector<char> buffer_;
  bool met_end_ = false;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_FILE_BUFFER_H
