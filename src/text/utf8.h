#ifndef FAILING_STUDENTS_UTF8_H
#define FAILING_STUDENTS_UTF8_H

#include <cstddef>
#include <string_view>

namespace failing_students {

// The length of the UTF-8 character that begins at s[i], or 0 where no
// valid one does: overlong forms, surrogates and code points past U+10FFFF
// are not characters.
std::size_t utf8_length(std::string_view s, std::size_t i);

// The code point of the valid UTF-8 character of length bytes at s[i].
char32_t utf8_code_point(std::string_view s, std::size_t i, std::size_t length);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_UTF8_H
