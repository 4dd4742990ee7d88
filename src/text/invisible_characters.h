#ifndef FAILING_STUDENTS_INVISIBLE_CHARACTERS_H
#define FAILING_STUDENTS_INVISIBLE_CHARACTERS_H

namespace failing_students {

// Whether a terminal shows the character wrongly or not at all: Unicode's
// format characters (general category Cf, such as the right-to-left
// override and the zero-width space's kin), the spaces other than the blank
// (Zs, such as the no-break space), and the line and paragraph separators
// (Zl, Zp).
bool is_invisible(char32_t code_point);

// Whether the character joins the words around it while looking like a
// space or nothing: the spaces other than the blank (Zs) and the
// zero-width characters (U+200B to U+200D, U+2060, U+FEFF).
bool is_hidden_space(char32_t code_point);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_INVISIBLE_CHARACTERS_H
