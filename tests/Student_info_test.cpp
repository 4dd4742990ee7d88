#include "Student_info.h"

#include <gtest/gtest.h>

#include <ios>
#include <istream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "record_testing.h"
#include "scripted_source.h"

namespace {

// Reads records as the report does, checking that the stream is good after
// every record it yields, into one record that each read refills; reason
// says why the last read failed.
std::vector<Student_info> read_all(const std::string& input,
                                   Stop_reason& reason) {
  std::istringstream is(input);
  std::vector<Student_info> records;
  Student_info s;
  Read_watch watch;
  while (read(is, s, watch)) {
    EXPECT_TRUE(is.good()) << "after record " << s.name;
    records.push_back(s);
  }
  reason = watch.reason;
  return records;
}

struct Read_case {
  const char* label;
  std::string input;
  std::vector<Student_info> expected;
  Stop_reason reason = Stop_reason::no_name;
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
     Stop_reason::exam_grade},
    {"a lone word at the end",
     "Ann 90 80 70 end",
     {{"Ann", 90, 80, {70}}},
     Stop_reason::exam_grade},
    {"words that do not begin like a number end the list",
     "Ann 90 80 70 inf 1 2 3 e5 4 5 6",
     {{"Ann", 90, 80, {70}}, {"inf", 1, 2, {3}}, {"e5", 4, 5, {6}}}},
    {"a homework word that begins like a number but is not one stops reading",
     "Cy 1 2 3\nAnn 40 40 10 90 - Bob 40 40 40",
     {{"Cy", 1, 2, {3}}},
     Stop_reason::homework_grade},
    {"a name that begins with a sign is not taken for a homework grade",
     "Ann 50 50 50\n-Bob 40 40 40",
     {},
     Stop_reason::homework_grade},
    {"a homework grade too large for a double at the end of the input",
     "Ann 50 50 1e309",
     {},
     Stop_reason::homework_grade},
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
    Stop_reason reason{};
    EXPECT_EQ(read_all(c.input, reason), c.expected);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(Read, TellsOfEachGradeReadFromAWordThatGoesOn) {
  // What the stream stands at each time a grade ends inside its word.
  struct Case {
    std::string input;
    std::vector<std::string> rests;
  };
  const Case cases[] = {
      {"Ann 50 50 1,5 1 1 1", {",5"}},
      {"Ann 50 50 1.2.3.4 5", {".3.4", ".4"}},
      {"Ann 50 50 0x10 5-3 12e3x", {"x10", "-3", "x"}},
      {"Ann 5x 50", {"x"}},
      {"Ann 50 5- 1", {"-"}},
      {"Ann 90 80 70 3rd 60 50 40", {"rd"}},
      {"Ann 50 50 50\n1 2 3", {}},
      {"Ann 50\t50\v1\f2\r3", {}},
      {"Ann 50 50 1e+x", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream is(c.input);
    std::vector<std::string> rests;
    Read_watch watch;
    watch.grade_inside_word = [&] {
      std::string rest;
      for (auto* buf = is.rdbuf();
           !std::istream::traits_type::eq_int_type(
               buf->sgetc(), std::istream::traits_type::eof()) &&
           !is_separator(static_cast<char>(buf->sgetc()));
           buf->sbumpc())
        rest += static_cast<char>(buf->sgetc());
      // Put back, so that reading goes on as it would have.
      for (std::size_t i = 0; i < rest.size(); ++i) is.rdbuf()->sungetc();
      rests.push_back(rest);
    };
    Student_info s;
    while (read(is, s, watch)) {
    }
    EXPECT_EQ(rests, c.rests);
  }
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

TEST(ReadHw, LeavesTheStreamGoodAtTheEndOfTheInput) {
  // The last record's list ends with the input; that is no error of it.
  for (const char* input : {"4 5", "4 5 \n"}) {
    SCOPED_TRACE(input);
    std::istringstream in(input);
    std::vector<double> hw{9};
    EXPECT_TRUE(read_hw(in, hw));
    EXPECT_TRUE(in.good());
    EXPECT_EQ(hw, (std::vector<double>{4, 5}));
  }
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
