/*
 * Formats doubles with std::to_chars given no precision, which yields the fewest digits that read
 * back exactly, whatever the locale.
 */
#include "text/shortest_decimal.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace failing_students {

Scientific_decimal shortest_scientific(double x) {
  // to_chars writes no terminating null; the zero fill leaves the one that strtol stops at.
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(
      text.data(), text.data() + text.size(), x, std::chars_format::scientific);
  // 32 bytes hold any double in this form.
  if (error != std::errc()) std::abort();
  const std::string_view written(text.data(),
                                 static_cast<std::size_t>(end - text.data()));
  // 1500 is written 1.5e+03, which gives "1.5" and 3.
  const std::size_t e = written.find('e');
  return {std::string(written.substr(0, e)),
          std::strtol(written.data() + e + 1, nullptr, 10)};
}

std::string shortest_text(double x) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), x);
  return {text.data(), written.ptr};
}

}  // namespace failing_students
