#include "Student_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads records as the report does, checking that the stream is good after
// every record it yields.
std::vector<Student_info> read_all(const std::string& input) {
  std::istringstream is(input);
  std::vector<Student_info> records;
  Student_info s;
  while (read(is, s)) {
    EXPECT_TRUE(is.good()) << "after record " << s.name;
    records.push_back(s);
  }
  return records;
}

struct Read_case {
  const char* label;
  std::string input;
  std::vector<Student_info> expected;
};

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
    {"a final that is not a number", "Ann 90 eighty 70", {}},
    {"a lone word at the end", "Ann 90 80 70 end", {{"Ann", 90, 80, {70}}}},
    {"a name that begins with a digit is split",
     "Ann 90 80 70 3rd 60 50 40",
     {{"Ann", 90, 80, {70, 3}}, {"rd", 60, 50, {40}}}},
    {"exponents, signs and decimals",
     "Ann 1e2 -5 72.25 +3 .5",
     {{"Ann", 100, -5, {72.25, 3, 0.5}}}},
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
    const auto got = read_all(c.input);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, c.expected[i].name);
      EXPECT_EQ(got[i].midterm, c.expected[i].midterm);
      EXPECT_EQ(got[i].final, c.expected[i].final);
      EXPECT_EQ(got[i].homework, c.expected[i].homework);
    }
  }
}

TEST(Read, ReplacesTheHomeworkOfTheRecordItRefills) {
  std::istringstream is("Ann 1 2 3 4 5 Bob 1 2 6");
  Student_info s;
  ASSERT_TRUE(read(is, s));
  ASSERT_TRUE(read(is, s));
  EXPECT_EQ(s.name, "Bob");
  EXPECT_EQ(s.homework, std::vector<double>{6});
  EXPECT_FALSE(read(is, s));
}

TEST(ReadHw, LeavesTheArrayAloneOnAFailedStream) {
  std::istringstream in("1 2 3");
  in.setstate(std::ios_base::failbit);
  std::vector<double> hw{7, 8};
  EXPECT_FALSE(read_hw(in, hw));
  EXPECT_EQ(hw, (std::vector<double>{7, 8}));
}

TEST(ReadHw, ClearsTheStreamSoTheStoppingWordCanBeRead) {
  std::istringstream in("4 5 next");
  std::vector<double> hw{9};
  EXPECT_TRUE(read_hw(in, hw));
  EXPECT_EQ(hw, (std::vector<double>{4, 5}));
  std::string word;
  EXPECT_TRUE(in >> word);
  EXPECT_EQ(word, "next");
}

TEST(Compare, OrdersNamesBytewise) {
  struct Case {
    const char* x;
    const char* y;
    bool before;
  };
  const Case cases[] = {
      {"Ann", "Bob", true},      {"Bob", "Ann", false}, {"Ann", "Ann", false},
      {"An", "Ann", true},       {"Ann", "An", false},  {"Zed", "ann", true},
      {"zed", "\xc3\x84", true},  // bytes above 0x7f order last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " vs " + c.y);
    Student_info x;
    Student_info y;
    x.name = c.x;
    y.name = c.y;
    EXPECT_EQ(compare(x, y), c.before);
  }
}

}  // namespace
