#include "input/file_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ios>
#include <system_error>

namespace failing_students {

File_buffer::File_buffer(int fd, bool owned, std::size_t read_size)
    : fd_(fd),
      owned_(owned),
      read_size_(std::clamp<std::size_t>(read_size, 1, largest_read)),
      buffer_(read_size_) {}

File_buffer::~File_buffer() {
  if (owned_) ::close(fd_);
}

File_buffer::int_type File_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    // Straight into the buffer, which lives on the heap: a 64 KiB block on
    // the stack would crash a process whose stack cannot grow that far (a
    // tight address-space limit) where the heap says "out of memory".
    const ssize_t got = ::read(fd_, buffer_.data(), read_size_);
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) {
      met_end_ = true;
      return traits_type::eof();
    }
    if (errno == EINTR) continue;
    // Not every library's file streams say that a read failed (libc++'s
    // take it for the end of the file): a class cut short would pass for a
    // whole one.
    const std::error_code error(errno, std::system_category());
    throw std::ios_base::failure(error.message(), error);
  }
}

}  // namespace failing_students
