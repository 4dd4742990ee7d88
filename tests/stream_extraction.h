#ifndef FAILING_STUDENTS_TESTS_STREAM_EXTRACTION_H
#define FAILING_STUDENTS_TESTS_STREAM_EXTRACTION_H

#include <cstddef>
#include <ios>
#include <locale>
#include <optional>
#include <string_view>

// The extraction a stream's operator>> uses, in the classic locale, over
// the bytes of a word: on GCC's library, the grammar that extract_number
// writes out. How many bytes it took, or none where it failed.
inline std::optional<std::size_t> extract_by_stream(std::string_view word,
                                                    double& x) {
  // A facet of one's own, as none is installed for such iterators.
  class Extraction : public std::num_get<char, const char*> {
   public:
    Extraction() : std::num_get<char, const char*>(1) {}
  };
  struct Classic_format : std::ios {
    Classic_format() : std::ios(nullptr) { imbue(std::locale::classic()); }
  };
  static const Extraction extraction;
  static Classic_format format;
  std::ios_base::iostate state = std::ios_base::goodbit;
  const char* end =
      extraction.get(word.data(), word.data() + word.size(), format, state, x);
  if ((state & std::ios_base::failbit) != 0) return std::nullopt;
  return static_cast<std::size_t>(end - word.data());
}

#endif  // FAILING_STUDENTS_TESTS_STREAM_EXTRACTION_H
