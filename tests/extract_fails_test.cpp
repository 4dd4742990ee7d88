/*
 * Checks that extract_fails moves the failing students out of the list it is given and returns
 * them, leaving those who pass behind. Each table row gives an input and the two lists expected
 * from it, compared element by element so that order and every part of a record count. A second
 * test covers a record that cannot be graded.
 */
#include "grading/extract_fails.h"

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>

#include "record_testing.h"

using namespace failing_students;

namespace {

// A student whose grade is g: every part the same, and homework in no
// order, so that a record moved in pieces or sorted on the way shows.
Student_info student(const std::string& name, double g) {
  // The median of g + 5, g - 5 and g is g: for 60 the homework 65, 55, 60 has median 60, so the
  // student just passes.
  return {name, g, g, {g + 5, g - 5, g}};
}

TEST(ExtractFails, SplitsTheListKeepingBothOrders) {
  struct Split_case {
    const char* label;
    std::list<Student_info> students;
    std::list<Student_info> fails;
    std::list<Student_info> passes;
  };
  const Split_case cases[] = {
      {"mixed",
       {student("Zoe", 10), student("Amy", 90), student("Bob", 59),
        student("Cid", 60), student("Dan", 0)},
       {student("Zoe", 10), student("Bob", 59), student("Dan", 0)},
       {student("Amy", 90), student("Cid", 60)}},
      {"empty", {}, {}, {}},
      {"all pass",
       {student("A", 60), student("B", 99)},
       {},
       {student("A", 60), student("B", 99)}},
      {"all fail",
       {student("A", 1), student("B", 2)},
       {student("A", 1), student("B", 2)},
       {}},
      {"failing last",
       {student("A", 80), student("B", 2)},
       {student("B", 2)},
       {student("A", 80)}},
      {"one name, in input order",
       {student("S", 3), student("S", 70), student("S", 1)},
       {student("S", 3), student("S", 1)},
       {student("S", 70)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A copy, because the rows are const and the call changes its argument.
    auto students = c.students;
    const auto fails = extract_fails(students);
    EXPECT_EQ(fails, c.fails);
    EXPECT_EQ(students, c.passes);
  }
}

TEST(ExtractFails, PassesTheNoHomeworkErrorOn) {
  // The failing A comes first, so the error arises after a failure has been met.
  std::list<Student_info> students{student("A", 1), {"B", 1, 1, {}}};
  EXPECT_THROW(extract_fails(students), std::domain_error);
}

}  // namespace
