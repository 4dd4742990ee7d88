#include "Student_info.h"

#include <istream>
#include <streambuf>

// The classic locale's number grammar is libstdc++'s extraction: another
// library reads "nan", "-inf" or "0x10" as grades and refuses "1e-400", so
// the program would grade differently from what its manual says.
#include <version>
#ifndef __GLIBCXX__
#error \
    "failing-students reads numbers as libstdc++ does: build it with GCC, or with clang on libstdc++ (-stdlib=libstdc++)"
#endif

namespace {

using traits = std::istream::traits_type;

// Whether the formatted extraction of a double in the classic locale takes
// a word beginning with c for a number, consuming at least that character.
bool begins_number(std::istream::int_type c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Out of the reading loop, which inlines the test before it: a word split by
// a grade is rare. Inlined, the test costs reading 0.6 % more instructions
// than before it was made; called, 1.5 % (valgrind, 100,000 records).
[[gnu::noinline]] void tell_grade_inside_word(const Read_watch& watch) {
  if (watch.grade_inside_word) watch.grade_inside_word();
}

[[gnu::always_inline]] inline bool read_grade(std::istream& is, double& x,
                                              const Read_watch& watch) {
  if (!(is >> x)) return false;
  // The extraction has already looked at the character that ended the
  // grade, so looking again costs no read.
  const auto next = is.rdbuf()->sgetc();
  if (!traits::eq_int_type(next, traits::eof()) &&
      !is_separator(traits::to_char_type(next)))
    tell_grade_inside_word(watch);
  return true;
}

}  // namespace

bool compare(const Student_info& x, const Student_info& y) {
  return x.name < y.name;
}

std::istream& read(std::istream& is, Student_info& s, Read_watch& watch) {
  if (!(is >> s.name)) {
    watch.reason = Stop_reason::no_name;
    return is;
  }
  if (!read_grade(is, s.midterm, watch) || !read_grade(is, s.final, watch)) {
    watch.reason = Stop_reason::exam_grade;
    return is;
  }
  if (!read_hw(is, s.homework, watch))
    watch.reason = Stop_reason::homework_grade;
  return is;
}

std::istream& read(std::istream& is, Student_info& s) {
  Read_watch watch;
  return read(is, s, watch);
}

std::istream& read_hw(std::istream& in, std::vector<double>& hw,
                      const Read_watch& watch) {
  if (!in) return in;

  hw.clear();
  for (;;) {
    // Looking at the next word's first character before extracting tells a
    // word that ends the list from a grade that is not a number: the failed
    // extraction of either would consume it.
    const std::istream::sentry next(in);
    if (!next || !begins_number(in.rdbuf()->sgetc())) break;
    double x = 0;
    if (!read_grade(in, x, watch)) return in;
    hw.push_back(x);
  }

  // The end of the input, or of the list, is not an error of this record. A
  // bad stream stays bad: it has lost data, and the caller must hear of it.
  in.clear(in.rdstate() & std::ios_base::badbit);
  return in;
}

std::istream& read_hw(std::istream& in, std::vector<double>& hw) {
  return read_hw(in, hw, Read_watch{});
}
