#ifndef FAILING_STUDENTS_FILE_BUFFER_H
#define FAILING_STUDENTS_FILE_BUFFER_H

#include <cstddef>
#include <streambuf>
#include <vector>

// A stream buffer that reads a file descriptor, one read(2) a refill, and
// throws std::ios_base::failure with the system's error where a read
// fails.
class File_buffer : public std::streambuf {
 public:
  // Closes fd at the end where owned is set.
  File_buffer(int fd, bool owned);
  ~File_buffer() override;
  File_buffer(const File_buffer&) = delete;
  File_buffer& operator=(const File_buffer&) = delete;

 protected:
  int_type underflow() override;

 private:
  int fd_;
  bool owned_;
  std::vector<char> buffer_;
};

#endif  // FAILING_STUDENTS_FILE_BUFFER_H
