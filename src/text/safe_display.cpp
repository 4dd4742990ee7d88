#include "text/safe_display.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "text/invisible_characters.h"
#include "text/utf8.h"

namespace failing_students {

namespace {

// What a terminal acts on, or shows wrongly or not at all: C0 controls and
// DEL, the C1 controls U+0080 to U+009F, and the invisible characters.
bool hidden(std::string_view s, std::size_t i, std::size_t length) {
  const char32_t code = utf8_code_point(s, i, length);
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

// head escaped, up to the character that would pass longest bytes;
// shown says how many bytes of it are shown.
std::string escaped(std::string_view head, std::size_t longest,
                    std::size_t& shown) {
  std::string text;
  std::size_t i = 0;
  while (i < head.size()) {
    const std::size_t length = utf8_length(head, i);
    const std::size_t taken = length == 0 ? 1 : length;
    if (i + taken > longest) break;
    const std::string_view bytes = head.substr(i, taken);
    if (length == 0 || hidden(head, i, length))
      append_escaped(text, bytes);
    else if (bytes == "\\")
      text += "\\\\";
    else
      text += bytes;
    i += taken;
  }
  shown = i;
  return text;
}

}  // namespace

std::string safe_display(const Word_excerpt& word) {
  std::size_t shown = 0;
  std::string text = escaped(word.head, longest_shown, shown);
  if (shown < word.size)
    text += "... (" + std::to_string(word.size) + " bytes)";
  return text;
}

std::string safe_display_whole(std::string_view text) {
  std::size_t shown = 0;
  return escaped(text, text.size(), shown);
}

std::string safe_display(std::string_view word) {
  return safe_display(excerpt_of(word));
}

}  // namespace failing_students
