#include "table/not_students.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "table/column_words.h"
#include "text/letter_folding.h"

namespace failing_students {

namespace {

// The names of rows that are not students', folded: what platforms add
// above or below the students, statistics of each column, a platform's
// test student.
constexpr std::string_view not_students[] = {
    "anzahl",
    "average",
    "categoria",
    "categorie",
    "category",
    "class average",
    "count",
    "date",
    "desviacion estandar",
    "desviacion tipica",
    "desvio padrao",
    "deviazione standard",
    "due",
    "due date",
    "durchschnitt",
    "ecart type",
    "gemiddelde",
    "gewicht",
    "gewichtung",
    "highest",
    "hochster wert",
    "hoogste",
    "kategorie",
    "laagste",
    "lowest",
    "manual posting",
    "mean",
    "media",
    "mediaan",
    "median",
    "mediana",
    "mediane",
    "mittelwert",
    "moda",
    "mode",
    "moyenne",
    "muted",
    "niedrigster wert",
    "out of",
    "peso",
    "poids",
    "points",
    "points possible",
    "ponderacion",
    "possible points",
    "promedio",
    "range",
    "read only",
    "standaarddeviatie",
    "standard deviation",
    "standardabweichung",
    "std dev",
    "student test",
    "test student",
    "total",
    "totals",
    "weging",
    "weight",
};
// Kept in order, for a binary search of every name.
static_assert(std::is_sorted(std::begin(not_students), std::end(not_students)));

// What a status column says of a student who has left, folded.
constexpr std::string_view left_course[] = {
    "abandon",      "abandonne",     "abgemeldet", "ausgetreten", "baja",
    "dado de baja", "desinscrit",    "desistente", "dropped",     "gestopt",
    "inactief",     "inactif",       "inactiva",   "inactive",    "inactivo",
    "inaktiv",      "inativa",       "inativo",    "inattiva",    "inattivo",
    "retirada",     "retirado",      "retire",     "retiree",     "ritirata",
    "ritirato",     "uitgeschreven", "unenrolled", "withdrawn",   "withdrew",
};
static_assert(std::is_sorted(std::begin(left_course), std::end(left_course)));

// What a role column says of one of the course's staff, folded.
constexpr std::string_view course_staff[] = {
    "assistant",
    "begeleider",
    "designer",
    "docent",
    "docente",
    "dozent",
    "enseignant",
    "grader",
    "insegnante",
    "instructor",
    "lehrer",
    "lehrkraft",
    "leraar",
    "monitor",
    "non editing teacher",
    "observador",
    "observateur",
    "observer",
    "osservatore",
    "profesor",
    "professeur",
    "professor",
    "staff",
    "ta",
    "teacher",
    "teaching assistant",
    "tutor",
};
static_assert(std::is_sorted(std::begin(course_staff), std::end(course_staff)));

bool is_grade_word(std::string_view word) {
  const auto table = column_word_table();
  return std::any_of(table.begin(), table.end(), [&](const Column_word& w) {
    return w.meaning == Word_meaning::grade && word == w.words;
  });
}

bool is_listed(std::string_view phrase) {
  return std::binary_search(std::begin(not_students), std::end(not_students),
                            phrase);
}

}  // namespace

bool names_no_student(std::string_view name) {
  // Every name is looked at: folded in place, and one longer than any on
  // the list, a grade word after it included, is a student's.
  std::array<char, 48> buffer{};
  const std::optional<std::string_view> phrase = folded_phrase(name, buffer);
  if (!phrase) return false;
  if (is_listed(*phrase)) return true;
  // A statistic of a grade word ("Highest Score") is the statistic.
  const std::size_t blank = phrase->rfind(' ');
  return blank != std::string_view::npos &&
         is_listed(phrase->substr(0, blank)) &&
         is_grade_word(phrase->substr(blank + 1));
}

bool says_student_left(std::string_view status) {
  std::array<char, 48> buffer{};
  const std::optional<std::string_view> phrase = folded_phrase(status, buffer);
  return phrase && std::binary_search(std::begin(left_course),
                                      std::end(left_course), *phrase);
}

bool says_staff(std::string_view role) {
  std::array<char, 48> buffer{};
  const std::optional<std::string_view> phrase = folded_phrase(role, buffer);
  return phrase && std::binary_search(std::begin(course_staff),
                                      std::end(course_staff), *phrase);
}

Extreme_name extreme_named(std::string_view name) {
  // Every student's name is looked at: one without an M (no letter folds
  // to one) is none, without folding it.
  if (std::none_of(name.begin(), name.end(),
                   [](char c) { return c == 'M' || c == 'm'; }))
    return Extreme_name::none;
  std::array<char, 16> buffer{};
  const std::optional<std::string_view> phrase = folded_phrase(name, buffer);
  if (!phrase) return Extreme_name::none;
  for (const std::string_view w : {"max", "maximum", "maximo", "massimo"})
    if (*phrase == w) return Extreme_name::highest;
  for (const std::string_view w : {"min", "minimum", "minimo"})
    if (*phrase == w) return Extreme_name::lowest;
  return Extreme_name::none;
}

}  // namespace failing_students
