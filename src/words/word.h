#ifndef FAILING_STUDENTS_WORD_H
#define FAILING_STUDENTS_WORD_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace failing_students {

// Whether c separates words: whitespace as the classic locale has it.
inline bool is_separator(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether a word beginning with c is taken for a number: the extraction of a
// double consumes at least that character.
inline bool begins_number(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The most bytes of a word that a diagnostic shows.
inline constexpr std::size_t longest_shown = 100;

// What is kept of a word that a diagnostic names: its first bytes, as many as
// a diagnostic can show, and its whole length. A word may be far too long to
// keep whole.
struct Word_excerpt {
  // The bytes after the last one shown tell whether it ends a character: a
  // UTF-8 character is at most four bytes long.
  static constexpr std::size_t kept = longest_shown + 4;

  std::string head;
  std::uintmax_t size = 0;
};

inline Word_excerpt excerpt_of(std::string_view word) {
  return {std::string(word.substr(0, Word_excerpt::kept)), word.size()};
}

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORD_H
