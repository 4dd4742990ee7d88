#ifndef FAILING_STUDENTS_TABLE_STUDENT_ROW_H
#define FAILING_STUDENTS_TABLE_STUDENT_ROW_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"
#include "diagnostics/reading_sink.h"
#include "table/header.h"
#include "table/table_row.h"

namespace failing_students {

// A grade in a column that may be the sum or mean of the other homework
// columns: its place among the student's homework grades, and how many
// decimals it is written with.
struct Computed_candidate {
  std::size_t index;
  int decimals;
};

// What a row of an export was taken for.
enum class Row_reading {
  left_out,  // not a student's, with a note
  unusable,  // a student's that cannot be used, with its errors
  student,   // a student, whole
};

// Reads the rows of an export, under its settled columns, as students,
// handing on the diagnostics of each row as they are found.
class Student_row_reader {
 public:
  Student_row_reader(const Table_header& header, char separator,
                     Reading_sink& sink)
      : header_(header), separator_(separator), sink_(sink) {}

  Row_reading read(const Table_row& row);

  // After a row read as a student: the student, its empty homework cells
  // and those with a grade, as columns from 0.
  const Student_info& student() const { return student_; }
  const std::vector<std::size_t>& empty_homework() const { return empty_; }
  const std::vector<std::size_t>& graded_homework() const { return graded_; }
  // Where the layout has a column that may be computed and the row a grade
  // in it: its place among the student's homework grades, and the decimals
  // it is written with.
  const std::optional<Computed_candidate>& candidate() const {
    return candidate_;
  }
  // The greatest grade of the rows read, but those written as percentages
  // and those of a column that may be computed; 0 before any.
  double greatest() const { return greatest_; }
  // Whether any grade was written as a percentage.
  bool any_percentage() const { return any_percentage_; }

 private:
  std::string_view name_of(const Table_row& row);
  bool holds_no_number(const Table_row& row);
  void share_maxima();

  const Table_header& header_;
  char separator_;
  Reading_sink& sink_;
  // Kept from row to row for their buffers.
  Student_info student_;
  std::vector<std::size_t> empty_;
  std::vector<std::size_t> graded_;
  std::optional<Computed_candidate> candidate_;
  double greatest_ = 0;
  bool any_percentage_ = false;
  // The text of each cell of the row being read; empty where it holds no
  // grade.
  std::vector<std::string_view> texts_;
  std::string name_;
  std::string with_point_;
  // The maxima of the row being read, and those last given to a student.
  Grade_maxima maxima_;
  std::shared_ptr<const Grade_maxima> shared_maxima_;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_STUDENT_ROW_H
