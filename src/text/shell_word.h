#ifndef FAILING_STUDENTS_SHELL_WORD_H
#define FAILING_STUDENTS_SHELL_WORD_H

#include <string>
#include <string_view>

namespace failing_students {

// text as one word of a shell's command line: as it is where it holds
// only letters, digits and -_./=:,+ (and is not empty), else in single
// quotes ('O'\''Neil').
std::string shell_word(std::string_view text);

// text in single quotes as one word of a shell's command line, whatever it
// holds, as a column's name is shown in a command.
std::string quoted_shell_word(std::string_view text);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_SHELL_WORD_H
