#include "table/column_words.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "text/letter_folding.h"

namespace failing_students {

namespace {

using M = Word_meaning;

// Words as they are folded: lower case, without accents. Where a word is
// ambiguous in a language (German "Aufgabe" is any task, Portuguese
// "Trabalho" any piece of work), it is left out.
constexpr Column_word table[] = {
    // Names: a cell's words are these exactly.
    {"student", M::full_name, "en"},
    {"student name", M::full_name, "en"},
    {"full name", M::full_name, "en"},
    {"pupil", M::full_name, "en"},
    {"learner", M::full_name, "en"},
    {"name", M::full_or_last_name, "en"},
    {"first name", M::first_name, "en"},
    {"given name", M::first_name, "en"},
    {"forename", M::first_name, "en"},
    {"last name", M::last_name, "en"},
    {"surname", M::last_name, "en"},
    {"family name", M::last_name, "en"},
    {"name", M::full_or_last_name, "de"},
    {"schuler", M::full_name, "de"},
    {"schulerin", M::full_name, "de"},
    {"schulername", M::full_name, "de"},
    {"studentin", M::full_name, "de"},
    {"vollstandiger name", M::full_name, "de"},
    {"vorname", M::first_name, "de"},
    {"nachname", M::last_name, "de"},
    {"familienname", M::last_name, "de"},
    {"nom", M::full_or_last_name, "fr"},
    {"eleve", M::full_name, "fr"},
    {"etudiant", M::full_name, "fr"},
    {"etudiante", M::full_name, "fr"},
    {"nom complet", M::full_name, "fr"},
    {"prenom", M::first_name, "fr"},
    {"nom de famille", M::last_name, "fr"},
    {"nombre", M::full_or_first_name, "es"},
    {"alumno", M::full_name, "es"},
    {"alumna", M::full_name, "es"},
    {"estudiante", M::full_name, "es"},
    {"nombre completo", M::full_name, "es"},
    {"apellido", M::last_name, "es"},
    {"apellidos", M::last_name, "es"},
    {"nome", M::full_or_first_name, "it"},
    {"studente", M::full_name, "it"},
    {"studentessa", M::full_name, "it"},
    {"alunno", M::full_name, "it"},
    {"alunna", M::full_name, "it"},
    {"nome completo", M::full_name, "it"},
    {"cognome", M::last_name, "it"},
    {"naam", M::full_or_last_name, "nl"},
    {"leerling", M::full_name, "nl"},
    {"volledige naam", M::full_name, "nl"},
    {"voornaam", M::first_name, "nl"},
    {"roepnaam", M::first_name, "nl"},
    {"achternaam", M::last_name, "nl"},
    {"familienaam", M::last_name, "nl"},
    {"nome", M::full_or_first_name, "pt"},
    {"aluno", M::full_name, "pt"},
    {"aluna", M::full_name, "pt"},
    {"estudante", M::full_name, "pt"},
    {"primeiro nome", M::first_name, "pt"},
    {"sobrenome", M::last_name, "pt"},
    {"apelido", M::last_name, "pt"},
    // Grades: a cell's words hold these, a number after a word aside
    // ("HW1", "Test2").
    {"midterm", M::midterm, "en"},
    {"mid term", M::midterm, "en"},
    {"zwischenprufung", M::midterm, "de"},
    {"zwischenklausur", M::midterm, "de"},
    {"zwischentest", M::midterm, "de"},
    {"partiel", M::midterm, "fr"},
    {"devoir surveille", M::class_test, "fr"},
    {"devoir sur table", M::class_test, "fr"},
    {"parcial", M::midterm, "es"},
    {"intermedio", M::midterm, "it"},
    {"intermedia", M::midterm, "it"},
    {"compito in classe", M::class_test, "it"},
    {"tussentoets", M::midterm, "nl"},
    {"deeltentamen", M::midterm, "nl"},
    {"tussentijdse", M::midterm, "nl"},
    {"intercalar", M::midterm, "pt"},
    {"final", M::final, "en"},
    {"abschlussprufung", M::final, "de"},
    {"abschlussklausur", M::final, "de"},
    {"abschlusstest", M::final, "de"},
    {"endklausur", M::final, "de"},
    {"final", M::final, "fr"},
    {"finale", M::final, "fr"},
    {"final", M::final, "es"},
    {"finale", M::final, "it"},
    {"eindtoets", M::final, "nl"},
    {"eindexamen", M::final, "nl"},
    {"eindtentamen", M::final, "nl"},
    {"final", M::final, "pt"},
    {"exam", M::exam, "en"},
    {"examination", M::exam, "en"},
    {"test", M::exam, "en"},
    {"klausur", M::exam, "de"},
    {"prufung", M::exam, "de"},
    {"test", M::exam, "de"},
    {"examen", M::exam, "fr"},
    {"controle", M::exam, "fr"},
    {"examen", M::exam, "es"},
    {"prueba", M::exam, "es"},
    {"esame", M::exam, "it"},
    {"prova", M::exam, "it"},
    {"verifica", M::exam, "it"},
    {"toets", M::exam, "nl"},
    {"tentamen", M::exam, "nl"},
    {"examen", M::exam, "nl"},
    {"exame", M::exam, "pt"},
    {"prova", M::exam, "pt"},
    {"teste", M::exam, "pt"},
    {"homework", M::homework, "en"},
    {"hw", M::homework, "en"},
    {"assignment", M::homework, "en"},
    {"assignments", M::homework, "en"},
    {"hausaufgabe", M::homework, "de"},
    {"hausaufgaben", M::homework, "de"},
    {"devoir", M::homework, "fr"},
    {"devoirs", M::homework, "fr"},
    {"tarea", M::homework, "es"},
    {"tareas", M::homework, "es"},
    {"deberes", M::homework, "es"},
    {"compito", M::homework, "it"},
    {"compiti", M::homework, "it"},
    {"huiswerk", M::homework, "nl"},
    {"opdracht", M::homework, "nl"},
    {"tarefa", M::homework, "pt"},
    {"tarefas", M::homework, "pt"},
    {"trabalho de casa", M::homework, "pt"},
    {"tpc", M::homework, "pt"},
    // Computed columns.
    {"total", M::computed, "en"},
    {"totals", M::computed, "en"},
    {"subtotal", M::computed, "en"},
    {"average", M::computed, "en"},
    {"avg", M::computed, "en"},
    {"mean", M::computed, "en"},
    {"sum", M::computed, "en"},
    {"weighted", M::computed, "en"},
    {"current", M::computed, "en"},
    {"unposted", M::computed, "en"},
    {"percent", M::computed, "en"},
    {"percentage", M::computed, "en"},
    {"rank", M::computed, "en"},
    {"letter", M::computed, "en"},
    {"numerator", M::computed, "en"},
    {"denominator", M::computed, "en"},
    {"durchschnitt", M::computed, "de"},
    {"mittelwert", M::computed, "de"},
    {"summe", M::computed, "de"},
    {"gesamt", M::computed, "de"},
    {"gesamtnote", M::computed, "de"},
    {"endnote", M::computed, "de"},
    {"moyenne", M::computed, "fr"},
    {"somme", M::computed, "fr"},
    {"total", M::computed, "fr"},
    {"promedio", M::computed, "es"},
    {"media", M::computed, "es"},
    {"suma", M::computed, "es"},
    {"total", M::computed, "es"},
    {"media", M::computed, "it"},
    {"totale", M::computed, "it"},
    {"somma", M::computed, "it"},
    {"gemiddelde", M::computed, "nl"},
    {"totaal", M::computed, "nl"},
    {"som", M::computed, "nl"},
    {"media", M::computed, "pt"},
    {"soma", M::computed, "pt"},
    {"total", M::computed, "pt"},
    // Grade words, and the words of the course's grade beside them.
    {"grade", M::grade, "en"},
    {"grades", M::grade, "en"},
    {"score", M::grade, "en"},
    {"points", M::grade, "en"},
    {"pts", M::grade, "en"},
    {"mark", M::grade, "en"},
    {"marks", M::grade, "en"},
    {"note", M::grade, "de"},
    {"punkte", M::grade, "de"},
    {"punktzahl", M::grade, "de"},
    {"note", M::grade, "fr"},
    {"points", M::grade, "fr"},
    {"nota", M::grade, "es"},
    {"calificacion", M::grade, "es"},
    {"puntos", M::grade, "es"},
    {"voto", M::grade, "it"},
    {"punti", M::grade, "it"},
    {"punteggio", M::grade, "it"},
    {"cijfer", M::grade, "nl"},
    {"punten", M::grade, "nl"},
    {"nota", M::grade, "pt"},
    {"pontos", M::grade, "pt"},
    {"classificacao", M::grade, "pt"},
    {"final", M::course, "en"},
    {"course", M::course, "en"},
    {"overall", M::course, "en"},
    {"term", M::course, "en"},
    {"finale", M::course, "fr"},
    {"cours", M::course, "fr"},
    {"curso", M::course, "es"},
    {"corso", M::course, "it"},
    // Whether the student is still enrolled, a column's words exactly.
    {"status", M::status, "en"},
    {"enrollment status", M::status, "en"},
    {"enrolment status", M::status, "en"},
    {"status", M::status, "de"},
    {"statut", M::status, "fr"},
    {"estado", M::status, "es"},
    {"stato", M::status, "it"},
    {"status", M::status, "nl"},
    {"situacao", M::status, "pt"},
    // Or what the person is in the course: a student, or one of its staff.
    {"role", M::status, "en"},
    {"course role", M::status, "en"},
    {"rolle", M::status, "de"},
    {"role", M::status, "fr"},
    {"rol", M::status, "es"},
    {"ruolo", M::status, "it"},
    {"rol", M::status, "nl"},
    {"funcao", M::status, "pt"},
};

using Words = std::vector<std::string>;

Words split(std::string_view phrase) {
  Words words;
  while (!phrase.empty()) {
    const std::size_t blank = phrase.find(' ');
    words.emplace_back(phrase.substr(0, blank));
    if (blank == std::string_view::npos) break;
    phrase.remove_prefix(blank + 1);
  }
  return words;
}

// word without the digits it ends in ("hw1" as "hw").
std::string_view without_trailing_number(std::string_view word) {
  const std::size_t last = word.find_last_not_of("0123456789");
  return last == std::string_view::npos ? std::string_view()
                                        : word.substr(0, last + 1);
}

// Whether the phrase's words stand together among words, a word's
// trailing number aside.
bool holds(const Words& words, const Words& phrase) {
  if (phrase.size() > words.size()) return false;
  for (std::size_t at = 0; at + phrase.size() <= words.size(); ++at) {
    bool all = true;
    for (std::size_t k = 0; k < phrase.size() && all; ++k)
      all = words[at + k] == phrase[k] ||
            without_trailing_number(words[at + k]) == phrase[k];
    if (all) return true;
  }
  return false;
}

bool is_number(std::string_view word) {
  return word.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::span<const Column_word> column_word_table() { return table; }

Column_words read_column_words(std::string_view cell) {
  Column_words c;
  const Words words = words_of(cell);
  bool class_test = false;
  bool grade = false;
  // Whether every word but numbers is a grade word or one of the course's
  // grade ("Final Grade", "Course Points").
  bool only_course_grade = true;
  for (const std::string& w : words) {
    if (is_number(w)) continue;
    bool of_course_grade = false;
    for (const Column_word& row : table) {
      if (row.meaning != M::grade && row.meaning != M::course) continue;
      if (w == row.words) of_course_grade = true;
    }
    only_course_grade = only_course_grade && of_course_grade;
  }
  for (const Column_word& row : table) {
    const Words phrase = split(row.words);
    const bool named = words == phrase;
    switch (row.meaning) {
      case M::full_name:
        c.full_name = c.full_name || named;
        break;
      case M::full_or_last_name:
        c.full_name = c.full_name || named;
        c.last_name_beside_first = c.last_name_beside_first || named;
        break;
      case M::full_or_first_name:
        c.full_name = c.full_name || named;
        c.first_name_beside_last = c.first_name_beside_last || named;
        break;
      case M::first_name:
        c.first_name = c.first_name || named;
        break;
      case M::last_name:
        c.last_name = c.last_name || named;
        break;
      case M::midterm:
        c.midterm = c.midterm || holds(words, phrase);
        break;
      case M::class_test:
        class_test = class_test || holds(words, phrase);
        break;
      case M::final:
        c.final = c.final || holds(words, phrase);
        break;
      case M::exam:
        c.exam = c.exam || holds(words, phrase);
        break;
      case M::homework:
        c.homework = c.homework || holds(words, phrase);
        break;
      case M::computed:
        c.computed = c.computed || holds(words, phrase);
        break;
      case M::grade:
        grade = grade || holds(words, phrase);
        break;
      case M::course:
        break;
      case M::status:
        c.status = c.status || named;
        break;
    }
  }
  // A class test is a midterm's candidate, and never homework ("Devoir
  // surveillé" holds "devoir").
  if (class_test) {
    c.midterm = true;
    c.homework = false;
  }
  // Beside a role's word a grade word says what the column holds ("Midterm
  // Score"); alone, or with the course's words, it is the course's grade.
  if (grade && only_course_grade) c.computed = true;
  c.any = c.full_name || c.first_name || c.last_name || c.midterm || c.final ||
          c.exam || c.homework || c.computed || grade || c.status;
  // A word of a name's among others ("Student ID", "Last name (legal)").
  for (const Column_word& row : table) {
    if (c.any) break;
    if (row.meaning != M::full_name && row.meaning != M::full_or_last_name &&
        row.meaning != M::full_or_first_name && row.meaning != M::first_name &&
        row.meaning != M::last_name)
      continue;
    for (const std::string& w : split(row.words))
      c.any = c.any || std::find(words.begin(), words.end(), w) != words.end();
  }
  for (const std::string& w : words) {
    std::string letters;
    for (const char ch : w)
      if (ch < '0' || ch > '9') letters += ch;
    if (!letters.empty()) c.without_numbers.push_back(std::move(letters));
  }
  return c;
}

std::string label_of(std::string_view cell) {
  const std::size_t bar = cell.find(" |");
  if (bar != std::string_view::npos) cell = cell.substr(0, bar);
  std::string label;
  // The closing bracket looked for, where one is open; brackets inside it
  // are part of what it holds.
  char closing = 0;
  for (const char c : cell) {
    if (closing != 0) {
      if (c == closing) closing = 0;
      continue;
    }
    switch (c) {
      case '(':
        closing = ')';
        break;
      case '[':
        closing = ']';
        break;
      case '{':
        closing = '}';
        break;
      case '<':
        closing = '>';
        break;
      default:
        label += c;
    }
  }
  return label;
}

std::vector<std::string> words_of(std::string_view cell) {
  return folded_words(label_of(cell));
}

}  // namespace failing_students
