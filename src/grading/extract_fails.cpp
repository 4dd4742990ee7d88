#include "grading/extract_fails.h"

#include <iterator>

#include "grading/grade.h"
#include "report/record_prefetch.h"

namespace failing_students {

std::list<Student_info> extract_fails(std::list<Student_info>& students) {
  std::list<Student_info> fail;
  auto iter = students.begin();
  while (iter != students.end()) {
    const auto next = std::next(iter);
    prefetch_ahead(next, students.end());
    // Relinking the node moves the record without copying it; the next
    // position stays valid, as it would after an erase.
    if (fgrade(*iter)) fail.splice(fail.end(), students, iter);
    iter = next;
  }
  return fail;
}

}  // namespace failing_students
