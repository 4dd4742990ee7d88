#include "text/name_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

using namespace std::string_view_literals;

namespace {

TEST(NameHash, IsFnv1aOfTheBytesOnEveryPlatform) {
  // The published test values of 64-bit FNV-1a, and a name with a byte
  // above 127, which counts as itself and not as a negative char (worked
  // out by hand from the definition).
  struct Case {
    std::string_view name;
    std::uint64_t hash;
  };
  for (const Case& c :
       {Case{""sv, 0xcbf29ce484222325}, Case{"a"sv, 0xaf63dc4c8601ec8c},
        Case{"foobar"sv, 0x85944171f73967e8},
        Case{"Zo\xc3\xab"sv, 0x17a3b76d1a6f5cbc}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failing_students::hash_name(c.name), c.hash);
  }
}

}  // namespace
