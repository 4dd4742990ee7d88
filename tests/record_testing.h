#ifndef FAILING_STUDENTS_TESTS_RECORD_TESTING_H
#define FAILING_STUDENTS_TESTS_RECORD_TESTING_H

#include <ostream>

#include "Student_info.h"

// Whole records compared and printed, so that a failing row shows every
// field of both; in the records' namespace, where the tests' assertions
// find them.
namespace failing_students {

inline bool operator==(const Student_info& x, const Student_info& y) {
  const bool same_maxima =
      x.maxima && y.maxima ? *x.maxima == *y.maxima : !x.maxima && !y.maxima;
  return x.name == y.name && x.midterm == y.midterm && x.final == y.final &&
         x.homework == y.homework && same_maxima;
}

inline void PrintTo(const Student_info& s, std::ostream* os) {
  *os << '{' << s.name << ' ' << s.midterm << ' ' << s.final << " [";
  for (const double h : s.homework) *os << ' ' << h;
  *os << " ]";
  if (s.maxima) {
    *os << " out of " << s.maxima->midterm << ' ' << s.maxima->final << " [";
    for (const double m : s.maxima->homework) *os << ' ' << m;
    *os << " ]";
  }
  *os << '}';
}

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TESTS_RECORD_TESTING_H
