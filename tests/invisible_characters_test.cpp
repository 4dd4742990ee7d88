#include "text/invisible_characters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace failing_students;

namespace {

// Debian's unicode-data package puts Unicode's own data here.
constexpr const char* unicode_data = "/usr/share/unicode/UnicodeData.txt";

TEST(InvisibleCharacters, AreUnicodesFormatCharactersSpacesAndSeparators) {
  std::ifstream data(unicode_data);
  if (!data) GTEST_SKIP() << unicode_data << " is not installed";
  // Every code point, by the general category the file gives it; ranges
  // are given by their first and last entries.
  std::vector<bool> invisible(0x110000, false);
  // Spaces other than the blank, and the zero-width characters that join
  // words as one.
  std::vector<bool> hidden_space(0x110000, false);
  for (const char32_t c :
       {U'\u200B', U'\u200C', U'\u200D', U'\u2060', U'\uFEFF'})
    hidden_space[c] = true;
  std::string line;
  long first = -1;
  while (std::getline(data, line)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ';');)
      fields.push_back(field);
    ASSERT_GE(fields.size(), 3U) << line;
    const long code = std::stol(fields[0], nullptr, 16);
    if (fields[1].ends_with(", First>")) {
      first = code;
      continue;
    }
    const long low = fields[1].ends_with(", Last>") ? first : code;
    const std::string& category = fields[2];
    const bool hidden = category == "Cf" || category == "Zl" ||
                        category == "Zp" || (category == "Zs" && code != 0x20);
    for (long c = low; c <= code; ++c) {
      invisible[static_cast<std::size_t>(c)] = hidden;
      if (category == "Zs" && c != 0x20)
        hidden_space[static_cast<std::size_t>(c)] = true;
    }
  }
  for (char32_t c = 0; c < 0x110000; ++c) {
    ASSERT_EQ(is_invisible(c), invisible[c])
        << "U+" << std::hex << static_cast<unsigned long>(c);
    ASSERT_EQ(is_hidden_space(c), hidden_space[c])
        << "U+" << std::hex << static_cast<unsigned long>(c);
  }
}

}  // namespace
