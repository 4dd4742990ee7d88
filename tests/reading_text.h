#ifndef FAILING_STUDENTS_TESTS_READING_TEXT_H
#define FAILING_STUDENTS_TESTS_READING_TEXT_H

#include <sstream>
#include <string>

#include "diagnostics/diagnostics.h"
#include "diagnostics/reading_sink.h"

using namespace failing_students;

// The diagnostics of a reading of standard input as the program writes
// them, without what a run or a check adds at the end.
inline std::string text_of(const Class_reading& reading,
                           Reading_use use = Reading_use::report) {
  std::ostringstream err;
  for (const auto& d : reading.diagnostics)
    write_diagnostic(err, d, std::nullopt, use);
  return err.str();
}

#endif  // FAILING_STUDENTS_TESTS_READING_TEXT_H
