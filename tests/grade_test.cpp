#include "grade.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The message of the domain error that f raises, or a note that it raised
// none.
template <typename F>
std::string domain_error_of(F f) {
  try {
    f();
  } catch (const std::domain_error& e) {
    return e.what();
  }
  return "(no domain error)";
}

TEST(Median, TakesTheMiddleOfTheSortedValues) {
  struct Case {
    std::vector<double> vec;
    double median;
  };
  const Case cases[] = {
      {{5}, 5},
      {{82, 75, 91}, 82},
      {{10, 40, 20, 30}, 25},
      // A partial sort that only places the upper middle value gets the
      // lower one wrong here.
      {{3, 1, 2, 4}, 2.5},
      {{-4, 100, -1e9, 7, 7}, 7},
      // The sum of the two middle values would overflow.
      {{-1e308, -1e308}, -1e308},
      {{1e308, 1e308, 1e308, 1e308}, 1e308},
      {{-1e308, 1e308}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.vec));
    EXPECT_EQ(median(c.vec), c.median);
  }
}

TEST(Median, RefusesAnEmptyArray) {
  EXPECT_EQ(domain_error_of([] { median({}); }), "median of an empty vector");
}

TEST(Grade, WeighsMidtermFinalAndHomeworkMedian) {
  struct Case {
    Student_info s;
    double grade;
    bool fails;
  };
  const Case cases[] = {
      {{"Ann", 60, 70, {82, 75, 91}}, 72.8, false},
      {{"Bob", 40, 55, {51}}, 50.4, true},
      {{"Abe", 50, 50, {50, 60}}, 52, true},
      {{"Even", 60, 60, {60}}, 60, false},
      // Exactly 60 only when the weighted parts are added from left to
      // right; any other order gives 59.99999999999999.
      {{"Pam", 32, 43, {91}}, 60, false},
      {{"Just", 59.999999, 59.999999, {59.999999}}, 59.999999, true},
      {{"Neg", -100, 0, {200, 300}}, 80, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s.name);
    EXPECT_DOUBLE_EQ(grade(c.s), c.grade);
    EXPECT_EQ(fgrade(c.s), c.fails);
  }
}

TEST(Grade, AddsTheWeightedPartsFromLeftToRight) {
  // The exact bits matter: they decide the sixth significant digit printed.
  EXPECT_EQ(grade(40, 55, 51.0), 0.2 * 40 + 0.4 * 55 + 0.4 * 51.0);
  EXPECT_EQ(grade(60, 70, std::vector<double>{91, 82, 75}),
            0.2 * 60 + 0.4 * 70 + 0.4 * 82);
}

TEST(Grade, LeavesTheHomeworkInInputOrder) {
  const Student_info s{"Ann", 60, 70, {91, 75, 82, 10}};
  grade(s);
  fgrade(s);
  EXPECT_EQ(s.homework, (std::vector<double>{91, 75, 82, 10}));
}

TEST(Grade, RefusesAStudentWithoutHomework) {
  const Student_info s{"Ann", 90, 80, {}};
  const std::string expected = "student has done no homework";
  EXPECT_EQ(domain_error_of([&] { grade(s); }), expected);
  EXPECT_EQ(domain_error_of([&] { fgrade(s); }), expected);
  EXPECT_EQ(domain_error_of([] { grade(1, 2, std::vector<double>{}); }),
            expected);
}

}  // namespace
