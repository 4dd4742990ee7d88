#include "text/number_extraction.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace failing_students {

// The grammar is written out rather than left to std::num_get, whose rules
// differ between libraries (libc++ reads "nan", "-inf" and "0x10", and
// refuses "1e-400"): every library then reads grades alike, and as the
// manual says.

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The parts of a number as the grammar takes them.
struct Number_text {
  bool negative = false;
  std::size_t end = 0;     // of all the bytes taken
  bool any_digit = false;  // before the exponent
  bool exponent = false;
  bool any_exponent_digit = false;
  // The digits as a whole number, from the first that is not zero, while
  // there are at most 15 of them; how many there are; how many stand after
  // the point; and the exponent, up to a bound.
  std::uint64_t digits = 0;
  std::int64_t significant = 0;
  std::int64_t after_point = 0;
  std::int64_t exponent_value = 0;
  bool exponent_negative = false;

  // The power of ten the whole number of digits is multiplied by.
  std::int64_t scale() const {
    return (exponent_negative ? -exponent_value : exponent_value) - after_point;
  }
};

// A bound on the exponent, far beyond any that a double spans, and beyond
// any count of digits that an input can hold, so that an exponent and the
// counts add up without overflow.
constexpr std::int64_t exponent_bound = 1'000'000'000'000'000;

// Takes bytes as GCC's extraction does: it stops at the first byte that
// cannot go on a number, and takes an 'e' after a digit and the sign after
// that even where no digit follows them, so that "1e" is taken whole and is
// then no number.
Number_text take_number(std::string_view text) {
  Number_text n;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    n.negative = text[i] == '-';
    ++i;
  }
  bool point = false;
  while (i < text.size()) {
    const char c = text[i];
    if (is_digit(c)) {
      const int digit = c - '0';
      if (n.exponent) {
        n.any_exponent_digit = true;
        n.exponent_value =
            std::min(n.exponent_value * 10 + digit, exponent_bound);
      } else {
        n.any_digit = true;
        if (point) ++n.after_point;
        if (n.significant > 0 || digit != 0) {
          if (++n.significant <= 15)
            n.digits = n.digits * 10 + static_cast<std::uint64_t>(digit);
        }
      }
      ++i;
    } else if (c == '.' && !point && !n.exponent) {
      point = true;
      ++i;
    } else if ((c == 'e' || c == 'E') && !n.exponent && n.any_digit) {
      n.exponent = true;
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        n.exponent_negative = text[i] == '-';
        ++i;
      }
    } else {
      break;
    }
  }
  n.end = i;
  return n;
}

// The double nearest the number, the bytes taken, or none where it is too
// large.
std::optional<double> convert(std::string_view number, const Number_text& n) {
  // from_chars takes no '+'.
  if (number.starts_with('+')) number.remove_prefix(1);
#if defined(__cpp_lib_to_chars)
  double x = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), x);
  if (error == std::errc() && end == number.data() + number.size()) return x;
  if (error != std::errc::result_out_of_range) return std::nullopt;
  // Out of range with its first digit below the units, it is too small,
  // and zero, as strtod gives it; above them, too large.
  if (n.significant - 1 + n.scale() < 0) return n.negative ? -0.0 : 0.0;
  return std::nullopt;
#else
  // A library without from_chars for doubles (libc++ before 17): strtod in
  // the C locale, which the program never changes.
  static_cast<void>(n);
  const std::string terminated(number);
  char* end = nullptr;
  const double x = std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size() || std::isinf(x))
    return std::nullopt;
  return x;
#endif
}

// The number exactly where it takes one rounding: at most 15 digits, a
// whole number below 2^53, times or divided by a power of ten that a double
// holds exactly (up to 10^22), rounded once by the multiplication or the
// division, as the nearest double is.
std::optional<double> convert_exactly(const Number_text& n) {
  if (n.significant > 15) return std::nullopt;
  if (n.digits == 0) return n.negative ? -0.0 : 0.0;
  static constexpr double powers[] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const std::int64_t scale = n.scale();
  if (scale < -22 || scale > 22) return std::nullopt;
  const auto whole = static_cast<double>(n.digits);
  const double x = scale < 0 ? whole / powers[-scale] : whole * powers[scale];
  return n.negative ? -x : x;
}

}  // namespace

std::optional<std::size_t> extract_number(std::string_view text, double& x) {
  const Number_text n = take_number(text);
  if (!n.any_digit || (n.exponent && !n.any_exponent_digit))
    return std::nullopt;
  // Grades are mostly short: the rounding is then one operation.
  if (const std::optional<double> exact = convert_exactly(n)) {
    x = *exact;
    return n.end;
  }
  const std::optional<double> value = convert(text.substr(0, n.end), n);
  if (!value) return std::nullopt;
  x = *value;
  return n.end;
}

}  // namespace failing_students
