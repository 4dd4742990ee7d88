#include "extract_fails.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

// A student whose grade is g: every grade the same.
Student_info student(const std::string& name, double g) {
  return {name, g, g, {g}};
}

std::vector<std::string> names(const std::list<Student_info>& l) {
  std::vector<std::string> result;
  for (const auto& s : l) result.push_back(s.name);
  return result;
}

TEST(ExtractFails, SplitsTheListKeepingBothOrders) {
  struct Case {
    const char* label;
    std::list<Student_info> students;
    std::vector<std::string> fails;
    std::vector<std::string> passes;
  };
  const Case cases[] = {
      {"mixed",
       {student("Zoe", 10), student("Amy", 90), student("Bob", 59),
        student("Cid", 60), student("Dan", 0)},
       {"Zoe", "Bob", "Dan"},
       {"Amy", "Cid"}},
      {"empty", {}, {}, {}},
      {"all pass", {student("A", 60), student("B", 99)}, {}, {"A", "B"}},
      {"all fail", {student("A", 1), student("B", 2)}, {"A", "B"}, {}},
      {"failing last", {student("A", 80), student("B", 2)}, {"B"}, {"A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto students = c.students;
    const auto fails = extract_fails(students);
    EXPECT_EQ(names(fails), c.fails);
    EXPECT_EQ(names(students), c.passes);
  }
}

TEST(ExtractFails, KeepsTheWholeRecordsItMoves) {
  std::list<Student_info> students{{"Bob", 40, 55, {51, 3, 99}}};
  const auto fails = extract_fails(students);
  ASSERT_EQ(fails.size(), 1U);
  EXPECT_EQ(fails.front().midterm, 40);
  EXPECT_EQ(fails.front().final, 55);
  EXPECT_EQ(fails.front().homework, (std::vector<double>{51, 3, 99}));
}

TEST(ExtractFails, PassesTheNoHomeworkErrorOn) {
  std::list<Student_info> students{student("A", 1), {"B", 1, 1, {}}};
  EXPECT_THROW(extract_fails(students), std::domain_error);
}

}  // namespace
