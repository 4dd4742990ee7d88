#include "input/file_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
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
    // Read into an array of a size the compiler sees, so that a fortified
    // build checks the read's size against it (it cannot see a vector's);
    // on the stack of this call, so that two buffers, or two runs in one
    // process, share nothing. It is kept small: a process whose stack
    // cannot grow (a tight address-space limit) would crash on a large
    // one where the heap says "out of memory". The copy costs next to
    // nothing beside the read.
    std::array<char, largest_read> block;
    const ssize_t got = ::read(fd_, block.data(), read_size_);
    if (got > 0) {
      std::copy_n(block.data(), got, buffer_.data());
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
