#ifndef FAILING_STUDENTS_READING_SINK_H
#define FAILING_STUDENTS_READING_SINK_H

#include <cstdint>
#include <list>
#include <vector>

#include "Student_info.h"
#include "diagnostics/diagnostic.h"

namespace failing_students {

// Where the reading of a class goes as it is read: each student who can be
// graded, and every diagnostic, in input order.
class Reading_sink {
 public:
  // A student read whole, with homework grades.
  virtual void take_student(const Student_info& s) = 0;
  virtual void take_diagnostic(Diagnostic d) = 0;
  // Whether the students taken are kept: a reader holds none back for a
  // sink that keeps none, as a check's does not.
  virtual bool keeps_students() const { return true; }

 protected:
  ~Reading_sink() = default;
};

// A reading kept whole, as a list.
struct Class_reading final : Reading_sink {
  std::list<Student_info> students;
  std::vector<Diagnostic> diagnostics;
  // Records read, whole or not.
  std::uintmax_t records = 0;

  void take_student(const Student_info& s) override { students.push_back(s); }
  void take_diagnostic(Diagnostic d) override {
    diagnostics.push_back(std::move(d));
  }
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_READING_SINK_H
