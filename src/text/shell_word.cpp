/*
 * Writes text as one shell word, bare if every byte is plain, else quoted.
 */
#include "text/shell_word.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace failing_students {

std::string shell_word(std::string_view text) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') ||
           std::string_view("-_./=:,+").find(c) != std::string_view::npos;
  };
  // all_of holds for empty text, which must still become '' to count as a word.
  if (!text.empty() && std::all_of(text.begin(), text.end(), plain))
    return std::string(text);
  return quoted_shell_word(text);
}

std::string quoted_shell_word(std::string_view text) {
  std::string word = "'";
  for (const char c : text) {
    // Single quotes allow no escape inside, so they are closed and reopened around \'.
    if (c == '\'')
      word += "'\\''";
    else
      word += c;
  }
  return word + "'";
}

}  // namespace failing_students
