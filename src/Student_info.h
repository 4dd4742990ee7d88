#ifndef FAILING_STUDENTS_STUDENT_INFO_H
#define FAILING_STUDENTS_STUDENT_INFO_H

#include <memory>
#include <string>
#include <vector>

namespace failing_students {

class Class_stream;

// The maxima a record's grades are points out of, as a spreadsheet gives
// them: one for each grade, the homework's in the order of its grades. 0 is
// none: that grade is a percentage already.
struct Grade_maxima {
  double midterm = 0;
  double final = 0;
  std::vector<double> homework;

  bool operator==(const Grade_maxima&) const = default;
};

// One student's record as read from the class file.
struct Student_info {
  std::string name;
  // Zero rather than indeterminate, so that copying a record that was never
  // read is well defined.
  double midterm = 0;
  double final = 0;
  std::vector<double> homework;
  // Where set, each grade is points out of its maximum there and counts as
  // its percentage of it. Shared by the records of one file.
  std::shared_ptr<const Grade_maxima> maxima = nullptr;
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

}  // namespace failing_students

#endif  // FAILING_STUDENTS_STUDENT_INFO_H
