#include "csv_not_students.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "column_words.h"
#include "letter_folding.h"

namespace {

// The names of rows that are not students', folded: what platforms add
// above or below the students, statistics of each column, a platform's
// test student.
constexpr std::string_view not_students[] = {
    // Rows that describe the columns.
    "points possible", "possible points", "points", "date", "due date", "due",
    "weight", "category", "out of", "manual posting", "muted", "read only",
    // Statistics.
    "class average", "average", "mean", "median", "mode", "total", "totals",
    "highest", "lowest", "std dev", "standard deviation", "count", "range",
    "durchschnitt", "mittelwert", "standardabweichung", "anzahl",
    "hochster wert", "niedrigster wert", "moyenne", "mediane", "ecart type",
    "promedio", "media", "mediana", "moda", "desviacion estandar",
    "desviacion tipica", "deviazione standard", "gemiddelde", "mediaan",
    "standaarddeviatie", "hoogste", "laagste", "desvio padrao",
    // A platform's test student, and "Student, Test".
    "test student", "student test"};

bool is_grade_word(const std::string& word) {
  const auto table = column_word_table();
  return std::any_of(table.begin(), table.end(), [&](const Column_word& w) {
    return w.meaning == Word_meaning::grade && word == w.words;
  });
}

}  // namespace

bool names_no_student(std::string_view name) {
  std::vector<std::string> words = folded_words(name);
  // A statistic of a grade word ("Highest Score") is the statistic.
  if (words.size() > 1 && is_grade_word(words.back())) words.pop_back();
  std::string joined;
  for (const std::string& w : words) {
    if (!joined.empty()) joined += ' ';
    joined += w;
  }
  return std::find(std::begin(not_students), std::end(not_students), joined) !=
         std::end(not_students);
}
