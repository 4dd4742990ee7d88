#include "csv/csv_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scripted_source.h"

using namespace failing_students;

namespace {

using namespace std::string_literals;

// Everything the decoder gives, where UTF-16 did not decode, and what the
// bytes were read as.
struct Decoded {
  std::string text;
  std::optional<std::uintmax_t> invalid_byte;
  Csv_encoding encoding = Csv_encoding::utf8;
  bool operator==(const Decoded&) const = default;
};

void PrintTo(const Decoded& d, std::ostream* os) {
  *os << ::testing::PrintToString(d.text) << " invalid at "
      << (d.invalid_byte ? std::to_string(*d.invalid_byte) : "none")
      << " encoding " << static_cast<int>(d.encoding);
}

Decoded decode(std::vector<std::string> pieces) {
  Scripted_source source(std::move(pieces));
  Csv_decoder decoder(&source);
  Decoded d;
  for (std::string_view block = decoder.next_block(); !block.empty();
       block = decoder.next_block())
    d.text += block;
  d.invalid_byte = decoder.invalid_utf16_byte();
  d.encoding = decoder.encoding();
  return d;
}

std::string utf16le(const std::string& ascii) {
  std::string text = "\xFF\xFE";
  for (const char c : ascii) {
    text += c;
    text += '\0';
  }
  return text;
}

// Checks each case read as one block, and in every cut into two and three
// reads.
void expect_decoded(const std::string& input, const Decoded& expected) {
  SCOPED_TRACE(::testing::PrintToString(input));
  EXPECT_EQ(decode({input}), expected);
  for (const auto& pieces : cuts_of(input))
    ASSERT_EQ(decode(pieces), expected) << ::testing::PrintToString(pieces);
}

const std::string mark = "\xEF\xBB\xBF";

TEST(CsvDecoder, LeavesOutAByteOrderMarkAtTheStartOfEveryLine) {
  expect_decoded(mark + "a,1\n" + mark + "b,2\r" + mark + "c\r\n" + mark + "d",
                 {"a,1\nb,2\rc\r\nd", std::nullopt});
  // Once a line, and nowhere else.
  expect_decoded(mark + mark + "a," + mark + "b\n",
                 {mark + "a," + mark + "b\n", std::nullopt});
  // The start of a mark that the input ends inside is no UTF-8.
  expect_decoded("a\n\xEF\xBB", {"a\n\xc3\xaf\xc2\xbb", std::nullopt,
                                 Csv_encoding::windows_1252});
  expect_decoded("Zo\xc3\xab\n", {"Zo\xc3\xab\n", std::nullopt});
}

// The first byte beyond ASCII tells: UTF-8 where it begins a UTF-8
// character, else Windows-1252 (Mac Roman where the first line ends at a
// lone CR); bytes that are not UTF-8 after UTF-8 are kept as they are.
TEST(CsvDecoder, ReadsAnExportThatIsNotUtf8AsItsLegacyEncoding) {
  using E = Csv_encoding;
  expect_decoded(
      "Name;HW\nRen\xe9"
      "e Roy;60,5\n",
      {"Name;HW\nRen\xc3\xa9"
       "e Roy;60,5\n",
       std::nullopt, E::windows_1252});
  // Windows-1252's own characters, and a byte it leaves undefined as the
  // control character of its number.
  expect_decoded("\x80\x93\x9c\x81",
                 {"\xe2\x82\xac\xe2\x80\x9c\xc5\x93\xc2\x81", std::nullopt,
                  E::windows_1252});
  expect_decoded(
      "Name;HW\rRen\x8e"
      "e Roy;60\r",
      {"Name;HW\rRen\xc3\xa9"
       "e Roy;60\r",
       std::nullopt, E::mac_roman});
  expect_decoded(
      "a\r\nRen\x8e"
      "e\r",
      {"a\r\nRen\xc5\xbd"
       "e\r",
       std::nullopt, E::windows_1252});
  expect_decoded(
      "Zo\xc3\xab\nRen\xe9"
      "e\n",
      {"Zo\xc3\xab\nRen\xe9"
       "e\n",
       std::nullopt, E::mixed});
  expect_decoded("Zo\xc3\xab\xf0\x9f\x98\x80\n",
                 {"Zo\xc3\xab\xf0\x9f\x98\x80\n", std::nullopt, E::utf8});
  expect_decoded("plain\n", {"plain\n", std::nullopt, E::utf8});
}

TEST(CsvDecoder, ConvertsUtf16AsItArrives) {
  std::string big = "\xFE\xFF";
  for (const char c : std::string("a\tb\n")) {
    big += '\0';
    big += c;
  }
  expect_decoded(utf16le("a\tb\n"),
                 {"a\tb\n", std::nullopt, Csv_encoding::utf16});
  expect_decoded(big, {"a\tb\n", std::nullopt, Csv_encoding::utf16});
  // U+00EB, and a character beyond the first plane, in surrogates.
  expect_decoded(
      std::string("\xFF\xFE"
                  "\xEB\0"
                  "\x3D\xD8\x00\xDE",
                  8),
      {"\xc3\xab\xf0\x9f\x98\x80", std::nullopt, Csv_encoding::utf16});
  // The mark of the second of two files joined with cat.
  expect_decoded(utf16le("a\n") + std::string("\xFF\xFE", 2) + "b\0"s,
                 {"a\nb", std::nullopt, Csv_encoding::utf16});
}

TEST(CsvDecoder, NamesTheByteWhereUtf16DoesNotDecode) {
  // A high surrogate that no low one follows, at the fifth byte.
  expect_decoded(std::string("\xFF\xFE"
                             "a\0"
                             "\x00\xD8"
                             "b\0",
                             8),
                 {"a", 5, Csv_encoding::utf16});
  // A low surrogate alone.
  expect_decoded(std::string("\xFF\xFE"
                             "a\0"
                             "b\0"
                             "\x00\xDC",
                             8),
                 {"ab", 7, Csv_encoding::utf16});
  // Half a unit at the end.
  expect_decoded(std::string("\xFF\xFE"
                             "a\0"
                             "b",
                             5),
                 {"a", 5, Csv_encoding::utf16});
}

TEST(CsvDecoder, ReportsAFailedRead) {
  Scripted_source source({"a,1\n"}, Scripted_source::After::read_error);
  Csv_decoder decoder(&source);
  EXPECT_EQ(decoder.next_block(), "a,1\n");
  EXPECT_EQ(decoder.next_block(), "");
  EXPECT_FALSE(decoder.read_error().empty());
}

}  // namespace
