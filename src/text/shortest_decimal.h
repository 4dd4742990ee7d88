#ifndef FAILING_STUDENTS_SHORTEST_DECIMAL_H
#define FAILING_STUDENTS_SHORTEST_DECIMAL_H

#include <string>

namespace failing_students {

// A double's shortest decimal that reads back as it, in scientific form:
// the mantissa as written ("-5.7") and the power of ten it is times.
struct Scientific_decimal {
  std::string mantissa;
  long exponent = 0;
};

// x's shortest decimal in scientific form (plain form would write a large
// whole number in full).
Scientific_decimal shortest_scientific(double x);

// x as its shortest decimal, in the form that is shorter ("50", "12.5",
// "1e+20").
std::string shortest_text(double x);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_SHORTEST_DECIMAL_H
