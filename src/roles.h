#ifndef FAILING_STUDENTS_ROLES_H
#define FAILING_STUDENTS_ROLES_H

#include <optional>
#include <span>
#include <string_view>

namespace failing_students {

// What a column of a table, or a word of a record, is for the class.
enum class Role : unsigned char { name, midterm, final, homework, status };

// One row of the table of roles: what goes with a role wherever the
// program reads, names or asks for it.
struct Role_row {
  Role role;
  const char* word;    // as a message names it: "midterm"
  const char* holds;   // what a column of it holds: "the midterm grades"
  const char* option;  // the option that names its column; null for none
  bool grades;         // whether its cells are grades
};

// The table of roles, in the order of the roles.
std::span<const Role_row> role_table();

// The row of role.
const Role_row& row_of(Role role);

// Whether cells of role are grades; a column of no role holds none.
inline bool holds_grades(std::optional<Role> role) {
  return role && row_of(*role).grades;
}

// The role whose column option names ("--midterm"); none for another text.
std::optional<Role> role_of_option(std::string_view option);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_ROLES_H
