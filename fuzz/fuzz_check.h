#ifndef FAILING_STUDENTS_FUZZ_FUZZ_CHECK_H
#define FAILING_STUDENTS_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

// Ends the run where ok is false, naming the line of the check that
// failed, for whoever reads the crash.
inline void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check on line %d failed\n", line);
  std::abort();
}

#endif  // FAILING_STUDENTS_FUZZ_FUZZ_CHECK_H
