#ifndef FAILING_STUDENTS_NUMBER_EXTRACTION_H
#define FAILING_STUDENTS_NUMBER_EXTRACTION_H

#include <cstddef>
#include <optional>
#include <string_view>

namespace failing_students {

// Reads a double from the start of text as a stream's operator>> does in
// the classic locale on GCC's library: an optional sign, digits with at most
// one decimal point, and after a digit an optional exponent (e or E, an
// optional sign, digits). Returns how many bytes it took, or none where they
// do not make a number or it is too large for a double (x is then
// unspecified); one too small is read as zero of its sign.
std::optional<std::size_t> extract_number(std::string_view text, double& x);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_NUMBER_EXTRACTION_H
