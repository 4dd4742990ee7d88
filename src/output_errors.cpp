#include "output_errors.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "diagnostics.h"

bool flush_output(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return true;
  // A stream can fail without a failed system call, and then errno tells
  // nothing of it.
  write_diagnostic(
      err, errno != 0 ? std::string("write error: ") + std::strerror(errno)
                      : std::string("write error"));
  return false;
}
