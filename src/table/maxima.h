#ifndef FAILING_STUDENTS_TABLE_MAXIMA_H
#define FAILING_STUDENTS_TABLE_MAXIMA_H

#include <optional>
#include <string_view>

namespace failing_students {

// The maximum a header cell gives its column's grades: "Total Pts: 50",
// "MaxPoints:50", "(Points: 50)", "(out of 50)", "(50 pts)", "/50"; none
// where it gives none, where it is not above 0, and for a percentage, which
// weighs the column ("(20%)").
std::optional<double> maximum_in_label(std::string_view cell);

// The weight a header cell's label carries: a percentage alone in
// brackets ("Homework (40%)", "Midterm [20 %]"); none where it carries
// none.
std::optional<double> weight_in_label(std::string_view cell);

// Whether a header cell's label carries a weight.
inline bool holds_weight(std::string_view cell) {
  return weight_in_label(cell).has_value();
}

// Whether a row's name says it holds each column's maximum ("Points
// Possible", "Out of", "Punkte", "Barème"...).
bool names_maxima_row(std::string_view name);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_MAXIMA_H
