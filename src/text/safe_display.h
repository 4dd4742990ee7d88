#ifndef FAILING_STUDENTS_SAFE_DISPLAY_H
#define FAILING_STUDENTS_SAFE_DISPLAY_H

#include <string>
#include <string_view>

#include "words/word.h"

namespace failing_students {

// A word as it may be shown on a terminal: control characters (C0, DEL and
// C1), characters that a terminal shows wrongly or not at all (format
// characters, spaces other than the blank, line and paragraph separators)
// and bytes that are not part of a valid UTF-8 character as \xHH, one per
// byte, a backslash as \\, and a word longer than 100 bytes cut before the
// character that would pass them, marked with its length.
std::string safe_display(const Word_excerpt& word);
std::string safe_display(std::string_view word);

// A text escaped as a word is, however long: a message made of short
// pieces, whose reasons are written whole.
std::string safe_display_whole(std::string_view text);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_SAFE_DISPLAY_H
