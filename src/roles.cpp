/*
 * Looks up a role by its option text and checks at compile time that role_rows can be indexed by
 * role.
 */
#include "roles.h"

namespace failing_students {

namespace {

constexpr bool in_order() {
  for (std::size_t i = 0; i < role_rows.size(); ++i)
    if (static_cast<std::size_t>(role_rows[i].role) != i) return false;
  return true;
}
static_assert(in_order(), "each role's row stands at the role's place");

}  // namespace

std::optional<Role> role_of_option(std::string_view option) {
  // The status row's option is null, and comparing a string_view with null is undefined.
  for (const Role_row& row : role_rows)
    if (row.option != nullptr && option == row.option) return row.role;
  return std::nullopt;
}

}  // namespace failing_students
