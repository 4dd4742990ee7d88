#ifndef FAILING_STUDENTS_NUMBER_EXTRACTION_H
#define FAILING_STUDENTS_NUMBER_EXTRACTION_H

#include <cstddef>
#include <optional>
#include <string_view>

// Reads a double from the start of text by the standard extraction in the
// classic locale, as a stream's operator>> does; how many bytes it took, or
// none if they do not read as a number (x is then unspecified).
std::optional<std::size_t> extract_number(std::string_view text, double& x);

#endif  // FAILING_STUDENTS_NUMBER_EXTRACTION_H
