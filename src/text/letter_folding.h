#ifndef FAILING_STUDENTS_LETTER_FOLDING_H
#define FAILING_STUDENTS_LETTER_FOLDING_H

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace failing_students {

// text in lower case and without accents, for comparing words as people
// read them: ASCII letters lowered, and the letters of Latin-1 and Latin
// Extended-A (U+00C0 to U+017F) written as their base letters ("Prüfung"
// as "prufung", "Élève" as "eleve", "ß" as "ss"); other bytes kept.
std::string folded(std::string_view text);

// The words of text, folded: runs of letters and digits, where a letter is
// an ASCII letter or any character from U+00C0 on but the punctuation and
// symbols of U+2000 to U+2BFF and U+3000 to U+303F and the signs of
// multiplication and division; a byte that begins no UTF-8 character counts
// as a letter.
std::vector<std::string> folded_words(std::string_view text);

// The folded words of text joined by single blanks, written into out
// without allocating; none where they do not fit.
std::optional<std::string_view> folded_phrase(std::string_view text,
                                              std::span<char> out);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_LETTER_FOLDING_H
