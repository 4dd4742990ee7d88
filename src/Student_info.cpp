#include "Student_info.h"

#include <istream>

namespace {

// Whether the formatted extraction of a double in the classic locale takes
// a word beginning with c for a number, consuming at least that character.
bool begins_number(std::istream::int_type c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

bool compare(const Student_info& x, const Student_info& y) {
  return x.name < y.name;
}

std::istream& read(std::istream& is, Student_info& s, Read_stop& stop) {
  if (!(is >> s.name)) {
    stop = Read_stop::no_name;
    return is;
  }
  if (!(is >> s.midterm >> s.final)) {
    stop = Read_stop::exam_grade;
    return is;
  }
  if (!read_hw(is, s.homework)) stop = Read_stop::homework_grade;
  return is;
}

std::istream& read(std::istream& is, Student_info& s) {
  Read_stop stop{};
  return read(is, s, stop);
}

std::istream& read_hw(std::istream& in, std::vector<double>& hw) {
  if (!in) return in;

  hw.clear();
  for (;;) {
    // The sentry skips the whitespace before the next word, so that its
    // first character can be looked at before the extraction consumes it.
    const std::istream::sentry next(in);
    if (!next || !begins_number(in.rdbuf()->sgetc())) break;
    double x = 0;
    if (!(in >> x)) return in;
    hw.push_back(x);
  }

  // The list ends at the first word that is not a number (or at the end of
  // the input); that is not an error of this record. A bad stream stays bad:
  // it has lost data, and the caller must hear of it.
  in.clear(in.rdstate() & std::ios_base::badbit);
  return in;
}
