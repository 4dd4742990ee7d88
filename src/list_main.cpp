#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "diagnostics.h"
#include "exit_status.h"

int main(int argc, char** argv) {
  try {
    // Only the C++ streams touch standard input and output, so they need
    // not keep in step with C stdio. Out of step, each has a buffer of its
    // own, which the program relies on: reading is several times faster,
    // and a refill of the input takes the whole of what one read of the
    // terminal, pipe or file gave (the buffer says how much), where in step
    // it would hand the input out a byte at a time.
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0),
                                             argv + argc);
    const Name_display names = ::isatty(STDOUT_FILENO) != 0
                                   ? Name_display::escaped
                                   : Name_display::as_read;
    return run(args, std::cin, std::cout, std::cerr, names);
  } catch (const std::bad_alloc&) {
    // The streams' buffers may be what ran out: C's standard error has
    // none. Were even this to fail, nothing would be left to try.
    static_cast<void>(std::fputs(out_of_memory_line, stderr));
    return exit_failure;
  }
}
