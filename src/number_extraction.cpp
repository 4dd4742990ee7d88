#include "number_extraction.h"

#include <ios>
#include <locale>

// The classic locale's number grammar is libstdc++'s extraction: another
// library reads "nan", "-inf" or "0x10" as grades and refuses "1e-400", so
// the program would grade differently from what its manual says.
#include <version>
#ifndef __GLIBCXX__
#error \
    "failing-students reads numbers as libstdc++ does: build it with GCC, or with clang on libstdc++ (-stdlib=libstdc++)"
#endif

namespace {

// The extraction that a stream's operator>> uses, over the bytes of a word
// rather than over the stream; a facet of one's own, as none is installed
// for such iterators.
class Number_extraction : public std::num_get<char, const char*> {
 public:
  Number_extraction() : std::num_get<char, const char*>(1) {}
  ~Number_extraction() override = default;
  Number_extraction(const Number_extraction&) = delete;
  Number_extraction& operator=(const Number_extraction&) = delete;
};

// The classic locale and the default flags, whatever the global locale is:
// a decimal comma would make "50.5" unreadable.
struct Classic_format : std::ios {
  Classic_format() : std::ios(nullptr) { imbue(std::locale::classic()); }
};

std::ios_base& classic_format() {
  static Classic_format format;
  return format;
}

}  // namespace

std::optional<std::size_t> extract_number(std::string_view text, double& x) {
  static const Number_extraction extraction;
  std::ios_base::iostate state = std::ios_base::goodbit;
  const char* end = extraction.get(text.data(), text.data() + text.size(),
                                   classic_format(), state, x);
  if ((state & std::ios_base::failbit) != 0) return std::nullopt;
  return static_cast<std::size_t>(end - text.data());
}
