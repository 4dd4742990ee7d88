#include "Student_info.h"

#include "words/class_stream.h"

namespace failing_students {

bool compare(const Student_info& x, const Student_info& y) {
  return x.name < y.name;
}

Class_stream& read(Class_stream& is, Student_info& s) {
  if (is.read_name(s.name) && is.read_grade(Role::midterm, s.midterm) &&
      is.read_grade(Role::final, s.final))
    read_hw(is, s.homework);
  return is;
}

Class_stream& read_hw(Class_stream& in, std::vector<double>& hw) {
  if (!in) return in;
  hw.clear();
  double x = 0;
  // The end of the list, or of the input, is not an error of this record.
  while (in.read_homework_grade(x)) hw.push_back(x);
  return in;
}

}  // namespace failing_students
