#ifndef FAILING_STUDENTS_COLUMN_WORDS_H
#define FAILING_STUDENTS_COLUMN_WORDS_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace failing_students {

// What a word, or a few words together, of a header's labels says its
// column holds.
enum class Word_meaning {
  full_name,  // the whole name: "Student", "Schüler", "Élève", "Alumno"
  // The whole name, or the last name beside a first-name column: "Name"
  // beside "Vorname", "Nom" beside "Prénom", "Naam" beside "Voornaam".
  full_or_last_name,
  // The whole name, or the first name beside a last-name column: "Nombre"
  // beside "Apellidos", "Nome" beside "Cognome".
  full_or_first_name,
  first_name,  // "First name", "Vorname", "Prénom", "Voornaam"
  last_name,   // "Last name", "Nachname", "Nom de famille", "Cognome"
  midterm,     // "Midterm", "Zwischenprüfung", "Partiel", "Parcial"
  class_test,  // a test written in class: "Devoir surveillé", a midterm's
  final,       // "Final", "Abschlussprüfung", "Eindtoets"
  exam,        // an exam of no kind said: "Exam", "Klausur", "Examen"
  homework,    // "Homework", "Hausaufgabe", "Devoir", "Tarea", "Huiswerk"
  computed,    // a platform's computed column: "Total", "Moyenne"
  grade,       // a grade word: "Grade", "Score", "Points", "Note", "Cijfer"
  course,      // what a grade word of the course's grade goes with:
               // "Final", "Course", "Overall", "Term"
  status,      // whether the student is still enrolled: "Status", "Statut"
};

// A row of the table of words: the words, folded (lower case, no accents)
// and separated by blanks, their meaning, and the language they are of.
struct Column_word {
  const char* words;
  Word_meaning meaning;
  const char* language;
};

// The table: the words of each role in English, German, French, Spanish,
// Italian, Dutch and Portuguese.
std::span<const Column_word> column_word_table();

// What the words of a header cell say its column holds.
struct Column_words {
  bool full_name = false;
  bool first_name = false;
  bool last_name = false;
  // A full name's word that is the last name beside a first-name column
  // ("Name" beside "Vorname", "Nom" beside "Prénom").
  bool last_name_beside_first = false;
  // A full name's word that is the first name beside a last-name column
  // ("Nombre" beside "Apellidos", "Nome" beside "Cognome").
  bool first_name_beside_last = false;
  bool midterm = false;  // a class test included
  bool final = false;
  bool exam = false;  // any exam or test word, of a kind or not
  bool homework = false;
  // A computed column ("Course total", "Final Score", "Nota final"), which
  // holds no grade of any role.
  bool computed = false;
  // Whether the student is still enrolled ("Status", "Enrollment status").
  bool status = false;
  // Whether any word of the table is among them.
  bool any = false;
  // The words with their numbers left out, for columns told apart by
  // their numbers alone ("Lab 1", "Lab 2").
  std::vector<std::string> without_numbers;
};

// The label of a header cell without what platforms write around it: text
// in (), [], {} or <>, and all from " |" on ("Homework 1 [Total Pts: 100
// Score] |301" is "Homework 1 ").
std::string label_of(std::string_view cell);

// The words of a header cell's label: runs of letters and digits, in lower
// case and without accents.
std::vector<std::string> words_of(std::string_view cell);

// Reads what a header cell's words say, by the table.
Column_words read_column_words(std::string_view cell);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_COLUMN_WORDS_H
