/*
 * Sorts a diagnostic into note, warning or error by nothing but the type its variant holds, so the
 * line and the contents of the diagnostic play no part.
 */
#include "diagnostic.h"

#include <type_traits>
#include <variant>

Diagnostic_kind kind_of(const Diagnostic& d) {
  return std::visit(
      [](const auto& what) {
        using What = std::decay_t<decltype(what)>;
        // The choice is made at compile time for each alternative. A type in neither list falls
        // through to error, so a new note or warning type left out here still compiles and is
        // taken as an error. The texts in diagnostics.cpp begin with "note: " or "warning: " on
        // their own account and must agree with these lists.
        if constexpr (std::is_same_v<What, Missing_grades> ||
                      std::is_same_v<What, Title_row> ||
                      std::is_same_v<What, Group_row> ||
                      std::is_same_v<What, Header_row> ||
                      std::is_same_v<What, Repeated_header> ||
                      std::is_same_v<What, Not_a_student> ||
                      std::is_same_v<What, Row_without_grades> ||
                      std::is_same_v<What, Unused_columns>)
          return Diagnostic_kind::note;
        else if constexpr (std::is_same_v<What, Split_word> ||
                           std::is_same_v<What, Record_mid_line> ||
                           std::is_same_v<What, Line_begins_with_grade> ||
                           std::is_same_v<What, First_name_like_number> ||
                           std::is_same_v<What, Name_with_hidden_space> ||
                           std::is_same_v<What, Name_with_line_ends> ||
                           std::is_same_v<What, Grades_as_fractions> ||
                           std::is_same_v<What, Repeated_name> ||
                           std::is_same_v<What, No_records>)
          return Diagnostic_kind::warning;
        else
          return Diagnostic_kind::error;
      },
      d.what);
}
