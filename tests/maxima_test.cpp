/*
 * Runs tables of labels and row names through the three readers of maxima: the points in a
 * column's label, the weight in its label, and the name of a row that holds maxima.
 */
#include "table/maxima.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace failing_students;

namespace {

TEST(MaximumInLabel, ReadsThePointsAColumnIsOutOf) {
  struct Label_case {
    std::string_view label;
    std::optional<double> maximum;
  };
  // The numbers are compared exactly, which works because 12.5 and the whole numbers have exact
  // doubles. "12,5" must give 12.5 too, and a maximum of 0 counts as none.
  const Label_case cases[] = {
      {"Homework 1 [Total Pts: 50 Score] |301", 50},
      {"Final Exam Points Grade <Numeric MaxPoints:80 Weight:40>", 80},
      {"Quiz (Points: 12.5)", 12.5},
      {"Quiz (out of 40)", 40},
      {"Quiz /20", 20},
      {"Quiz (/ 20)", 20},
      {"Devoir 1 (sur 20)", 20},
      {"Devoir 1 (bar\xc3\xa8me: 20)", 20},
      {"Hausaufgabe 1 (Punkte: 12,5)", 12.5},
      {"Quiz (50 pts)", 50},
      {"MAX POINTS: 30", 30},
      // A percentage weighs the column; a weight is no maximum.
      {"Midterm (20%)", std::nullopt},
      {"Midterm (out of 20 %)", std::nullopt},
      {"Midterm <Weight:40>", std::nullopt},
      // Numbers that are part of the label, or a platform's column number.
      {"Homework 10 Points", std::nullopt},
      {"HW 1 (1004)", std::nullopt},
      {"HW 1/2", std::nullopt},
      {"Homework 3", std::nullopt},
      {"Quiz (Points: 0)", std::nullopt},
      {"Quiz (Points 50)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(maximum_in_label(c.label), c.maximum);
  }
}

TEST(HoldsWeight, TakesAPercentageAloneInBrackets) {
  for (const std::string_view label : {"Homework (40%)", "Midterm [20 %]",
                                       "Final ( 12.5% )", "HW (1004) (5%)"})
    EXPECT_TRUE(holds_weight(label)) << label;
  // The number and its percent sign must fill a closed pair of brackets: "Final (out of 20%)" has
  // words beside them, and "Quiz (20%" is left open.
  for (const std::string_view label :
       {"Homework 40%", "Midterm (20)", "Final (out of 20%)", "HW <Weight:40>",
        "Quiz (%)", "Quiz (20%"})
    EXPECT_FALSE(holds_weight(label)) << label;
}

// Case and the blanks around a name do not matter, but the whole name must match: "Points" and
// "Points Possible" name the row, "Possible" alone does not.
TEST(NamesMaximaRow, KnowsTheRowsOfMaximaOfEachLanguage) {
  for (const std::string_view name :
       {"Points Possible", "  points possible ", "Out of", "Punkte",
        "Bar\xc3\xa8me", "Puntos posibles", "Punteggio massimo", "Maximaal",
        "Points", "PTS", "Maximum"})
    EXPECT_TRUE(names_maxima_row(name)) << name;
  // A first name is never the maxima's label, whatever the row holds.
  for (const std::string_view name :
       {"Max", "Min", "Total", "Ann Lee", "Possible", "Max Mustermann", ""})
    EXPECT_FALSE(names_maxima_row(name)) << name;
}

}  // namespace
