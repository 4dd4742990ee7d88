/*
 * Compares folded text and its cut into words with expected values held in tables, each failing
 * case being named by its input through SCOPED_TRACE.
 */
#include "text/letter_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace failing_students;

namespace {

TEST(LetterFolding, LowersAndTakesOffAccents) {
  // A hex escape takes in every hex digit that follows it, so a literal is split where the next
  // letter is one: "\xbc" "fung" keeps the f out of the escape.
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Midterm", "midterm"},
      {"\xc3\x89l\xc3\xa8ve", "eleve"},  // Élève
      {"Abschlusspr\xc3\xbc"
       "fung",
       "abschlussprufung"},
      {"Stra\xc3\x9f"
       "e",
       "strasse"},                 // Straße
      {"\xc5\x92uvre", "oeuvre"},  // Œuvre
      {"M\xc3\x89"
       "DIA",
       "media"},         // MÉDIA
      {"\xc3\x97", ""},  // ×
      // Beyond the table, and bytes that are no UTF-8, as they are.
      {"\xd0\x98\xd0\xbc\xd1\x8f", "\xd0\x98\xd0\xbc\xd1\x8f"},
      {"a\xff"
       "B\xc3",
       "a\xff"
       "b\xc3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(folded(c.text), c.folded);
  }
}

TEST(LetterFolding, CutsWordsAtWhatIsNotALetterOrDigit) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"Quiz: Midterm exam (Real)", {"quiz", "midterm", "exam", "real"}},
      {"Pr\xc3\xa9nom", {"prenom"}},
      {"HW1\xe2\x80\x93HW2", {"hw1", "hw2"}},  // an en dash between
      {"Note\xc2\xa0"
       "finale",
       {"note", "finale"}},  // a no-break space
      {"Nota \xc2\xab"
       "final\xc2\xbb",
       {"nota", "final"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The whole vectors are compared, so an empty word would fail the case, as between the blank
    // and the bracket that stand together in "exam (Real)".
    EXPECT_EQ(folded_words(c.text), c.words);
  }
}

}  // namespace
