// The manual page's DIAGNOSTICS lists every message the program writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "expected_texts.h"

namespace {

// The manual page's source with groff's escapes for the characters of the
// messages undone.
std::string manual_text() {
  std::ifstream page(FAILING_STUDENTS_SOURCE_DIR "/doc/failing-students.1.in");
  std::string text{std::istreambuf_iterator<char>(page),
                   std::istreambuf_iterator<char>()};
  const std::pair<std::string_view, char> escapes[] = {
      {"\\-", '-'}, {"\\e", '\\'}, {"\\(oq", '\''}, {"\\(cq", '\''}};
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

TEST(Manual, ListsEveryMessage) {
  const std::string manual = manual_text();
  ASSERT_NE(manual.find(".SH DIAGNOSTICS"), std::string::npos);
  const std::string diagnostics = manual.substr(manual.find(".SH DIAGNOSTICS"));
  for (const std::string& message : expected::every_message()) {
    // Each fixed part of the message, between its variable ones.
    std::size_t from = 0;
    while (from <= message.size()) {
      const std::size_t to =
          std::min(message.find(expected::marker, from), message.size());
      const std::string part = message.substr(from, to - from);
      SCOPED_TRACE(message);
      EXPECT_NE(diagnostics.find(part), std::string::npos)
          << "not in the manual page: '" << part << "'";
      from = to + 1;
    }
  }
}

}  // namespace
