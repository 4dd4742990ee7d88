#include "diagnostics/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "message_rows.h"

using namespace failing_students;

namespace {

TEST(Messages, EachRowHasItsKindEffectAndText) {
  for (const auto& row : expected::message_rows()) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(kind_of(row.d), row.kind);
    EXPECT_EQ(effect_of(row.d), row.effect);
    EXPECT_EQ(message_text(row.d, row.input, row.use), row.text);
  }
}

// The rows above are the ones the manual page is held to, so each message
// of the program has one there.
TEST(Messages, EveryMessageHasAnExample) {
  std::set<std::size_t> seen;
  for (const auto& row : expected::message_rows())
    seen.insert(row.d.what.index());
  for (std::size_t i = 0; i < std::variant_size_v<decltype(Diagnostic::what)>;
       ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(seen.contains(i)) << "no example of alternative " << i;
  }
}

}  // namespace
