/*
 * Pins down two small lookups: an option's text to the column role it names, and a role to whether
 * it holds grades.
 */
#include "roles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace failing_students;

namespace {

// The match is on the whole text, so a trailing "=" gives no role. "--status" gives none either,
// although Role::status exists.
TEST(Roles, EachColumnOptionNamesItsRoleAndNoOtherTextDoes) {
  const struct {
    std::string_view option;
    std::optional<Role> role;
  } cases[] = {
      {"--name", Role::name},       {"--midterm", Role::midterm},
      {"--final", Role::final},     {"--homework", Role::homework},
      {"--csv", std::nullopt},      {"--status", std::nullopt},
      {"--midterm=", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(role_of_option(c.option), c.role);
  }
}

TEST(Roles, SayWhichHoldGrades) {
  EXPECT_FALSE(holds_grades(Role::name));
  EXPECT_TRUE(holds_grades(Role::midterm));
  EXPECT_TRUE(holds_grades(Role::final));
  EXPECT_TRUE(holds_grades(Role::homework));
  EXPECT_FALSE(holds_grades(Role::status));
  EXPECT_FALSE(holds_grades(std::nullopt));
}

}  // namespace
