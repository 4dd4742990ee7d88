#include "text/number_extraction.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "stream_extraction.h"

using namespace failing_students;

namespace {

// A word, how many bytes of it make a number (none where they make none),
// and the number.
struct Grammar_case {
  std::string word;
  std::optional<std::size_t> taken;
  double x = 0;
};

const std::vector<Grammar_case>& grammar_cases() {
  static const std::vector<Grammar_case> cases{
      {"72", 2, 72},
      {"-5", 2, -5},
      {"+5", 2, 5},
      {".5", 2, 0.5},
      {"5.", 2, 5},
      {"-.5", 3, -0.5},
      {"00012", 5, 12},
      {"1e2", 3, 100},
      {"1E2", 3, 100},
      {"5e+3", 4, 5000},
      {"1.e5", 4, 1e5},
      {"25e-1", 5, 2.5},
      // It stops at the first byte that cannot go on.
      {"1,5", 1, 1},
      {"1.2.3", 3, 1.2},
      {"1e5.5", 3, 1e5},
      {"1e5e3", 3, 1e5},
      {"12abc", 2, 12},
      {"0x10", 1, 0},
      {"1e-5x", 4, 1e-5},
      // An exponent takes its 'e' and sign even where no digit follows.
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1ex", std::nullopt},
      {"1e-x", std::nullopt},
      // No digit.
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+.", std::nullopt},
      {"-.e5", std::nullopt},
      {"e5", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"", std::nullopt},
      // Too large for a double; too small is zero of its sign.
      {"1e309", std::nullopt},
      {"-1e309", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      {"1e-400", 6, 0.0},
      {"-1e-400", 7, -0.0},
      {"0.0001e-320", 11, 0.0},
      {"1e-99999999999999999999", 23, 0.0},
      {"1000e-327", 9, 0.0},
      {"1e-310", 6, 1e-310},
      {"2.4703282292062328e-324", 23,
       std::numeric_limits<double>::denorm_min()},
      {"0e99999", 7, 0},
      {"179769313486231570000e288", 25, std::numeric_limits<double>::max()},
      // The nearest double, as the compiler rounds the same text: in one
      // rounding up to 15 digits and 10^22, and beyond.
      {"123456789012345", 15, 123456789012345.0},
      {"1234567890123456789", 19, 1234567890123456789.0},
      {"123456789012345e-22", 19, 123456789012345e-22},
      {"123456789012345e22", 18, 123456789012345e22},
      {"1e22", 4, 1e22},
      {"1e23", 4, 1e23},
      {"0.0000000000000000000001", 24, 1e-22},
      {"-0.00000000000000000000001", 26, -1e-23},
      {"0.1", 3, 0.1},
      {"59.999999999999996", 18, 59.999999999999996},
      {"9007199254740993", 16, 9007199254740993.0},
      // Past 15 digits no one-rounding shortcut: 2^53 + 1 is no double,
      // and ten times it rounds otherwise than ten times its double.
      {"9007199254740993e1", 18, 9007199254740993e1},
      {"-45035996273704960", 18, -45035996273704960.0},
      {"+12345678901234567890e-18", 25, 12345678901234567890e-18},
      {"1.5e-323", 8, 1.5e-323},
      {"9e-323", 6, 9e-323},
      // Written out in digits, past the largest double, it is too large.
      {"1" + std::string(308, '0') + ".0", 311, 1e308},
      {"1" + std::string(309, '0') + ".0", std::nullopt},
  };
  return cases;
}

TEST(NumberGrammar, TakesASignDigitsAPointAndAnExponent) {
  for (const auto& c : grammar_cases()) {
    SCOPED_TRACE(c.word);
    double x = 42;
    const std::optional<std::size_t> taken = extract_number(c.word, x);
    ASSERT_EQ(taken, c.taken);
    if (!taken) continue;
    // Bit for bit: the sign of a zero counts.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(x),
              std::bit_cast<std::uint64_t>(c.x))
        << x;
  }
}

#if defined(__GLIBCXX__)
TEST(NumberGrammar, AgreesWithTheStreamExtractionOfGccsLibrary) {
  std::vector<std::string> words;
  for (const auto& c : grammar_cases()) words.push_back(c.word);
  for (const char* more : {"+",
                           "+e",
                           "-e1",
                           "1.5e-3.2",
                           "..5",
                           "5..",
                           "1e+-5",
                           "1e--5",
                           "000.000e000",
                           "-0",
                           "-0.0e5",
                           "1E+308",
                           "1.7976931348623159e308",
                           "4.9e-324",
                           "2e-324",
                           "123456789012345678901234567890",
                           "0.000000000000000000000000000000000000001",
                           "1e0001",
                           "3.",
                           "\xc2\xa0"
                           "5",
                           "5\xc2\xa0",
                           " 5",
                           "5 "})
    words.emplace_back(more);
  for (const auto& word : words) {
    SCOPED_TRACE(word);
    double ours = 42;
    double theirs = 42;
    const auto taken = extract_number(word, ours);
    ASSERT_EQ(taken, extract_by_stream(word, theirs));
    if (!taken) continue;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ours),
              std::bit_cast<std::uint64_t>(theirs));
  }
}
#endif

}  // namespace
