#include "report/output_errors.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "diagnostics/diagnostics.h"

namespace failing_students {

bool flush_output(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return true;
  // A stream can fail without a failed system call, and then errno tells
  // nothing of it.
  std::string message = "write error";
  if (errno != 0) {
    message += ": ";
    message += std::strerror(errno);
  }
  write_diagnostic(err, message);
  return false;
}

}  // namespace failing_students
