#ifndef FAILING_STUDENTS_WORD_EXCERPT_H
#define FAILING_STUDENTS_WORD_EXCERPT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What is kept of a word that a diagnostic names: its first bytes, as many as
// a diagnostic can show, and its whole length. A word may be far too long to
// keep whole.
struct Word_excerpt {
  // A diagnostic shows at most 100 bytes; the few after them tell whether
  // the 100th ends a character.
  static constexpr std::size_t kept = 104;

  std::string head;
  std::uintmax_t size = 0;
};

// Adds the bytes that follow in the word.
inline void extend(Word_excerpt& word, std::string_view more) {
  // Bytes are dropped only once the head is full, so the head is always
  // the word's beginning.
  const std::size_t room =
      Word_excerpt::kept - std::min(Word_excerpt::kept, word.head.size());
  word.head.append(more.substr(0, room));
  word.size += more.size();
}

inline Word_excerpt excerpt_of(std::string_view word) {
  Word_excerpt excerpt;
  extend(excerpt, word);
  return excerpt;
}

#endif  // FAILING_STUDENTS_WORD_EXCERPT_H
