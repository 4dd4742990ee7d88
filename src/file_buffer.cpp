#include "file_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <ios>
#include <system_error>

namespace {

// Large reads of a file or a pipe; a terminal gives a line a read whatever
// the size.
constexpr std::size_t buffer_size = std::size_t{1} << 16;

}  // namespace

File_buffer::File_buffer(int fd, bool owned)
    : fd_(fd), owned_(owned), buffer_(buffer_size) {}

File_buffer::~File_buffer() {
  if (owned_) ::close(fd_);
}

File_buffer::int_type File_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) return traits_type::eof();
    if (errno == EINTR) continue;
    // Not every library's file streams say that a read failed (libc++'s
    // take it for the end of the file): a class cut short would pass for a
    // whole one.
    const std::error_code error(errno, std::system_category());
    throw std::ios_base::failure(error.message(), error);
  }
}
