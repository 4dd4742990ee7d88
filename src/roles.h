#ifndef FAILING_STUDENTS_ROLES_H
#define FAILING_STUDENTS_ROLES_H

#include <array>
#include <cstddef>
#include <optional>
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

// The table of roles, in the order of the roles, so that a role finds its
// row at once: a cell's role is looked up for every cell of every row.
inline constexpr std::array<Role_row, 5> role_rows{{
    {Role::name, "name", "the names", "--name", false},
    {Role::midterm, "midterm", "the midterm grades", "--midterm", true},
    {Role::final, "final", "the final grades", "--final", true},
    {Role::homework, "homework", "the homework grades", "--homework", true},
    {Role::status, "status", "whether the student is enrolled", nullptr, false},
}};

// The row of role.
constexpr const Role_row& row_of(Role role) {
  return role_rows[static_cast<std::size_t>(role)];
}

// Whether cells of role are grades; a column of no role holds none.
constexpr bool holds_grades(std::optional<Role> role) {
  return role && row_of(*role).grades;
}

// The role whose column option names ("--midterm"); none for another text.
std::optional<Role> role_of_option(std::string_view option);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_ROLES_H
