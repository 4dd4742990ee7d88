// The manual page's DIAGNOSTICS lists every message the program writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "expected_texts.h"
#include "message_rows.h"
#include "table/column_words.h"
#include "text/letter_folding.h"

using namespace failing_students;

namespace {

// The manual page's source with groff's escapes for the characters of the
// messages undone.
std::string manual_text() {
  std::ifstream page(FAILING_STUDENTS_SOURCE_DIR "/doc/failing-students.1.in");
  std::string text{std::istreambuf_iterator<char>(page),
                   std::istreambuf_iterator<char>()};
  const std::pair<std::string_view, std::string_view> escapes[] = {
      {"\\-", "-"},        {"\\e", "\\"},       {"\\(oq", "'"},
      {"\\(cq", "'"},      {"\\('e", "\u00e9"}, {"\\('E", "\u00c9"},
      {"\\(`e", "\u00e8"}, {"\\(:u", "\u00fc"}, {"\\(:o", "\u00f6"},
      {"\\(:a", "\u00e4"}, {"\\('a", "\u00e1"}, {"\\('i", "\u00ed"},
      {"\\('o", "\u00f3"}, {"\\(~a", "\u00e3"}, {"\\(,c", "\u00e7"},
      {"\\(^o", "\u00f4"}};
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = std::string_view(text).substr(at);
    const auto* escape =
        std::find_if(std::begin(escapes), std::end(escapes),
                     [&](const auto& e) { return rest.starts_with(e.first); });
    if (escape != std::end(escapes)) {
      plain += escape->second;
      at += escape->first.size();
    } else {
      plain += text[at++];
    }
  }
  text = std::move(plain);
  return text;
}

// Each fixed part of message, between its variable parts (marked by
// marker), that the manual page's diagnostics do not hold.
std::vector<std::string> missing_parts(const std::string& diagnostics,
                                       const std::string& message) {
  std::vector<std::string> missing;
  std::size_t from = 0;
  while (from <= message.size()) {
    const std::size_t to =
        std::min(message.find(expected::marker, from), message.size());
    const std::string part = message.substr(from, to - from);
    if (diagnostics.find(part) == std::string::npos) missing.push_back(part);
    from = to + 1;
  }
  return missing;
}

std::string manual_diagnostics() {
  const std::string manual = manual_text();
  const std::size_t at = manual.find(".SH DIAGNOSTICS");
  return at == std::string::npos ? std::string() : manual.substr(at);
}

TEST(Manual, ListsEveryMessage) {
  const std::string diagnostics = manual_diagnostics();
  ASSERT_FALSE(diagnostics.empty());
  for (const std::string& message : expected::every_message()) {
    SCOPED_TRACE(message);
    for (const std::string& part : missing_parts(diagnostics, message))
      ADD_FAILURE() << "not in the manual page: '" << part << "'";
  }
}

// Every row of the program's table of messages, with its variable parts
// marked.
TEST(Manual, ListsEveryRowOfTheTable) {
  const std::string diagnostics = manual_diagnostics();
  ASSERT_FALSE(diagnostics.empty());
  for (const auto& row : expected::message_rows()) {
    std::string message = row.text;
    for (const std::string& variable : row.variables)
      message.replace(message.find(variable), variable.size(), 1,
                      expected::marker);
    for (const std::string_view variable :
         {expected::word_marker, expected::number_marker})
      for (std::size_t at = message.find(variable); at != std::string::npos;
           at = message.find(variable, at + 1))
        message.replace(at, variable.size(), 1, expected::marker);
    SCOPED_TRACE(row.text);
    for (const std::string& part : missing_parts(diagnostics, message))
      ADD_FAILURE() << "not in the manual page: '" << part << "'";
  }
}

// The table of words that find an export's columns, every word of it, in
// the manual page's description of --csv.
TEST(Manual, ListsEveryWordOfTheColumnTable) {
  const std::string manual = folded(manual_text());
  for (const Column_word& word : column_word_table()) {
    SCOPED_TRACE(word.words);
    EXPECT_NE(manual.find(word.words), std::string::npos);
  }
}

}  // namespace
