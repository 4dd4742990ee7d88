#ifndef FAILING_STUDENTS_FUZZ_DIAGNOSTIC_MATCH_H
#define FAILING_STUDENTS_FUZZ_DIAGNOSTIC_MATCH_H

#include <cstddef>
#include <optional>
#include <sstream>
#include <vector>

#include "diagnostics/diagnostics.h"
#include "reference_report.h"

using namespace failing_students;

// Whether the program said what the reference says, diagnostic by
// diagnostic: the same kind, the same line, the same text (of standard
// input's form).
inline bool said_the_same(const std::vector<Diagnostic>& said,
                          const std::vector<Reference_said>& expected,
                          Reading_use use) {
  if (said.size() != expected.size()) return false;
  for (std::size_t i = 0; i < said.size(); ++i) {
    std::ostringstream text;
    write_diagnostic(text, said[i], std::nullopt, use);
    if (said[i].line != expected[i].line ||
        static_cast<int>(kind_of(said[i])) !=
            static_cast<int>(expected[i].kind) ||
        text.str() != expected[i].text)
      return false;
  }
  return true;
}

#endif  // FAILING_STUDENTS_FUZZ_DIAGNOSTIC_MATCH_H
