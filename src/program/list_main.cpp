#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define FAILING_STUDENTS_HAS_VALGRIND_H 1
#else
#define FAILING_STUDENTS_HAS_VALGRIND_H 0
#endif

#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <istream>
#include <list>
#include <new>
#include <string_view>
#include <vector>

#include "diagnostics/diagnostics.h"
#include "input/file_buffer.h"
#include "program/contained_xls_reader.h"
#include "program/heap_growth.h"
#include "report/command_line.h"
#include "report/exit_status.h"
#include "report/report.h"

using namespace failing_students;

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

// Whether the class is left to the end of the process, which ends without
// releasing it: not where a leak should stay visible, under the sanitizers
// or valgrind's memcheck.
bool skip_teardown() {
  if (sanitized) return false;
#if FAILING_STUDENTS_HAS_VALGRIND_H
  if (RUNNING_ON_VALGRIND) return false;
#endif
  return true;
}

// The heap's growth, followed as each student is kept.
Heap_growth* heap = nullptr;

void follow_heap() { heap->follow(); }

// Says that memory ran out and ends the run, where no exception can carry
// it: one write, which needs no memory.
[[noreturn]] void end_out_of_memory() {
  // Were even this to fail, nothing would be left to try.
  if (::write(STDERR_FILENO, out_of_memory_line,
              sizeof out_of_memory_line - 1) < 0)
    std::_Exit(exit_failure);
  std::_Exit(exit_failure);
}

// A heap step that the system refuses (under a limit of address space) is
// asked for again as a normal one: once, after which memory has run out.
bool give_up_heap_steps() {
#if defined(__GLIBC__)
  static bool given_up = false;
  if (given_up) return false;
  given_up = true;
  mallopt(M_TOP_PAD, 128 * 1024);
  return true;
#else
  return false;
#endif
}

void retry_without_heap_steps() {
  if (!give_up_heap_steps()) std::set_new_handler(nullptr);
}

// GMP lets no exception through it and aborts where memory runs out; the
// report is graded whole before its first byte is written, so ending here
// leaves no report behind.
void* gmp_allocate(std::size_t size) {
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    if (!give_up_heap_steps()) end_out_of_memory();
  }
}

void* gmp_reallocate(void* p, std::size_t, std::size_t size) {
  for (;;) {
    if (void* q = std::realloc(p, size)) return q;
    if (!give_up_heap_steps()) end_out_of_memory();
  }
}

void gmp_free(void* p, std::size_t) { std::free(p); }

// Under the tightest limits even the exception that says memory ran out
// cannot be made, and the run would end in terminate: it is said as what
// it is. A terminate with no exception at all (a pure virtual call, say)
// is a fault of the program's, said as one.
void on_terminate() {
  const std::exception_ptr e = std::current_exception();
  if (!e) {
    if (::write(STDERR_FILENO, internal_error_line,
                sizeof internal_error_line - 1) < 0)
      std::_Exit(exit_failure);
    std::_Exit(exit_failure);
  }
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
  } catch (...) {
    std::abort();
  }
  end_out_of_memory();
}

}  // namespace

int main(int argc, char** argv) {
  // What acts on the whole process is set here, for this run alone.
  std::set_terminate(on_terminate);
  std::set_new_handler(retry_without_heap_steps);
  mp_set_memory_functions(gmp_allocate, gmp_reallocate, gmp_free);
  try {
    // Only the C++ streams touch standard output, so they need not keep in
    // step with C stdio; out of step, they write through a buffer of their
    // own. Standard input is read by a buffer of the program's, which
    // takes the whole of what one read of the terminal, pipe or file gives.
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0),
                                             argv + argc);
    // Started again by itself to read an .xls workbook.
    if (const auto request = xls_reading_request(args))
      return serve_xls_reading(*request);
    const Name_display names = ::isatty(STDOUT_FILENO) != 0
                                   ? Name_display::escaped
                                   : Name_display::as_read;
    // Read by a buffer of the program's own, so that a failed read of
    // standard input is an error whatever the library.
    File_buffer input(STDIN_FILENO, false);
    std::istream in(&input);
    Heap_growth growth;
    heap = &growth;
    Run_hooks hooks;
    hooks.after_student = follow_heap;
    Contained_xls_reader xls;
    hooks.xls = &xls;
    hooks.input_descriptor = STDIN_FILENO;
    // Kept to the end of the process, which the system takes back whole.
    std::list<Student_info> kept;
    if (skip_teardown()) hooks.keep = &kept;
    const int status = run(args, in, std::cout, std::cerr, names, hooks);
    if (skip_teardown()) {
      // The report is flushed, and standard error writes through.
      std::cout.flush();
      std::_Exit(status);
    }
    return status;
  } catch (const std::bad_alloc&) {
    // The streams' buffers may be what ran out: C's standard error has
    // none. Were even this to fail, nothing would be left to try.
    static_cast<void>(std::fputs(out_of_memory_line, stderr));
    return exit_failure;
  }
}
