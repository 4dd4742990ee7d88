#include "grading/grade.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace failing_students;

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
  struct Grade_case {
    std::vector<double> vec;
    double median;
  };
  const Grade_case cases[] = {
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
  struct Grade_case {
    Student_info s;
    double grade;
    bool fails;
  };
  const Grade_case cases[] = {
      {{"Ann", 60, 70, {82, 75, 91}}, 72.8, false},
      {{"Bob", 40, 55, {51}}, 50.4, true},
      {{"Abe", 50, 50, {50, 60}}, 52, true},
      {{"Cleo", 88, 90, {95}}, 91.6, false},
      {{"Even", 60, 60, {60}}, 60, false},
      // Exactly 60 each (86 + 2 * 86 + 2 * 21 is 300, and so on), which
      // 0.2 * m + 0.4 * f + 0.4 * h misses by a rounding: they must pass.
      {{"Ben", 86, 86, {21, 15, 30}}, 60, false},
      {{"Ann81", 81, 81, {20, 28, 29, 35}}, 60, false},
      {{"Pam", 32, 43, {91}}, 60, false},
      {{"Half", 59.5, 60.5, {59.5, 60, 60.5}}, 60.1, false},
      // Every part the same grade gives that grade.
      {{"Just", 59.999999, 59.999999, {59.999999}}, 59.999999, true},
      {{"Neg", -100, 0, {200, 300}}, 80, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s.name);
    EXPECT_EQ(grade(c.s), c.grade);
    EXPECT_EQ(fgrade(c.s), c.fails);
  }
}

