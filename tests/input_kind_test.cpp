/*
 * Checks how input is told apart by its first bytes, and that looking at them loses nothing.
 * identify_input reads from a scripted source and reports the kind, the bytes it took and whether
 * the input ended; for text, a Replay_buffer built from those three must yield the whole input
 * again. The scripts also count reads, since a terminal would wait for typing at each extra one.
 */
#include "input/input_kind.h"

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <string>
#include <vector>

#include "scripted_source.h"

using namespace failing_students;

namespace {

std::string rest_of(std::streambuf& buffer) {
  std::istream in(&buffer);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(IdentifyInput, TellsArchivesByTheirFirstBytesInReadsOfAnySize) {
  const std::string zip = std::string("PK\x03\x04", 4) + "rest";
  const std::string ole2 = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest";
  const struct {
    const char* label;
    std::string input;
    Input_kind kind;
    // What identify_input has consumed: it stops at the first byte that rules out a signature, and
    // that byte is included. "PKU" is taken up to the U, while "Ann" is refused at its first byte
    // with nothing taken.
    std::string taken;
  } cases[] = {
      {"a ZIP archive", zip, Input_kind::zip_archive, zip.substr(0, 4)},
      {"an empty ZIP archive", std::string("PK\x05\x06", 4),
       Input_kind::zip_archive, std::string("PK\x05\x06", 4)},
      {"an OLE2 file", ole2, Input_kind::ole2_file, ole2.substr(0, 8)},
      // Text is given back whole: the bytes taken, then the source's.
      {"a class", "Ann 1 1 1\n", Input_kind::text, ""},
      {"a name that begins like an archive", "PKU 1 1 1\n", Input_kind::text,
       "PKU"},
      {"half an OLE2 signature", "\xD0\xCF\x11 1 1 1\n", Input_kind::text,
       "\xD0\xCF\x11 "},
      {"a P alone", "P", Input_kind::text, "P"},
  };
  for (const auto& c : cases) {
    for (const auto& pieces : cuts_of(c.input)) {
      SCOPED_TRACE(std::string(c.label) + " in " +
                   std::to_string(pieces.size()) + " reads, the first " +
                   std::to_string(pieces[0].size()) + " bytes");
      Scripted_source source(pieces);
      std::string taken;
      bool ended = false;
      EXPECT_EQ(identify_input(source, taken, ended), c.kind);
      EXPECT_EQ(taken, c.taken);
      // Only text is replayed; for an archive the kind and the bytes taken are the whole result.
      if (c.kind != Input_kind::text) continue;
      Replay_buffer replay(taken, source, ended);
      EXPECT_EQ(rest_of(replay), c.input);
    }
  }
}

TEST(IdentifyInput, AsksForNoByteOnceTheInputHasEnded) {
  // Ctrl-D at a terminal, before anything or inside what may begin an
  // archive: what is typed after it is not read.
  const std::vector<std::vector<std::string>> scripts = {
      {"", "Bob 2 2 2\n"}, {"PK", "", "Bob 2 2 2\n"}};
  for (const auto& script : scripts) {
    SCOPED_TRACE(script[0]);
    Scripted_source source(script);
    std::string taken;
    bool ended = false;
    EXPECT_EQ(identify_input(source, taken, ended), Input_kind::text);
    EXPECT_TRUE(ended);
    Replay_buffer replay(taken, source, ended);
    EXPECT_EQ(rest_of(replay), script[0]);
    // Counted after the replay, so neither step may read past the end: the second script allows
    // one read for "PK" and one that finds the end, and Bob's line stays unread.
    EXPECT_EQ(source.reads(), static_cast<int>(script[0].empty() ? 1 : 2));
  }
}

}  // namespace
