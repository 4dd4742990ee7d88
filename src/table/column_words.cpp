#include "table/column_words.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "text/letter_folding.h"

namespace failing_students {

namespace {

using M = Word_meaning;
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
    for (const Column_word& row : column_word_table()) {
      if (row.meaning != M::grade && row.meaning != M::course) continue;
      if (w == row.words) of_course_grade = true;
    }
    only_course_grade = only_course_grade && of_course_grade;
  }
  for (const Column_word& row : column_word_table()) {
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
  for (const Column_word& row : column_word_table()) {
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
