#ifndef FAILING_STUDENTS_TABLE_COLUMNS_H
#define FAILING_STUDENTS_TABLE_COLUMNS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagnostics/diagnostic.h"
#include "table/column_choice.h"

namespace failing_students {

// Which column of an export holds what, counted from 0.
struct Column_layout {
  // The name is these cells joined, in this order: with ", " after the
  // first where last_name_first, else with a blank.
  std::vector<std::size_t> name{0};
  bool last_name_first = false;
  std::size_t midterm = 1;
  std::size_t final = 2;
  // Where every_other_column_is_homework, each column that holds no other
  // role; else these.
  std::vector<std::size_t> homework;
  bool every_other_column_is_homework = true;
  // Columns of the header that hold no role, for a note.
  std::vector<std::size_t> unused;
  // The roles taken by their places rather than by the header's words or
  // the options.
  bool name_by_place = false;
  bool midterm_by_place = false;
  bool final_by_place = false;
  bool homework_by_place = false;
  // The midterm and the final taken as the first and the second of two
  // exams that name no kind.
  bool exams_by_order = false;
  // A homework column whose words, numbers aside, are not those of the
  // others, which share theirs ("HW Points" beside "HW 1", "HW 2"): it may
  // be their sum or mean, which the rows tell. Taken by its place, it must
  // be, or the homework columns are not known.
  std::optional<std::size_t> maybe_computed;
  // Where set, maybe_computed is instead a homework column whose label
  // carries this weight ("Homework (40%)"): the weighted part of the
  // homework where no row holds a grade above the weight.
  std::optional<double> computed_weight;
  // A column that says whether the student is still enrolled ("Status").
  std::optional<std::size_t> status;
  // The maxima the user gives columns, by column (--out-of COLUMN=MAX).
  std::vector<std::pair<std::size_t, double>> chosen_maxima;
};

// What keeps an export's columns from being known: a column the user named
// that is not there or named for two roles, or a role that no column, or
// more than one, fits.
using Layout_error =
    std::variant<Unmatched_column, Column_named_twice, Unsettled_column>;

// Which columns hold the name, the midterm, the final and the homework of
// an export with this header (empty where it has none, and then its first
// row has row_width cells): those chosen, then those whose header's words
// say so, then those at the places of an export without words to go by.
std::variant<Column_layout, Layout_error> lay_out_columns(
    const std::vector<std::string>& header, const Column_choice& choice,
    std::size_t row_width = 0);

// Whether a COLUMN named on the command line is this text, in any case.
bool same_column_text(std::string_view a, std::string_view b);

// Whether a header cell names a column of names: its words are exactly
// those of a name, a first name or a last name (not "Student ID").
bool names_name_column(std::string_view cell);

// Whether a header cell holds a word that says what its column holds.
bool holds_column_word(std::string_view cell);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_COLUMNS_H
