#include "grading/pass_mark.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "text/number_extraction.h"
#include "text/shortest_decimal.h"

namespace failing_students {

namespace {

// 60 in fifths: the grade is (midterm + 2 final + 2 median) / 5.
constexpr double pass_sum = 300;

// A decimal as digits times a power of ten.
struct Decimal {
  mpz_class digits;
  long exponent;
};

// The shortest decimal that reads back as x: the digits that to_chars
// writes in scientific form with no precision given (plain form would
// write a large whole number in full).
Decimal shortest_decimal(double x) {
  const Scientific_decimal written = shortest_scientific(x);
  std::string digits;
  long fraction_digits = 0;
  bool after_point = false;
  for (const char c : written.mantissa) {
    if (c == '.') {
      after_point = true;
    } else {
      digits += c;
      fraction_digits += after_point ? 1 : 0;
    }
  }
  return {mpz_class(digits), written.exponent - fraction_digits};
}

// midterm + 2 final + low + high with every grade as its decimal, plus
// offset, as a whole number times a power of ten (the smallest among the
// terms').
Decimal exact_sum(double midterm, double final, double low, double high,
                  const Decimal& offset) {
  const std::array<Decimal, 5> terms{
      shortest_decimal(midterm), shortest_decimal(final), shortest_decimal(low),
      shortest_decimal(high), offset};
  constexpr std::array<long, 5> weights{1, 2, 1, 1, 1};
  long least = terms[0].exponent;
  for (const auto& t : terms) least = std::min(least, t.exponent);
  mpz_class sum = 0;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                  static_cast<unsigned long>(terms[i].exponent - least));
    sum += weights[i] * terms[i].digits * scale;
  }
  return {sum, least};
}

// Whether midterm + 2 final + low + high is below 300 with every grade as
// its decimal.
bool below_exactly(double midterm, double final, double low, double high) {
  return sgn(exact_sum(midterm, final, low, high, Decimal{mpz_class(-3), 2})
                 .digits) < 0;
}

// A decimal as a rational.
mpq_class rational_of(const Decimal& d) {
  mpz_class power;
  mpz_ui_pow_ui(
      power.get_mpz_t(), 10,
      static_cast<unsigned long>(d.exponent < 0 ? -d.exponent : d.exponent));
  mpq_class q =
      d.exponent < 0 ? mpq_class(d.digits, power) : mpq_class(d.digits * power);
  q.canonicalize();
  return q;
}

bool out_of_a_maximum(Points p) { return p.maximum > 0 && p.maximum != 100; }

// The percentage of a grade in points, exactly as the decimals of the
// points and of the maximum make it.
mpq_class exact_percentage(Points p) {
  mpq_class points = rational_of(shortest_decimal(p.points));
  if (!out_of_a_maximum(p)) return points;
  mpq_class q = 100 * points / rational_of(shortest_decimal(p.maximum));
  q.canonicalize();
  return q;
}

// midterm + 2 final + the two middle homework grades, every one as the
// exact percentage, and the grade a fifth of that.
mpq_class exact_sum(Points midterm, Points final,
                    std::span<const Points> homework) {
  std::vector<mpq_class> hw;
  hw.reserve(homework.size());
  for (const Points& p : homework) hw.push_back(exact_percentage(p));
  std::sort(hw.begin(), hw.end());
  const std::size_t n = hw.size();
  const mpq_class& low = hw[(n - 1) / 2];
  const mpq_class& high = hw[n / 2];
  return exact_percentage(midterm) + 2 * exact_percentage(final) + low + high;
}

}  // namespace

double percentage_of(Points p) {
  if (!out_of_a_maximum(p)) return p.points;
  // Whole points make whole hundreds, which divide with one rounding.
  const double hundreds = p.points * 100;
  if (std::isfinite(hundreds)) return hundreds / p.maximum;
  return p.points / p.maximum * 100;
}

bool below_pass_mark(Points midterm, Points final,
                     std::span<const Points> homework) {
  return exact_sum(midterm, final, homework) < pass_sum;
}

double exact_grade(Points midterm, Points final,
                   std::span<const Points> homework) {
  const mpq_class grade = exact_sum(midterm, final, homework) / 5;
  return grade.get_d();
}

bool below_pass_mark(double midterm, double final, double low_middle,
                     double high_middle) {
  // The sum in doubles, as grade computes it, decides wherever it is far
  // enough from 300 that neither its rounding nor any grade's distance from
  // its decimal can carry it across. Each of those is at most 2^-53 of the
  // size of what it rounds, or half the smallest double; the bound takes
  // 2^-50 of every size that enters, with room to spare for its own
  // rounding.
  const double median = std::midpoint(low_middle, high_middle);
  const double sum = midterm + 2 * final + 2 * median;
  const double sizes = std::abs(midterm) + 2 * std::abs(final) +
                       std::abs(low_middle) + std::abs(high_middle) +
                       2 * std::abs(median);
  const double bound = std::ldexp(sizes, -50) + std::ldexp(1.0, -1070);
  if (std::isfinite(sum) && std::isfinite(bound) &&
      std::abs(sum - pass_sum) > bound)
    return sum < pass_sum;
  return below_exactly(midterm, final, low_middle, high_middle);
}

double grade_to_show(double midterm, double final, double low_middle,
                     double high_middle, double computed) {
  // The same bound as above, for the grade, a fifth of the sum.
  const double median = std::midpoint(low_middle, high_middle);
  const double sizes = std::abs(midterm) + 2 * std::abs(final) +
                       std::abs(low_middle) + std::abs(high_middle) +
                       2 * std::abs(median);
  const double bound = (std::ldexp(sizes, -50) + std::ldexp(1.0, -1070)) / 5;
  // A tenth of a unit in the sixth significant digit, where six are shown.
  if (std::isfinite(computed) && std::isfinite(bound) && computed != 0 &&
      bound <= std::pow(10.0, std::floor(std::log10(std::abs(computed))) - 6))
    return computed;
  const Decimal sum =
      exact_sum(midterm, final, low_middle, high_middle, Decimal{0, 0});
  // A zero keeps the sign the doubles gave it (-0 for grades of -0).
  if (sgn(sum.digits) == 0) return computed == 0 ? computed : 0.0;
  // The sum over 5 is twice the sum over 10.
  const mpz_class doubled = 2 * sum.digits;
  const std::string text =
      doubled.get_str() + 'e' + std::to_string(sum.exponent - 1);
  double nearest = computed;
  if (!extract_number(text, nearest)) return computed;
  return nearest;
}

}  // namespace failing_students
