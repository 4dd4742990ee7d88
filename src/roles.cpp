#include "roles.h"

#include <array>
#include <cstddef>

namespace failing_students {

namespace {

constexpr std::array<Role_row, 5> roles{{
    {Role::name, "name", "the names", "--name", false},
    {Role::midterm, "midterm", "the midterm grades", "--midterm", true},
    {Role::final, "final", "the final grades", "--final", true},
    {Role::homework, "homework", "the homework grades", "--homework", true},
    {Role::status, "status", "whether the student is enrolled", nullptr, false},
}};

// Each row stands at its role's place, so a role finds its row at once.
constexpr bool in_order() {
  for (std::size_t i = 0; i < roles.size(); ++i)
    if (static_cast<std::size_t>(roles[i].role) != i) return false;
  return true;
}
static_assert(in_order());

}  // namespace

std::span<const Role_row> role_table() { return roles; }

const Role_row& row_of(Role role) {
  return roles[static_cast<std::size_t>(role)];
}

std::optional<Role> role_of_option(std::string_view option) {
  for (const Role_row& row : roles)
    if (row.option != nullptr && option == row.option) return row.role;
  return std::nullopt;
}

}  // namespace failing_students
