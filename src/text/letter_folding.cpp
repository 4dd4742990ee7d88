/*
 * Folds text for comparison one character at a time: character_at decodes it, is_letter tells
 * words from what parts them, and latin_bases gives the base letters. folded keeps the other
 * bytes, folded_words gathers folded letters into strings, and folded_phrase writes the same words
 * into the caller's buffer, so the rules of the two must change together. The loops move on by at
 * least one byte even in malformed text, so they end.
 */
#include "text/letter_folding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace failing_students {

namespace {

// The base letters of U+00C0 to U+017F, in order; empty for the signs of
// multiplication and division.
constexpr const char* latin_bases[] = {
    "a", "a", "a",  "a",  "a", "a", "ae", "c",   // U+00C0
    "e", "e", "e",  "e",  "i", "i", "i",  "i",   // U+00C8
    "d", "n", "o",  "o",  "o", "o", "o",  "",    // U+00D0
    "o", "u", "u",  "u",  "u", "y", "th", "ss",  // U+00D8
    "a", "a", "a",  "a",  "a", "a", "ae", "c",   // U+00E0
    "e", "e", "e",  "e",  "i", "i", "i",  "i",   // U+00E8
    "d", "n", "o",  "o",  "o", "o", "o",  "",    // U+00F0
    "o", "u", "u",  "u",  "u", "y", "th", "y",   // U+00F8
    "a", "a", "a",  "a",  "a", "a", "c",  "c",   // U+0100
    "c", "c", "c",  "c",  "c", "c", "d",  "d",   // U+0108
    "d", "d", "e",  "e",  "e", "e", "e",  "e",   // U+0110
    "e", "e", "e",  "e",  "g", "g", "g",  "g",   // U+0118
    "g", "g", "g",  "g",  "h", "h", "h",  "h",   // U+0120
    "i", "i", "i",  "i",  "i", "i", "i",  "i",   // U+0128
    "i", "i", "ij", "ij", "j", "j", "k",  "k",   // U+0130
    "k", "l", "l",  "l",  "l", "l", "l",  "l",   // U+0138
    "l", "l", "l",  "n",  "n", "n", "n",  "n",   // U+0140
    "n", "n", "n",  "n",  "o", "o", "o",  "o",   // U+0148
    "o", "o", "oe", "oe", "r", "r", "r",  "r",   // U+0150
    "r", "r", "s",  "s",  "s", "s", "s",  "s",   // U+0158
    "s", "s", "t",  "t",  "t", "t", "t",  "t",   // U+0160
    "u", "u", "u",  "u",  "u", "u", "u",  "u",   // U+0168
    "u", "u", "u",  "u",  "w", "w", "y",  "y",   // U+0170
    "y", "z", "z",  "z",  "z", "z", "z",  "s",   // U+0178
};

// The end is exclusive: 0x180 - 0xC0 is 192, the number of entries in latin_bases, which is
// indexed without a further check.
constexpr std::uint32_t first_latin = 0xC0;
constexpr std::uint32_t end_latin = 0x180;

// The character that begins at text[i] and its length in bytes; a byte
// that begins no UTF-8 character is a character of its own (beyond U+10FFFF,
// so a letter).
std::uint32_t character_at(std::string_view text, std::size_t i,
                           std::size_t& length) {
  // Through unsigned char, since a plain char may be signed and a byte from 0x80 on would then
  // turn into a huge value.
  const auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[k]));
  };
  const std::uint32_t b = byte(i);
  // Stays 1 on every early return, so that after a malformed start the caller tries again at the
  // very next byte.
  length = 1;
  std::size_t more = 0;
  std::uint32_t c = 0;
  if (b < 0x80) return b;
  // The lead byte gives the count of bytes to follow and the top bits. "Ü" is C3 9C: 0x03 shifted
  // by six, with 0x1C, makes 0xDC, whose entry is "u".
  if (b >= 0xC2 && b <= 0xDF) {
    more = 1;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    more = 2;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    more = 3;
    c = b & 0x07;
  } else {
    return 0x110000;
  }
  // The text ends inside the character; without this test the loop would read past its end.
  if (i + more >= text.size()) return 0x110000;
  for (std::size_t k = 1; k <= more; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0x110000;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  length = 1 + more;
  return c;
}

bool is_letter(std::uint32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9');
  // U+0080 to U+00BF part words, as do the two signs whose entries in latin_bases are empty.
  if (c < first_latin || c == 0xD7 || c == 0xF7) return false;
  return !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F);
}

}  // namespace

std::string folded(std::string_view text) {
  std::string out;
  // Enough for the whole result: an entry of latin_bases has at most two bytes and replaces a
  // character of at least two.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const std::uint32_t c = character_at(text, i, length);
    if (c >= 'A' && c <= 'Z')
      out += static_cast<char>(c - 'A' + 'a');
    else if (c >= first_latin && c < end_latin)
      out += latin_bases[c - first_latin];
    else
      out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::vector<std::string> folded_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const std::uint32_t c = character_at(text, i, length);
    if (is_letter(c)) {
      // Appended to the word begun earlier, so "Straße" grows letter by letter into "strasse".
      word += folded(text.substr(i, length));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      // A string moved from has unspecified contents; clearing it makes the next word start empty.
      word.clear();
    }
    i += length;
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The view returned points into out and lasts only as long as that buffer. Text without letters
// gives an empty view, not none; on none, out may already hold part of the phrase.
std::optional<std::string_view> folded_phrase(std::string_view text,
                                              std::span<char> out) {
  std::size_t size = 0;
  // A separator only sets this, and the blank is written when the next word begins, so none stands
  // at either end: " Ab,  c. " gives "ab c".
  bool between_words = false;
  const auto put = [&](std::string_view bytes) {
    // Writes all of the bytes or none, so a base such as "ss" is never cut in half.
    if (size + bytes.size() > out.size()) return false;
    std::copy(bytes.begin(), bytes.end(),
              out.begin() + static_cast<std::ptrdiff_t>(size));
    size += bytes.size();
    return true;
  };
  for (std::size_t i = 0; i < text.size();) {
    const char b = text[i];
    // ASCII, as most names are, without decoding.
    if (static_cast<unsigned char>(b) < 0x80) {
      const bool upper = b >= 'A' && b <= 'Z';
      if (!upper && !(b >= 'a' && b <= 'z') && !(b >= '0' && b <= '9')) {
        between_words = size > 0;
        ++i;
        continue;
      }
      // Counts the pending blank with the letter: with 4 of 5 bytes used, a new word needs 2 and
      // does not fit.
      if (size + (between_words ? 2 : 1) > out.size()) return std::nullopt;
      if (between_words) out[size++] = ' ';
      between_words = false;
      out[size++] = upper ? static_cast<char>(b - 'A' + 'a') : b;
      ++i;
      continue;
    }
    std::size_t length = 1;
    const std::uint32_t c = character_at(text, i, length);
    if (!is_letter(c)) {
      between_words = size > 0;
      i += length;
      continue;
    }
    if (between_words && !put(" ")) return std::nullopt;
    between_words = false;
    const char lower = static_cast<char>(c - 'A' + 'a');
    const bool fits = c >= 'A' && c <= 'Z' ? put(std::string_view(&lower, 1))
                      : c >= first_latin && c < end_latin
                          ? put(latin_bases[c - first_latin])
                          : put(text.substr(i, length));
    if (!fits) return std::nullopt;
    i += length;
  }
  return std::string_view(out.data(), size);
}

}  // namespace failing_students
