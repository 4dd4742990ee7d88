/*
 * Moves students whom fgrade fails into a new list, in one pass.
 */
#include "extract_fails.h"

#include "grade.h"

std::list<Student_info> extract_fails(std::list<Student_info>& students) {
  std::list<Student_info> fail;
  auto iter = students.begin();
  while (iter != students.end()) {
    if (fgrade(*iter)) {
      fail.push_back(*iter);
      // erase invalidates iter, so the loop resumes from the position it returns.
      iter = students.erase(iter);
    } else {
      ++iter;
    }
  }
  return fail;
}
