#include "Student_info.h"

#include <gtest/gtest.h>

#include <ios>
#include <istream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_source.h"

namespace {

// Reads records as the report does, checking that the stream is good after
// every record it yields; stop says why the last read failed.
std::vector<Student_info> read_all(const std::string& input, Read_stop& stop) {
  std::istringstream is(input);
  std::vector<Student_info> records;
  Student_info s;
  while (read(is, s, stop)) {
    EXPECT_TRUE(is.good()) << "after record " << s.name;
    records.push_back(s);
  }
  return records;
}

struct Read_case {
  const char* label;
  std::string input;
  std::vector<Student_info> expected;
  Read_stop stop = Read_stop::no_name;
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
    {"a final that is not a number",
     "Ann 90 eighty 70",
     {},
     Read_stop::exam_grade},
    {"a lone word at the end",
     "Ann 90 80 70 end",
     {{"Ann", 90, 80, {70}}},
     Read_stop::exam_grade},
    {"words that do not begin like a number end the list",
     "Ann 90 80 70 inf 1 2 3 e5 4 5 6",
     {{"Ann", 90, 80, {70}}, {"inf", 1, 2, {3}}, {"e5", 4, 5, {6}}}},
    {"a homework word that begins like a number but is not one stops reading",
     "Cy 1 2 3\nAnn 40 40 10 90 - Bob 40 40 40",
     {{"Cy", 1, 2, {3}}},
     Read_stop::homework_grade},
    {"a name that begins with a sign is not taken for a homework grade",
     "Ann 50 50 50\n-Bob 40 40 40",
     {},
     Read_stop::homework_grade},
    {"a homework grade too large for a double at the end of the input",
     "Ann 50 50 1e309",
     {},
     Read_stop::homework_grade},
    {"a name that begins with a digit is split",
     "Ann 90 80 70 3rd 60 50 40",
     {{"Ann", 90, 80, {70, 3}}, {"rd", 60, 50, {40}}}},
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
    Read_stop stop{};
    const auto got = read_all(c.input, stop);
    EXPECT_EQ(stop, c.stop);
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

TEST(ReadHw, StopsAtEveryWordThatBeginsLikeANumberButIsNotOne) {
  // The extraction has consumed at least the first character of each, so it
  // cannot be read as the next name: the stream stays failed.
  for (const char* word : {"-", "+", ".", "1e", "1e+", "-.", "1e309", "-1e400",
                           "-inf", "+x", ".e5"}) {
    SCOPED_TRACE(word);
    std::istringstream in(std::string("10 ") + word + " 20 30");
    std::vector<double> hw;
    EXPECT_FALSE(read_hw(in, hw));
    EXPECT_FALSE(in.bad());
  }
}

TEST(ReadHw, KeepsABadStreamBad) {
  // Memory ran out inside the homework grade 12, or in the whitespace after
  // it: the stream can only say so with badbit, which must survive.
  for (const char* input : {"Ann 50 50 12", "Ann 50 50 12 "}) {
    SCOPED_TRACE(input);
    Scripted_source source({input}, Scripted_source::After::bad_alloc);
    std::istream is(&source);
    Student_info s;
    EXPECT_FALSE(read(is, s));
    EXPECT_TRUE(is.bad());
  }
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
