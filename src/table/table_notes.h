#ifndef FAILING_STUDENTS_TABLE_NOTES_H
#define FAILING_STUDENTS_TABLE_NOTES_H

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Student_info.h"
#include "diagnostics/reading_sink.h"
#include "table/header.h"
#include "table/student_row.h"

namespace failing_students {

// What can be said of an export's students only once later rows are known:
// whether its grades are percentages saved as fractions, the empty homework
// cells in columns that other students have grades in (said as soon as a
// row shows it), and names on two rows.
class Table_notes {
 public:
  Table_notes(const Table_header& header, Reading_sink& sink)
      : header_(header), sink_(sink) {}

  // Starts to test the column of the layout that may be computed.
  void begin(const Column_layout& layout) {
    candidate_may_be_ = !layout.maybe_computed ? 0
                        : layout.computed_weight
                            ? may_be_weighted
                            : may_be_sum | may_be_mean | may_be_mean_of_all;
    homework_columns_ = layout.homework.size();
  }

  // A student read from the row at line and offset, with its empty homework
  // cells and those with a grade (columns from 0), and its grade in a column
  // that may be computed: handed on, or held while the class may be one of
  // fractions or that column the sum or mean of the others; its empty cells
  // said once each of their columns is known to hold grades.
  void take(const Student_info& s, std::uintmax_t line, std::uintmax_t offset,
            const std::vector<std::size_t>& empty,
            const std::vector<std::size_t>& graded,
            const std::optional<Computed_candidate>& candidate);

  // Hands on the students held, then says what needs every row, in the
  // order of the rows.
  void finish();

 private:
  // A row's name, by a hash of it, and its line, in 12 bytes: memory grows
  // little with the class, and two names of the same 64-bit hash are all
  // but unheard of.
  struct Name_seen {
    std::uint32_t hash_high;
    std::uint32_t hash_low;
    std::uint32_t line;

    std::uint64_t hash() const {
      return (std::uint64_t{hash_high} << 32) | hash_low;
    }
  };

  // A row whose name an earlier row has too.
  struct Repeat {
    std::uint32_t line;
    std::uint32_t first_line;
  };

  // A student's empty homework cells.
  struct Gap {
    std::uintmax_t line;
    std::uintmax_t offset;
    Word_excerpt name;
    std::vector<std::size_t> columns;
  };

  // Whether a homework column is known to hold grades: some student has
  // one there, and it is not a column that may yet be left out as computed.
  bool holds_grades(std::size_t column) const;
  // Whether each column of a row's empty cells is known to hold grades.
  bool ready(const Gap& gap) const;
  // Says the empty cells of the rows waiting for their columns that are
  // now known to hold grades.
  void say_waiting_gaps();
  void say_gap(Gap& gap);
  void see_name(std::string_view name, std::uintmax_t line);
  std::vector<Repeat> repeated_names();
  void hand_on(const Student_info& s,
               const std::optional<Computed_candidate>& candidate);
  void release_held();
  // Whether the candidate's grade is the sum or the mean of the student's
  // other homework grades, as each is still possible.
  void test_candidate(const Student_info& s, const Computed_candidate& c);
  // Takes the candidate column out of the held students' homework.
  void leave_out_candidate();
  void see_fractions(const Student_info& s,
                     const std::optional<Computed_candidate>& candidate);

  // What the column that may be computed still may be: the sum, the mean
  // of the grades in the row, or the mean of all the homework columns.
  // Or, where its label carries a weight, the weighted part: no grade above
  // the weight.
  enum : unsigned {
    may_be_sum = 1,
    may_be_mean = 2,
    may_be_mean_of_all = 4,
    may_be_weighted = 8
  };

  const Table_header& header_;
  Reading_sink& sink_;
  std::size_t homework_columns_ = 0;
  // Which homework columns some student has a grade in.
  std::vector<bool> graded_;
  // The rows whose empty cells wait until their columns are known to hold
  // grades, or until the end.
  std::vector<Gap> waiting_gaps_;
  // In blocks of their own, each sorted at the end and merged: growing
  // never holds two copies, and the blocks go back to the system whole.
  static constexpr std::size_t names_per_block = std::size_t{1} << 16;
  std::vector<std::unique_ptr<Name_seen[]>> name_blocks_;
  std::size_t names_in_last_block_ = names_per_block;
  // Whether every grade so far lies between 0 and 1, and some inside.
  struct Fractions {
    bool all = true;
    bool inside = false;

    void see(double x) {
      all = all && x >= 0 && x <= 1;
      inside = inside || (x > 0 && x < 1);
    }
    // A class of 0s and 1s alone says nothing of fractions.
    bool told() const { return all && inside; }
  };
  Fractions fractions_;
  // The same without the column that may be computed, for where it is.
  Fractions fractions_without_candidate_;
  // Until the rows tell, what the candidate column may still be; none once
  // a row says it is homework.
  unsigned candidate_may_be_ = 0;
  bool any_candidate_ = false;
  // The students held until that is known, and the place of each one's
  // candidate grade.
  std::list<Student_info> held_;
  std::list<std::optional<Computed_candidate>> held_candidates_;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_NOTES_H
