#include "table/columns.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagnostics/diagnostics.h"
#include "expected_texts.h"

using namespace failing_students;

namespace {

// The cells of a header written with commas between them.
std::vector<std::string> header_of(std::string_view text) {
  std::vector<std::string> cells;
  if (text.empty()) return cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    cells.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

std::string numbers(const std::vector<std::size_t>& columns,
                    const char* between) {
  std::string text;
  for (const std::size_t c : columns) {
    if (!text.empty()) text += between;
    text += std::to_string(c + 1);
  }
  return text;
}

// A layout as "name 1; midterm 2; final 3; homework 4 5; unused 6", its
// columns counted from 1, a name of two columns joined as "2, 1" or "1 2";
// an error as the program writes it.
std::string described(
    const std::variant<Column_layout, Layout_error>& laid_out) {
  if (const auto* error = std::get_if<Layout_error>(&laid_out)) {
    std::ostringstream err;
    std::visit(
        [&](const auto& e) {
          write_diagnostic(err, Diagnostic{0, 0, e}, std::nullopt,
                           Reading_use::report);
        },
        *error);
    return err.str();
  }
  const Column_layout& l = std::get<Column_layout>(laid_out);
  std::string text =
      "name " + numbers(l.name, l.last_name_first ? ", " : " ") + "; midterm " +
      std::to_string(l.midterm + 1) + "; final " + std::to_string(l.final + 1) +
      "; homework " +
      (l.every_other_column_is_homework ? std::string("every other")
                                        : numbers(l.homework, " "));
  if (!l.unused.empty()) text += "; unused " + numbers(l.unused, " ");
  if (l.maybe_computed)
    text += "; maybe computed " + std::to_string(*l.maybe_computed + 1);
  if (l.status) text += "; status " + std::to_string(*l.status + 1);
  return text;
}

struct Layout_case {
  const char* header;
  Column_choice choice;
  std::string layout;
};

void expect_layouts(const std::vector<Layout_case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(described(lay_out_columns(header_of(c.header), c.choice)),
              c.layout);
  }
}

TEST(ColumnLayout, FindsEachRoleByTheWordsOfItsHeader) {
  expect_layouts({
      {"Name,Student ID,Midterm,Final,HW 1",
       {},
       "name 1; midterm 3; final 4; homework 5; unused 2"},
      {"Name,HW 1,HW 2,Midterm,Final",
       {},
       "name 1; midterm 4; final 5; homework 2 3"},
      {"Name,Midterm,Final,HW 1,HW 2,HW 3,Average",
       {},
       "name 1; midterm 2; final 3; homework 4 5 6; unused 7"},
      // Words without case, among others; a computed column is no exam.
      {"ID number,Email address,Student,Quiz: Midterm exam (Real),"
       "Final Score,Final Exam (1004),Assignment: Homework 1 (Real),hw2,"
       "Course total (Real)",
       {},
       "name 3; midterm 4; final 6; homework 7 8; unused 1 2 5 9"},
      {"Name,Mid term,Final,Homework",
       {},
       "name 1; midterm 2; final 3; homework 4"},
      // Midterm or final is never homework.
      {"Name,Midterm homework,Final homework,Homework",
       {},
       "name 1; midterm 2; final 3; homework 4"},
  });
}

TEST(ColumnLayout, JoinsAFirstAndALastNameInTheHeadersOrder) {
  expect_layouts({
      {"First name,Last name,Midterm,Final,HW",
       {},
       "name 1 2; midterm 3; final 4; homework 5"},
      {"Surname,Given name,Midterm,Final,HW",
       {},
       "name 1, 2; midterm 3; final 4; homework 5"},
      {"ID,Family name,Midterm,Final,HW",
       {},
       "name 2; midterm 3; final 4; homework 5; unused 1"},
      // Not "Student ID".
      {"Student ID,Midterm,Final,HW",
       {},
       "name 1; midterm 2; final 3; homework 4"},
      {"Name,Student,Midterm,Final,HW",
       {},
       expected::diagnostic(expected::unsettled_column(
           "the names", "--name", "column 1 'Name' or column 2 'Student'"))},
  });
}

TEST(ColumnLayout, TakesAnExamByItsPlaceBesideTheOther) {
  expect_layouts({
      {"Nom,Partiel,Examen final,Devoir 1",
       {},
       "name 1; midterm 2; final 3; homework 4"},
      {"Name,Midterm,Examen,HW", {}, "name 1; midterm 2; final 3; homework 4"},
      // Found elsewhere, it tells nothing of the other.
      {"Name,A,B,Midterm,HW",
       {},
       expected::diagnostic(
           expected::unsettled_column("the final grades", "--final", ""))},
      {"Name,Final,Midterm total,HW",
       {},
       expected::diagnostic(expected::unsettled_column(
           "the midterm grades", "--midterm", "column 3 'Midterm total'"))},
      // A header in another language keeps working.
      {"Nom,Partiel,Examen,Devoir 1,Devoir 2",
       {},
       "name 1; midterm 2; final 3; homework 4 5"},
      {"", {}, "name 1; midterm 2; final 3; homework every other"},
  });
}

TEST(ColumnLayout, TakesColumnsAfterTheFinalAsHomeworkOnlyWhereAlike) {
  expect_layouts({
      {"Name,M,F,Lab 1,Lab 2,Total",
       {},
       "name 1; midterm 2; final 3; homework 4 5; unused 6"},
      {"Name,1,2,3,4", {}, "name 1; midterm 2; final 3; homework 4 5"},
      {"Name,Midterm,Final,X", {}, "name 1; midterm 2; final 3; homework 4"},
      {"Name,M,F,HA 1,Bonus 2",
       {},
       expected::diagnostic(expected::unsettled_column(
           "the homework grades", "--homework",
           "column 4 'HA 1' or column 5 'Bonus 2'"))},
      // A computed column is none of them.
      {"Name,M,F,HA 1,Durchschnitt",
       {},
       "name 1; midterm 2; final 3; homework 4; unused 5"},
      // One unlike the others, which are alike, may be their sum or mean:
      // the rows tell.
      {"Name,M,F,1,2,Extra credit",
       {},
       "name 1; midterm 2; final 3; homework 4 5 6; maybe computed 6"},
      {"Name,M,F,Lab 1,Lab 2,Lab 3,Labs",
       {},
       "name 1; midterm 2; final 3; homework 4 5 6 7; maybe computed 7"},
      {"Name,M,F,Lab 1,Lab 2,Bonus,Extra",
       {},
       expected::diagnostic(expected::unsettled_column(
           "the homework grades", "--homework",
           "column 4 'Lab 1', column 5 'Lab 2', column 6 'Bonus' or column 7 "
           "'Extra'"))},
      {"Name,M,F",
       {},
       expected::diagnostic(expected::unsettled_column("the homework grades",
                                                       "--homework", ""))},
      {"Name,Project,Midterm,Final,Homework total",
       {},
       expected::diagnostic(expected::unsettled_column(
           "the homework grades", "--homework", "column 5 'Homework total'"))},
  });
}

TEST(ColumnLayout, NamesTheCandidatesOfARoleThatSeveralColumnsFit) {
  expect_layouts({
      {"Name,Midterm,Final project,Final paper,HW",
       {},
       expected::diagnostic(expected::unsettled_column(
           "the final grades", "--final",
           "column 3 'Final project' or column 4 'Final paper'"))},
      {"Name,Midterm 1,Midterm 2,Final,HW,Midterm average",
       {},
       expected::diagnostic(expected::unsettled_column(
           "the midterm grades", "--midterm",
           "column 2 'Midterm 1', column 3 'Midterm 2' or column 6 'Midterm "
           "average'"))},
  });
}

TEST(ColumnLayout, TakesTheColumnsTheUserNamesBeforeTheWords) {
  Column_choice final_exam;
  final_exam.final = "FINAL EXAM";
  Column_choice by_number;
  by_number.midterm = "4";
  by_number.final = "2";
  Column_choice names;
  names.name = {"Last", "First"};
  Column_choice assignments;
  // A '*' matches no text too.
  assignments.homework = {"Assignment:*", "quiz 3*"};
  // A header's text before a column's number.
  Column_choice second;
  second.homework = {"4"};
  Column_choice missing;
  missing.final = "Exam";
  Column_choice too_far;
  too_far.homework = {"6"};
  expect_layouts({
      {"Name,Midterm,Final project,Final exam,HW", final_exam,
       "name 1; midterm 2; final 4; homework 5; unused 3"},
      {"Name,A,B,C,HW 1", by_number,
       "name 1; midterm 4; final 2; homework 5; unused 3"},
      {"ID,First,Last,Midterm,Final,HW", names,
       "name 3 2; midterm 4; final 5; homework 6; unused 1"},
      // Only those named are homework.
      {"Name,Midterm,Final,Assignment: HW 1,Assignment: HW 2,Quiz 3,HW 3",
       assignments, "name 1; midterm 2; final 3; homework 4 5 6; unused 7"},
      {"Name,Midterm,Final,Quiz,4", second,
       "name 1; midterm 2; final 3; homework 5; unused 4"},
      {"Name,Midterm,Final exam,HW", missing,
       expected::diagnostic(expected::unmatched_column(
           "--final", "Exam",
           "1 'Name', 2 'Midterm', 3 'Final exam', 4 'HW'"))},
      {"Name,,Midterm,Final,HW", too_far,
       expected::diagnostic(expected::unmatched_column(
           "--homework", "6",
           "1 'Name', 2 (no header), 3 'Midterm', 4 'Final', 5 'HW'"))},
  });
}

// Without a header, a column is named by its number among the first row's
// cells; a number past them is no column, so that no role reaches far
// beyond the rows.
TEST(ColumnLayout, NamesAColumnWithoutAHeaderWithinTheFirstRow) {
  Column_choice missing;
  missing.final = "Exam";
  Column_choice sixth;
  sixth.homework = {"6"};
  Column_choice far;
  far.homework = {"999999999"};
  const struct {
    Column_choice choice;
    std::size_t row_width;
    std::string layout;
  } cases[] = {
      {missing, 4,
       expected::diagnostic(
           expected::unmatched_column("--final", "Exam", "4"))},
      {sixth, 6, "name 1; midterm 2; final 3; homework 6"},
      {sixth, 5,
       expected::diagnostic(
           expected::unmatched_column("--homework", "6", "5"))},
      {far, 4,
       expected::diagnostic(
           expected::unmatched_column("--homework", "999999999", "4"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(described(lay_out_columns({}, c.choice, c.row_width)), c.layout);
  }
}

// A column named for two roles would give one grade to both.
TEST(ColumnLayout, RefusesAColumnNamedForTwoRoles) {
  Column_choice number_and_text;
  number_and_text.midterm = "3";
  number_and_text.final = "Final";
  Column_choice name_and_final;
  name_and_final.name = {"1"};
  name_and_final.final = "name";
  Column_choice final_and_homework;
  final_and_homework.final = "4";
  final_and_homework.homework = {"hw 1"};
  Column_choice homework_pattern;
  homework_pattern.final = "3";
  homework_pattern.homework = {"*"};
  expect_layouts({
      {"Name,Midterm,Final,HW 1", number_and_text,
       expected::diagnostic(
           expected::column_named_twice("--midterm", "--final", "3 'Final'"))},
      {"Name,Midterm,Final,HW 1", name_and_final,
       expected::diagnostic(
           expected::column_named_twice("--name", "--final", "1 'Name'"))},
      {"Name,Midterm,Final,HW 1", final_and_homework,
       expected::diagnostic(
           expected::column_named_twice("--final", "--homework", "4 'HW 1'"))},
      // A pattern leaves the columns of other roles to them.
      {"Name,Midterm,Final,HW 1", homework_pattern,
       "name 1; midterm 2; final 3; homework 4"},
  });
}

}  // namespace

namespace {

// What platforms write around a label is not its words: text in brackets of
// any kind, and all from " |" on; words are compared without case and
// without accents.
TEST(ColumnLayout, ReadsLabelsAsPlatformsDecorateThem) {
  expect_layouts({
      {"Student,Homework 1 [Total Pts: 100 Score] |301,Homework 2 [Total Pts: "
       "100 Score] |302,Midterm [Total Pts: 100 Score] |304,Final [Total Pts: "
       "100 Score] |305",
       {},
       "name 1; midterm 4; final 5; homework 2 3"},
      {"Name,Midterm Exam (1004),Final Exam Points Grade <Numeric "
       "MaxPoints:100 Weight:40>,HW {1}",
       {},
       "name 1; midterm 2; final 3; homework 4"},
      {"NAME,MIDTERM,FINAL,HOMEWORK 1",
       {},
       "name 1; midterm 2; final 3; homework 4"},
      {"Nom,Prenom,Partiel,Examen final,Devoir 1",
       {},
       "name 1, 2; midterm 3; final 4; homework 5"},
      {"NOM,PRÉNOM,PARTIEL,EXAMEN FINAL,DEVOIR 1",
       {},
       "name 1, 2; midterm 3; final 4; homework 5"},
      // One word, however long, letters beyond ASCII and all.
      {"Name,Zwischenprüfung,Abschlussprüfung,Hausaufgabe 1",
       {},
       "name 1; midterm 2; final 3; homework 4"},
      // A weight beside the same words without it: the weighted part.
      {"Name,Midterm,Midterm (20%),Final,Final [40 %],Homework,Homework (40%)",
       {},
       "name 1; midterm 2; final 4; homework 6; unused 3 5 7"},
      // A weight alone says nothing of the column.
      {"Name,Midterm (20%),Final (40%),HW 1 (40%)",
       {},
       "name 1; midterm 2; final 3; homework 4"},
      {"Name,Status,Midterm,Final,HW 1",
       {},
       "name 1; midterm 3; final 4; homework 5; status 2"},
  });
}

// The table's words in each of its languages, as their spreadsheets and
// platforms label the columns.
TEST(ColumnLayout, FindsRolesByTheWordsOfSevenLanguages) {
  expect_layouts({
      {"Nachname,Vorname,Klausur,Abschlussprüfung,Hausaufgabe 1,Hausaufgabe 2",
       {},
       "name 1, 2; midterm 3; final 4; homework 5 6"},
      {"Name,Vorname,Zwischenprüfung,Abschlussprüfung,Hausaufgabe,Summe",
       {},
       "name 1, 2; midterm 3; final 4; homework 5; unused 6"},
      {"Nom,Prénom,Partiel,Examen final,Devoir 1,Devoir 2,Moyenne",
       {},
       "name 1, 2; midterm 3; final 4; homework 5 6; unused 7"},
      {"Élève,Devoir surveillé,Examen final,Devoir 1,Devoir 2",
       {},
       "name 1; midterm 2; final 3; homework 4 5"},
      {"Alumno,Parcial,Examen final,Tarea 1,Tarea 2,Nota final",
       {},
       "name 1; midterm 2; final 3; homework 4 5; unused 6"},
      {"Nombre,Apellidos,Parcial,Final,Tarea 1",
       {},
       "name 1 2; midterm 3; final 4; homework 5"},
      {"Cognome,Nome,Compito in classe,Esame finale,Compito 1,Media",
       {},
       "name 1, 2; midterm 3; final 4; homework 5; unused 6"},
      {"Naam,Voornaam,Tussentoets,Eindtoets,Huiswerk 1,Gemiddelde",
       {},
       "name 1, 2; midterm 3; final 4; homework 5; unused 6"},
      {"Aluno,Teste intercalar,Exame final,Tarefa 1,Tarefa 2,Média",
       {},
       "name 1; midterm 2; final 3; homework 4 5; unused 6"},
      // A word of no list is no role: the places decide.
      {"Navn,Midtvejs,Eksamen,Opgave 1",
       {},
       "name 1; midterm 2; final 3; homework 4"},
  });
}

// A grade word beside a role's word says what the column holds; alone, or
// with the course's words, it is the course's grade. Of two columns with a
// role's word, the exam's wins; an exam of no kind said is the final, or
// the midterm beside a final.
TEST(ColumnLayout, TellsTheExamsFromTheCoursesGrade) {
  expect_layouts({
      {"Name,Midterm Score,Final Exam Grade,Homework 1 Points Grade,Final "
       "Grade",
       {},
       "name 1; midterm 2; final 3; homework 4; unused 5"},
      {"Name,Midterm,Final,HW 1,Final Score,Course Points,Score",
       {},
       "name 1; midterm 2; final 3; homework 4; unused 5 6 7"},
      {"Name,Midterm,Final project,Final exam,HW",
       {},
       "name 1; midterm 2; final 4; homework 5; unused 3"},
      {"Name,HW 1,HW 2,Exam",
       {},
       expected::diagnostic(
           expected::unsettled_column("the midterm grades", "--midterm", ""))},
      {"Name,Quiz,Exam,HW 1", {}, "name 1; midterm 2; final 3; homework 4"},
      {"Name,Test,Final,HW 1", {}, "name 1; midterm 2; final 3; homework 4"},
      {"Name,Final,Test,HW 1", {}, "name 1; midterm 3; final 2; homework 4"},
      // A column with an exam's word is never homework.
      {"Name,Midterm,Final exam,Homework Final Score,Assignment: Final "
       "project,HW 1",
       {},
       "name 1; midterm 2; final 3; homework 6; unused 4 5"},
  });
}

}  // namespace
