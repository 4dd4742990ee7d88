#ifndef FAILING_STUDENTS_STUDENT_INFO_H
#define FAILING_STUDENTS_STUDENT_INFO_H

#include <iosfwd>
#include <string>
#include <vector>

// One student's record as read from the class file.
struct Student_info {
  std::string name;
  // Zero rather than indeterminate, so that copying a record that was never
  // read is well defined.
  double midterm = 0;
  double final = 0;
  std::vector<double> homework;
};

// Orders records by name, bytewise.
bool compare(const Student_info& x, const Student_info& y);

// Reads one whole record: a name, the midterm and final grades and every
// homework grade that follows. The returned stream is good exactly when a
// whole record was read.
std::istream& read(std::istream& is, Student_info& s);

// Reads homework grades until a word does not read as a number, then clears
// the stream so that word can be read as the next record's name. Does nothing
// on a stream that has already failed.
std::istream& read_hw(std::istream& in, std::vector<double>& hw);

#endif  // FAILING_STUDENTS_STUDENT_INFO_H
