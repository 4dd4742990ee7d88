#include "Student_info.h"

#include <istream>

bool compare(const Student_info& x, const Student_info& y) {
  return x.name < y.name;
}

std::istream& read(std::istream& is, Student_info& s) {
  is >> s.name >> s.midterm >> s.final;
  read_hw(is, s.homework);
  return is;
}

std::istream& read_hw(std::istream& in, std::vector<double>& hw) {
  if (!in) return in;

  hw.clear();
  double x = 0;
  while (in >> x) hw.push_back(x);

  // The list ends at the first word that is not a number (or at the end of
  // the input); that is not an error of this record.
  in.clear();
  return in;
}
