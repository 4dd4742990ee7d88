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

// What made read fail, for a caller that must say why.
enum class Read_stop {
  no_name,         // the input ended where a name was expected
  exam_grade,      // the midterm or final is missing or not a number
  homework_grade,  // a word that begins like a number is not one
};

// Reads one whole record: a name, the midterm and final grades and every
// homework grade that follows. The returned stream is good exactly when a
// whole record was read; otherwise stop says why not.
std::istream& read(std::istream& is, Student_info& s, Read_stop& stop);
std::istream& read(std::istream& is, Student_info& s);

// Reads homework grades up to the first word that does not begin like a
// number (a digit, a sign or a decimal point), or the end of the input, then
// clears the stream so that word can be read as the next record's name. A
// word that begins like a number but does not read as one has been consumed
// by then, so the stream is left failed instead of losing it silently. Does
// nothing on a stream that has already failed; never clears a bad stream.
std::istream& read_hw(std::istream& in, std::vector<double>& hw);

#endif  // FAILING_STUDENTS_STUDENT_INFO_H
