#include <unistd.h>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define FAILING_STUDENTS_HAS_VALGRIND_H 1
#else
#define FAILING_STUDENTS_HAS_VALGRIND_H 0
#endif

#include <cstdio>
#include <iostream>
#include <istream>
#include <new>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "diagnostics.h"
#include "exit_status.h"
#include "file_buffer.h"
#include "report.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Whether the class is left to the end of the process: not where a leak
// should stay visible, under the sanitizers or valgrind's memcheck.
Teardown teardown() {
  if (sanitized) return Teardown::release;
#if FAILING_STUDENTS_HAS_VALGRIND_H
  if (RUNNING_ON_VALGRIND) return Teardown::release;
#endif
  return Teardown::skip;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Only the C++ streams touch standard output, so they need not keep in
    // step with C stdio; out of step, they write through a buffer of their
    // own. Standard input is read by a buffer of the program's, which
    // takes the whole of what one read of the terminal, pipe or file gives.
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0),
                                             argv + argc);
    const Name_display names = ::isatty(STDOUT_FILENO) != 0
                                   ? Name_display::escaped
                                   : Name_display::as_read;
    // Read by a buffer of the program's own, so that a failed read of
    // standard input is an error whatever the library.
    File_buffer input(STDIN_FILENO, false);
    std::istream in(&input);
    return run(args, in, std::cout, std::cerr, names, teardown());
  } catch (const std::bad_alloc&) {
    // The streams' buffers may be what ran out: C's standard error has
    // none. Were even this to fail, nothing would be left to try.
    static_cast<void>(std::fputs(out_of_memory_line, stderr));
    return exit_failure;
  }
}
