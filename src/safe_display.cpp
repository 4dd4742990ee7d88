#include "safe_display.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "invisible_characters.h"

namespace failing_students {

namespace {

bool continuation(std::string_view s, std::size_t i, unsigned char low = 0x80,
                  unsigned char high = 0xBF) {
  if (i >= s.size()) return false;
  const auto byte = static_cast<unsigned char>(s[i]);
  return byte >= low && byte <= high;
}

// The length of the UTF-8 character that begins at s[i], or 0 where no valid
// one does: overlong forms, surrogates and code points past U+10FFFF are not
// characters, so a terminal must not be left to make sense of them.
std::size_t character_length(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return continuation(s, i + 1) ? 2 : 0;
  if (lead < 0xF0) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(s, i + 1, low, high) && continuation(s, i + 2) ? 3 : 0;
  }
  if (lead < 0xF5) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(s, i + 1, low, high) && continuation(s, i + 2) &&
                   continuation(s, i + 3)
               ? 4
               : 0;
  }
  return 0;
}

// The code point of the valid UTF-8 character of length bytes at s[i].
char32_t code_point(std::string_view s, std::size_t i, std::size_t length) {
  constexpr unsigned char lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = static_cast<unsigned char>(s[i]) & lead_bits[length];
  for (std::size_t k = 1; k < length; ++k)
    code = (code << 6U) | (static_cast<unsigned char>(s[i + k]) & 0x3FU);
  return code;
}

// What a terminal acts on, or shows wrongly or not at all: C0 controls and
// DEL, the C1 controls U+0080 to U+009F, and the invisible characters.
bool hidden(std::string_view s, std::size_t i, std::size_t length) {
  const char32_t code = code_point(s, i, length);
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || is_invisible(code);
}

void append_escaped(std::string& text, std::string_view bytes) {
  constexpr std::string_view hex = "0123456789abcdef";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += "\\x";
    text += hex[byte >> 4U];
    text += hex[byte & 0xFU];
  }
}

}  // namespace

std::string safe_display(const Word_excerpt& word) {
  const std::string_view head = word.head;
  std::string text;
  std::size_t i = 0;
  while (i < head.size()) {
    const std::size_t length = character_length(head, i);
    const std::size_t taken = length == 0 ? 1 : length;
    if (i + taken > longest_shown) break;
    const std::string_view bytes = head.substr(i, taken);
    if (length == 0 || hidden(head, i, length))
      append_escaped(text, bytes);
    else if (bytes == "\\")
      text += "\\\\";
    else
      text += bytes;
    i += taken;
  }
  if (i < word.size) text += "... (" + std::to_string(word.size) + " bytes)";
  return text;
}

std::string safe_display(std::string_view word) {
  return safe_display(excerpt_of(word));
}

}  // namespace failing_students
