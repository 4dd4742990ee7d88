#ifndef FAILING_STUDENTS_STUDENT_INFO_H
#define FAILING_STUDENTS_STUDENT_INFO_H

#include <functional>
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

// Why read could not give a whole record.
enum class Stop_reason {
  no_name,         // the input ended where a name was expected
  exam_grade,      // the midterm or final is missing or not a number
  homework_grade,  // a homework word begins like a number but is not one
};

// What read tells a caller that explains the input to its author.
struct Read_watch {
  // Called whenever a grade has been read from a word that goes on after it
  // ("1,5" gives the grade 1 and leaves ",5"), with the stream standing at
  // the rest of the word. May be empty.
  std::function<void()> grade_inside_word;
  // Why read failed, once it has.
  Stop_reason reason = Stop_reason::no_name;
};

// Reads one whole record: a name, the midterm and final grades and every
// homework grade that follows. The returned stream is good exactly when a
// whole record was read.
std::istream& read(std::istream& is, Student_info& s, Read_watch& watch);
std::istream& read(std::istream& is, Student_info& s);

// Reads homework grades into hw up to the first word that does not begin
// like a number (a digit, a sign or a decimal point), which is left unread,
// or the end of the input, and leaves the stream good. A word that begins
// like a number but does not read as one leaves the stream failed. Does
// nothing on a stream that has already failed; never clears a bad stream.
std::istream& read_hw(std::istream& in, std::vector<double>& hw,
                      const Read_watch& watch);
std::istream& read_hw(std::istream& in, std::vector<double>& hw);

// Whether c separates words: whitespace as the classic locale has it.
inline bool is_separator(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

#endif  // FAILING_STUDENTS_STUDENT_INFO_H
