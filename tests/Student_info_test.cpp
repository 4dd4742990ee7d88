/*
 * Tests the reading of student records from a Class_stream and the order of records by name. The
 * Read tests call read until it fails, then ask the stream for the cause or for the words it
 * split; the ReadHw tests call read_hw on a bare list of grades, with no name or exam grades
 * before it. Most cases stand in tables, and SCOPED_TRACE names the one that fails.
 */
#include "Student_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "record_testing.h"
#include "words/class_stream.h"

using namespace failing_students;

namespace {

// Reads records as the report does, into one record that each read refills;
// stop is where the last read failed, if a record could not be read.
std::vector<Student_info> read_all(const std::string& input,
                                   std::optional<Role>& stop) {
  std::istringstream source(input);
  // Built on the string stream's buffer, so source must outlive it.
  Class_stream is(source.rdbuf());
  std::vector<Student_info> records;
  Student_info s;
  while (read(is, s)) records.push_back(s);
  // A stop can be of several kinds, and std::get throws if this one is not a Reading_stop. An
  // input that merely ended leaves stop empty.
  stop = is.stopped()
             ? std::optional(std::get<Reading_stop>(is.take_stop().what).grade)
             : std::nullopt;
  return records;
}

// An empty stop, the default, means that the input is read to its end without a bad grade.
struct Read_case {
  const char* label;
  std::string input;
  std::vector<Student_info> expected;
  std::optional<Role> stop = std::nullopt;
};

// Grades stand in the order midterm, final, homework. In "Ann 90 80 70 x5 60 50 40" the list {70}
// ends at x5, which cannot begin a number and so becomes the next name. A bad homework grade loses
// its whole record: Ann's 40 40 10 90 before the "-" appear nowhere in what is expected. Too large
// and too small differ: 1e309 stops reading, while 1e-400 is read as 0.
const Read_case read_cases[] = {
    {"records over several lines",
     "Ann 60 70 82\n75 91 Bob\n40 55 51\nCleo 88 90",
     {{"Ann", 60, 70, {82, 75, 91}},
      {"Bob", 40, 55, {51}},
      {"Cleo", 88, 90, {}}}},
    {"no homework at the end", "Ann 90 80", {{"Ann", 90, 80, {}}}},
    {"no homework before a line end", "Ann 90 80\n", {{"Ann", 90, 80, {}}}},
    {"no homework before the next record",
     "Ann 90 80 Bob 60 50 40",
     {{"Ann", 90, 80, {}}, {"Bob", 60, 50, {40}}}},
    {"a word ends the homework list",
     "Ann 90 80 70 x5 60 50 40",
     {{"Ann", 90, 80, {70}}, {"x5", 60, 50, {40}}}},
    {"a midterm that is not a number", "Ann x 70 70", {}, Role::midterm},
    {"a final that is not a number", "Ann 90 eighty 70", {}, Role::final},
    {"a lone word at the end",
     "Ann 90 80 70 end",
     {{"Ann", 90, 80, {70}}},
     Role::midterm},
    {"words that do not begin like a number end the list",
     "Ann 90 80 70 inf 1 2 3 e5 4 5 6",
     {{"Ann", 90, 80, {70}}, {"inf", 1, 2, {3}}, {"e5", 4, 5, {6}}}},
    {"a homework word that begins like a number but is not one stops reading",
     "Cy 1 2 3\nAnn 40 40 10 90 - Bob 40 40 40",
     {{"Cy", 1, 2, {3}}},
     Role::homework},
    {"a name that begins with a sign is not taken for a homework grade",
     "Ann 50 50 50\n-Bob 40 40 40",
     {},
     Role::homework},
    {"a homework grade too large for a double at the end of the input",
     "Ann 50 50 1e309",
     {},
     Role::homework},
    {"a name that begins with a digit is split",
     "Ann 90 80 70 3rd 60 50 40",
     {{"Ann", 90, 80, {70, 3}}, {"rd", 60, 50, {40}}}},
    {"the rest of a split exam grade is the next word",
     "Ann 5x 1 1",
     {},
     Role::final},
    {"exponents, signs and decimals",
     "Ann 1e2 -5 72.25 +3 .5 1e-400",
     {{"Ann", 100, -5, {72.25, 3, 0.5, 0}}}},
    {"tabs and CRLF line ends",
     "Ann\t60\r\n70 80\r\nBob 1 2 3\r\n",
     {{"Ann", 60, 70, {80}}, {"Bob", 1, 2, {3}}}},
    {"bytes outside ASCII belong to the name",
     std::string("J\xc3\xb6rg\x80 1 2 3"),
     {{"J\xc3\xb6rg\x80", 1, 2, {3}}}},
    {"empty input", "", {}},
    {"whitespace only", " \n\t\r\n ", {}},
};

TEST(Read, ReadsRecordsUntilTheInputEndsOrABadGrade) {
  for (const auto& c : read_cases) {
    SCOPED_TRACE(c.label);
    std::optional<Role> stop;
    EXPECT_EQ(read_all(c.input, stop), c.expected);
    EXPECT_EQ(stop, c.stop);
  }
}

// A grade takes the longest start of a word that is a number, and what is left is read as the next
// word; each such split must be noted once.
TEST(Read, NotesEachWordThatAGradeIsReadFromTheStartOf) {
  // The word, the grade's bytes and the rest, once a word.
  using Split = std::tuple<std::string, std::string, std::string>;
  struct Split_case {
    std::string input;
    std::vector<Split> splits;
  };
  const Split_case cases[] = {
      {"Ann 50 50 1,5 1 1 1", {{"1,5", "1", ",5"}}},
      {"Ann 50 50 1.2.3.4 5", {{"1.2.3.4", "1.2", ".3.4"}}},
      {"Ann 50 50 0x10 5-3 12e3x",
       {{"0x10", "0", "x10"}, {"5-3", "5", "-3"}, {"12e3x", "12e3", "x"}}},
      {"Ann 5x 50", {{"5x", "5", "x"}}},
      {"Ann 50 5- 1", {{"5-", "5", "-"}}},
      {"Ann 90 80 70 3rd 60 50 40", {{"3rd", "3", "rd"}}},
      {"Ann 50 50 50\n1 2 3", {}},
      {"Ann 50\t50\v1\f2\r3", {}},
      {"Ann 50 50 1e+x", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream source(c.input);
    Class_stream is(source.rdbuf());
    Student_info s;
    std::vector<Split> splits;
    // Appends, so that splits gathers those of all records in input order. It has to run after
    // each read, as the diagnostics are those of the current record.
    const auto collect = [&] {
      for (const auto& d : is.record_diagnostics().of_grades) {
        const auto* split = std::get_if<Split_word>(&d.what);
        // Grades can have diagnostics of other kinds, which this test passes over.
        if (split == nullptr) continue;
        splits.emplace_back(split->word.head, split->number.head,
                            split->rest.head);
      }
    };
    while (read(is, s)) collect();
    // Of the record that stopped reading.
    collect();
    EXPECT_EQ(splits, c.splits);
  }
}

TEST(ReadHw, StopsAtEveryWordThatBeginsLikeANumberButIsNotOne) {
  // The extraction has consumed at least the first character of each, so it
  // cannot be read as the next name: the stream fails.
  for (const char* word : {"-", "+", ".", "1e", "1e+", "-.", "1e309", "-1e400",
                           "-inf", "+x", ".e5"}) {
    SCOPED_TRACE(word);
    // Good grades stand on both sides, so the failure must come from the word in the middle and
    // not from the end of the input.
    std::istringstream source(std::string("10 ") + word + " 20 30");
    Class_stream in(source.rdbuf());
    std::vector<double> hw;
    EXPECT_FALSE(read_hw(in, hw));
    ASSERT_TRUE(in.stopped());
    const Diagnostic d = in.take_stop();
    const auto& stop = std::get<Reading_stop>(d.what);
    EXPECT_EQ(stop.grade, Role::homework);
    // The word is reported whole, with the characters that the extraction had already consumed:
    // "1e309", not what was left of it.
    EXPECT_EQ(stop.word->head, word);
  }
}

TEST(ReadHw, LeavesTheArrayAloneOnAFailedStream) {
  std::istringstream source("");
  Class_stream in(source.rdbuf());
  std::string name;
  // Reading a name from empty input is what puts the stream into its failed state; were it to
  // succeed, the rest would test nothing.
  ASSERT_FALSE(in.read_name(name));
  std::vector<double> hw{7, 8};
  EXPECT_FALSE(read_hw(in, hw));
  EXPECT_EQ(hw, (std::vector<double>{7, 8}));
}

TEST(ReadHw, LeavesTheStreamGoodAtTheEndOfTheList) {
  // The last record's list ends with the input, and any list at a name;
  // neither is an error of the record.
  for (const char* input : {"4 5", "4 5 \n", "4 5 Bob"}) {
    SCOPED_TRACE(input);
    std::istringstream source(input);
    Class_stream in(source.rdbuf());
    // The old 9 must be gone afterwards, which shows that read_hw replaces the contents and does
    // not append to them.
    std::vector<double> hw{9};
    EXPECT_TRUE(read_hw(in, hw));
    EXPECT_EQ(hw, (std::vector<double>{4, 5}));
  }
}

// The order must be strict, as sorting needs: a name does not come before itself.
TEST(Compare, OrdersNamesBytewise) {
  struct Order_case {
    const char* x;
    const char* y;
    bool before;
  };
  // "An" comes before "Ann" as its prefix, and "Zed" before "ann" because 'Z' is 0x5a and 'a' is
  // 0x61. The byte 0xc3 must compare as unsigned; as a negative char it would come before 'z'.
  const Order_case cases[] = {
      {"Ann", "Bob", true},      {"Bob", "Ann", false}, {"Ann", "Ann", false},
      {"An", "Ann", true},       {"Ann", "An", false},  {"Zed", "ann", true},
      {"zed", "\xc3\x84", true},  // bytes above 0x7f order last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " vs " + c.y);
    Student_info x;
    Student_info y;
    // Only the names differ between the two records, so nothing else can decide the order.
    x.name = c.x;
    y.name = c.y;
    EXPECT_EQ(compare(x, y), c.before);
  }
}

}  // namespace
