/*
 * Validates and decodes UTF-8 one character at a time. utf8_length checks the bytes, and
 * utf8_code_point relies on its nonzero result without checking again.
 */
#include "text/utf8.h"

#include <cstddef>
#include <string_view>

namespace failing_students {

namespace {

bool continuation(std::string_view s, std::size_t i, unsigned char low = 0x80,
                  unsigned char high = 0xBF) {
  // A character cut off by the end of s is invalid.
  if (i >= s.size()) return false;
  const auto byte = static_cast<unsigned char>(s[i]);
  return byte >= low && byte <= high;
}

}  // namespace

// A terminal must not be left to make sense of what is no character, and a
// word's rules must not read one into it.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return 1;
  // 0x80 to 0xBF only continue a character; 0xC0 and 0xC1 would begin overlong ASCII.
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return continuation(s, i + 1) ? 2 : 0;
  if (lead < 0xF0) {
    // After 0xE0 a lower second byte is overlong; after 0xED a higher one makes a surrogate.
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(s, i + 1, low, high) && continuation(s, i + 2) ? 3 : 0;
  }
  if (lead < 0xF5) {
    // Likewise 0xF0 guards against overlong forms, 0xF4 against passing U+10FFFF.
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(s, i + 1, low, high) && continuation(s, i + 2) &&
                   continuation(s, i + 3)
               ? 4
               : 0;
  }
  return 0;
}

char32_t utf8_code_point(std::string_view s, std::size_t i,
                         std::size_t length) {
  constexpr unsigned char lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
  char32_t code = static_cast<unsigned char>(s[i]) & lead_bits[length];
  for (std::size_t k = 1; k < length; ++k)
    code = (code << 6U) | (static_cast<unsigned char>(s[i + k]) & 0x3FU);
  return code;
}

}  // namespace failing_students