TEST(Fgrade, DecidesOnTheGradesAsDecimals) {
  // Each row's grades make midterm + 2 final + 2 median exactly 300 as
  // written, a 60 that passes, though the doubles nearest them add up to
  // just under 300; or, for those that fail, just under it as written.
  struct Decision_case {
    Student_info s;
    bool fails;
  };
  const Decision_case cases[] = {
      {{"Cem", 57.4, 99.6, {21.7}}, false},
      {{"Dora", 59.4, 98.6, {21.7}}, false},
      {{"Ann", 56.12, 99.96, {21.98}}, false},
      {{"Median", 57.4, 99.6, {10, 21.7, 90}}, false},
      {{"Midpoint", 57.4, 99.6, {21.6, 21.8}}, false},
      // Far from 60 in size, and 300 all the same.
      {{"Large", 1e20, -5e19, {150}}, false},
      // 24712367365847290 is the shortest decimal of the first double:
      // 24712367365847290 - 2 * 12356183682923644 + 2 * 149 is 300.
      {{"Whole", 24712367365847288.0, -12356183682923644.0, {149}}, false},
      {{"Just", 59.99, 59.99, {59.99}}, true},
      {{"Six", 59.999999, 59.999999, {59.999999}}, true},
      {{"Tiny", 60, 60, {59.99999999999999}}, true},
      {{"Below", 57.4, 99.6, {21.699999999999996}}, true},
      {{"Tie", 60, 60, {59, 61}}, false},
      {{"Zero", -0.0, -0.0, {-0.0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s.name);
    EXPECT_EQ(fgrade(c.s), c.fails);
  }
}

// Grades in points out of maxima, each a percentage of its maximum: the
// decision on the exact percentages, the shown grade from them.
TEST(Fgrade, DecidesOnPointsAsExactPercentagesOfTheirMaxima) {
  struct Points_case {
    const char* label;
    Student_info s;
    Grade_maxima maxima;
    bool fails;
    double shown;
  };
  const Points_case cases[] = {
      // 90 %, 80 %, and the median of 90 % and 100 %.
      {"halves and tenths",
       {"Ann", 45, 80, {9, 10}},
       {50, 0, {10, 10}},
       false,
       88},
      {"points of a grade in percent",
       {"Bob", 20, 55, {5, 5}},
       {50, 100, {10, 10}},
       true,
       50},
      // Thirds make exactly 60; in doubles, 59.999999999999986.
      {"thirds", {"Cid", 2.4, 2.8, {0.5}}, {3, 3, {3}}, false, 60},
      {"sevenths", {"Dan", 0.8, 6.0, {4.1}}, {7, 7, {7}}, false, 60},
      {"just under the thirds",
       {"Eve", 2.4, 2.8, {0.49}},
       {3, 3, {3}},
       true,
       59.8667},
      // The median is taken among the percentages: 50 %, 60 % and 100 %,
      // not among the points 5, 3 and 10.
      {"the median of percentages",
       {"Fay", 60, 60, {5, 3, 10}},
       {0, 0, {10, 5, 10}},
       false,
       60},
      {"a grade that is a percentage already beside points",
       {"Gus", 40, 25, {5}},
       {0, 50, {10}},
       true,
       48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Student_info s = c.s;
    s.maxima = std::make_shared<const Grade_maxima>(c.maxima);
    EXPECT_EQ(fgrade(s), c.fails);
    EXPECT_NEAR(shown_grade(s), c.shown, 5e-5);
    EXPECT_NEAR(grade(s), c.shown, 5e-5);
  }
}

TEST(Grade, StaysFiniteWhereTheWeightedSumWouldOverflow) {
  struct Grade_case {
    double midterm;
    double final;
    double homework;
    double grade;
  };
  // The mean of the weighted parts is finite in each; the doubled sum is
  // not.
  const Grade_case cases[] = {
      {50, 50, -1e308, -4e307},
      {50, -1e308, 1e308, 0},
      {1e308, 1e308, -1e308, 2e307},
      {1e308, 1e308, 1e308, 1e308},
      {-1.7e308, -1.7e308, -1.7e308, -1.7e308},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(
        std::vector<double>{c.midterm, c.final, c.homework}));
    EXPECT_DOUBLE_EQ(grade(c.midterm, c.final, c.homework), c.grade);
  }
}

TEST(Grade, DividesAFiniteSumAsItIs) {
  // Scaled down first, as an overflowing sum is, eight of the smallest
  // doubles would come to nothing; divided by 5 they are nearest two.
  constexpr double least = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(grade(8 * least, 0, 0), 2 * least);
}

TEST(ShownGrade, IsTheGradeOfTheDecimalsWhereDoublesLoseItsDigits) {
  struct Shown_case {
    Student_info s;
    double shown;
  };
  const Shown_case cases[] = {
      // Where large grades cancel: 1e17 + 10 - 99999999999999720 is 290,
      // a fifth of which is 58; in doubles the sum is 304, shown as 60.8.
      {{"Ann", 1e17, 5, {-49999999999999860.0}}, 58},
      // -1e300 + 100 + 1e300 is 100, which doubles lose whole.
      {{"Ben", -1e300, 50, {5e299}}, 20},
      {{"Cy", 40, 1e20, {-1e20, 5, -1e20}}, 8},
      // A zero keeps the sign of the doubles: -0 for grades of -0, and 0
      // where large grades cancel to nothing.
      {{"Zero", -0.0, -0.0, {-0.0}}, -0.0},
      {{"Gone", 2e300, -1e300, {0}}, 0.0},
      {{"Nil", 0.1, 0.1, {-0.15}}, 0.0},
      // Grades of one sign lose no digit shown: the doubles' grade stands,
      // the division's rounding and all (exactly 60 in decimals).
      {{"Dee", 57.4, 99.6, {21.7}}, 59.999999999999986},
      {{"Eve", 1e-320, 1e-320, {1e-320}}, 1e-320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s.name);
    const double shown = shown_grade(c.s);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::signbit(shown), std::signbit(c.shown));
  }
}

TEST(Median, LeavesTheCallersArrayInItsOrder) {
  const std::vector<double> order{91, 75, 82, 10};
  std::vector<double> hw = order;
  EXPECT_EQ(median(hw), 78.5);
  EXPECT_EQ(hw, order);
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
