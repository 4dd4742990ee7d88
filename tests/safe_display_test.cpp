/*
 * Fixes how text from the input is made fit to print in a terminal. Tables pair raw bytes with the
 * exact text expected, first for what is escaped and then for where a long word is cut. Printable
 * UTF-8 passes through unchanged, while control characters, invisible characters and malformed
 * bytes become \xNN, byte by byte. The later tests cover a word held as an excerpt, and a whole
 * message, which is escaped but not cut.
 */
#include "text/safe_display.h"

#include <gtest/gtest.h>

#include <string>

#include "words/word.h"

using namespace failing_students;

namespace {

// Malformed sequences are tested on both sides of their limits: e0 9f bf is overlong and escaped,
// while e0 a0 80, U+0800, is shown. Likewise ed 9f bf is shown and ed a0 80, a surrogate, is not.
// A sequence cut short costs its own bytes alone: the space after e4 b8 survives.
TEST(SafeDisplay, EscapesWhatATerminalWouldActOn) {
  struct Display_case {
    const char* label;
    std::string word;
    std::string shown;
  };
  // A literal is split where a hex digit follows an escape: joined, "\x9b" and "2J" would read as
  // the single escape \x9b2. The NUL case gives its length, as the string would otherwise end at
  // the NUL.
  const Display_case cases[] = {
      {"plain ASCII", "Ann-Marie_O'Neil", "Ann-Marie_O'Neil"},
      {"C0 controls", "A\x1b[2J\x01\t", "A\\x1b[2J\\x01\\x09"},
      {"NUL", std::string("a\0b", 3), "a\\x00b"},
      {"DEL", "A\x7f", "A\\x7f"},
      {"a backslash, so that a typed \\x1b cannot pass for ESC", "a\\x1b",
       "a\\\\x1b"},
      {"C1 controls, CSI and NEL",
       "A\xc2\x9b"
       "2J\xc2\x85\xc2\x80\xc2\x9f",
       "A\\xc2\\x9b2J\\xc2\\x85\\xc2\\x80\\xc2\\x9f"},
      {"the first printable character after C1", "\xc2\xa1\xc3\xa9",
       "\xc2\xa1\xc3\xa9"},
      {"characters a terminal shows wrongly or not at all",
       "a\xc2\xa0"           // no-break space
       "b\xe2\x80\x8b"       // zero-width space
       "c\xe2\x80\xae"       // right-to-left override
       "d\xef\xbb\xbf"       // byte-order mark
       "e\xe2\x80\xa8"       // line separator
       "f\xe2\x80\xa9"       // paragraph separator
       "g\xf3\xa0\x80\x81",  // language tag
       "a\\xc2\\xa0b\\xe2\\x80\\x8bc\\xe2\\x80\\xaed\\xef\\xbb\\xbfe\\xe2\\x80"
       "\\xa8f"
       "\\xe2\\x80\\xa9g\\xf3\\xa0\\x80\\x81"},
      {"printable UTF-8 of every length",
       "J\xc3\xb6rg \xe4\xb8\xad \xf0\x9f\x98\x80",
       "J\xc3\xb6rg \xe4\xb8\xad \xf0\x9f\x98\x80"},
      {"a lone CSI byte",
       "A\x9b"
       "2J",
       "A\\x9b2J"},
      {"a lone continuation byte and a bad lead byte", "\x80\xff\xfe",
       "\\x80\\xff\\xfe"},
      {"a character cut short", "\xe4\xb8 x", "\\xe4\\xb8 x"},
      {"a character cut short by the word's end", "x\xf0\x9f\x98",
       "x\\xf0\\x9f\\x98"},
      {"overlong forms", "\xc0\x80\xc1\xbf\xe0\x80\x80\xf0\x80\x80\x80",
       "\\xc0\\x80\\xc1\\xbf\\xe0\\x80\\x80\\xf0\\x80\\x80\\x80"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"the longest overlong forms of three and four bytes",
       "A\xe0\x9f\xbf"
       "B\xf0\x8f\xbf\xbf",
       "A\\xe0\\x9f\\xbfB\\xf0\\x8f\\xbf\\xbf"},
      {"the first characters of three and four bytes",
       "\xe0\xa0\x80\xf0\x90\x80\x80", "\xe0\xa0\x80\xf0\x90\x80\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80\xf5\x80\x80\x80",
       "\\xf4\\x90\\x80\\x80\\xf5\\x80\\x80\\x80"},
      {"the last characters", "\xed\x9f\xbf\xf4\x8f\xbf\xbf",
       "\xed\x9f\xbf\xf4\x8f\xbf\xbf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(safe_display(c.word), c.shown);
  }
}

// The limit counts bytes of the word, and a character is kept whole or dropped whole. With 97
// letters and a 4-byte character, the total is 101, so the cut falls at 97. The suffix gives the
// full length.
TEST(SafeDisplay, CutsALongWordBeforeTheCharacterThatPassesAHundredBytes) {
  struct Display_case {
    const char* label;
    std::string word;
    std::string shown;
  };
  const std::string smile = "\xf0\x9f\x98\x80";
  const Display_case cases[] = {
      {"exactly 100 bytes", std::string(100, 'L'), std::string(100, 'L')},
      {"101 bytes", std::string(101, 'L'),
       std::string(100, 'L') + "... (101 bytes)"},
      {"a 2-byte character ending at 100", std::string(98, 'L') + "\xc3\xa9",
       std::string(98, 'L') + "\xc3\xa9"},
      {"a 2-byte character across 100", std::string(99, 'L') + "\xc3\xa9",
       std::string(99, 'L') + "... (101 bytes)"},
      {"a 4-byte character across 100, by one byte",
       std::string(97, 'L') + smile, std::string(97, 'L') + "... (101 bytes)"},
      {"a 4-byte character across 100, by three bytes",
       std::string(99, 'L') + smile + "tail",
       std::string(99, 'L') + "... (107 bytes)"},
      {"a 4-byte character ending at 100", std::string(96, 'L') + smile + "x",
       std::string(96, 'L') + smile + "... (101 bytes)"},
      {"escaped bytes count as the bytes they are",
       std::string(99, '\x01') + "LL",
       [] {
         // 99 control bytes print as 396 characters, yet only the first L fits, as the hundredth
         // input byte.
         std::string shown;
         for (int i = 0; i < 99; ++i) shown += "\\x01";
         return shown + "L... (101 bytes)";
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(safe_display(c.word), c.shown);
  }
}

TEST(SafeDisplay, ShowsAnExcerptWithTheWholeWordsLength) {
  // Three different letters show where the cut falls: 60 a's and 40 b's make 100 of the 1120
  // bytes.
  const Word_excerpt word = excerpt_of(
      std::string(60, 'a') + std::string(60, 'b') + std::string(1000, 'c'));
  EXPECT_EQ(safe_display(word),
            std::string(60, 'a') + std::string(40, 'b') + "... (1120 bytes)");
}

TEST(SafeDisplay, EscapesAWholeMessageWithoutCuttingIt) {
  // A message made of short pieces, past 100 bytes, with a control
  // character near its end.
  const std::string message = std::string(150, 'r') + "\x1b" + "end";
  EXPECT_EQ(safe_display_whole(message), std::string(150, 'r') + "\\x1bend");
}

}  // namespace
