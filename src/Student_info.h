#ifndef FAILING_STUDENTS_STUDENT_INFO_H
#define FAILING_STUDENTS_STUDENT_INFO_H

#include <string>
#include <vector>

class Class_stream;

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
Class_stream& read(Class_stream& is, Student_info& s);

// Reads homework grades into hw up to the first word that does not begin
// like a number (a digit, a sign or a decimal point), which is left for the
// next name, or the end of the input. A word that begins like a number but
// does not read as one fails the stream. Does nothing on a failed stream.
Class_stream& read_hw(Class_stream& in, std::vector<double>& hw);

#endif  // FAILING_STUDENTS_STUDENT_INFO_H
