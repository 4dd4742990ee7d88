// Runs the whole report on arbitrary bytes and checks it against a reference
// built another way: the input scanned byte by byte by the rules a teacher
// reads in the manual, rather than through the stream extractions; a stable
// sort of an array and a filter, rather than the list sort and
// extract_fails; and a median of its own.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"
#include "extract_fails.h"
#include "grade.h"
#include "report.h"

namespace {

// Names the line of the check that failed, for whoever reads the crash.
void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check on line %d failed\n", line);
  std::abort();
}

bool same(const Student_info& x, const Student_info& y) {
  return x.name == y.name && x.midterm == y.midterm && x.final == y.final &&
         x.homework == y.homework;
}

bool same(const std::vector<Student_info>& x,
          const std::list<Student_info>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const auto& a, const auto& b) { return same(a, b); });
}

// Whitespace as the classic locale defines it.
bool space(char c) { return std::isspace(c, std::locale::classic()); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool sign(char c) { return c == '+' || c == '-'; }

// What the reference makes of an input.
struct Expected {
  std::vector<Student_info> records;
  std::string diagnostics;  // without the program's name
  bool stopped = false;
};

class Scanner {
 public:
  explicit Scanner(std::string_view in) : in_(in) {
    if (in_.starts_with("\xEF\xBB\xBF")) p_ = 3;
  }

  // Skips whitespace; false at the end of the input.
  bool next_word() {
    while (p_ < in_.size() && space(in_[p_])) ++p_;
    return p_ < in_.size();
  }

  std::string word() {
    const std::size_t start = p_;
    while (p_ < in_.size() && !space(in_[p_])) ++p_;
    return std::string(in_.substr(start, p_ - start));
  }

  // A number as the text form of a double: an optional sign, digits with
  // at most one decimal point, and an exponent after at least one digit.
  // Takes the longest such beginning of what follows, as the extraction
  // does, and says whether it is a finite double.
  bool number(double& x) {
    std::string taken;
    if (p_ < in_.size() && sign(in_[p_])) taken += in_[p_++];
    bool digits = false;
    bool point = false;
    bool exponent = false;
    while (p_ < in_.size()) {
      const char c = in_[p_];
      if (digit(c)) {
        digits = true;
      } else if (c == '.' && !point && !exponent) {
        point = true;
      } else if ((c == 'e' || c == 'E') && digits && !exponent) {
        exponent = true;
        taken += in_[p_++];
        // A sign may follow the exponent's letter, and only there.
        if (p_ < in_.size() && sign(in_[p_])) taken += in_[p_++];
        continue;
      } else {
        break;
      }
      taken += in_[p_++];
    }
    char* end = nullptr;
    x = std::strtod(taken.c_str(), &end);
    return !taken.empty() && *end == '\0' && std::isfinite(x);
  }

  char peek() const { return in_[p_]; }

  std::uintmax_t line_here() const { return line_of(p_); }

  // The line of the last non-whitespace byte before here.
  std::uintmax_t line_of_last() const {
    std::size_t q = p_;
    while (q > 0 && space(in_[q - 1])) --q;
    return line_of(q - 1);
  }

 private:
  std::uintmax_t line_of(std::size_t at) const {
    return 1 + static_cast<std::uintmax_t>(
                   std::count(in_.begin(), in_.begin() + at, '\n'));
  }

  std::string_view in_;
  std::size_t p_ = 0;
};

std::string said(std::uintmax_t line, const std::string& name,
                 const std::string& what) {
  return "line " + std::to_string(line) + ": " + printable(name) + ": " + what +
         "\n";
}

Expected reference_read(const std::string& input) {
  Expected e;
  std::string no_homework;
  Scanner in(input);
  const std::string ignored =
      "; this record and the rest of the input were ignored";
  while (in.next_word()) {
    const std::uintmax_t name_line = in.line_here();
    Student_info s;
    s.name = in.word();
    // A word that was taken in part stands on the line where it begins, as
    // does one that was not taken at all; past the end, the last word is to
    // blame.
    std::uintmax_t line = 0;
    const auto exam = [&](double& x) {
      if (!in.next_word()) {
        line = in.line_of_last();
        return false;
      }
      line = in.line_here();
      return in.number(x);
    };
    if (!exam(s.midterm) || !exam(s.final)) {
      e.diagnostics += said(line, s.name,
                            "the midterm or final grade is missing or not a "
                            "number" +
                                ignored);
      e.stopped = true;
      break;
    }
    bool bad = false;
    while (in.next_word() &&
           (digit(in.peek()) || sign(in.peek()) || in.peek() == '.')) {
      line = in.line_here();
      double x = 0;
      if (!in.number(x)) {
        e.diagnostics +=
            said(line, s.name, "a homework grade is not a number" + ignored);
        bad = true;
        break;
      }
      s.homework.push_back(x);
    }
    if (bad) {
      e.stopped = true;
      break;
    }
    if (s.homework.empty())
      no_homework += said(name_line, s.name, "student has done no homework");
    e.records.push_back(s);
  }
  e.diagnostics = no_homework + e.diagnostics;
  return e;
}

double reference_median(std::vector<double> v) {
  std::stable_sort(v.begin(), v.end());
  const std::size_t n = v.size();
  if (n % 2 == 1) return v[n / 2];
  const double a = v[n / 2 - 1];
  const double b = v[n / 2];
  // Halving first is exact for values too large for their sum.
  return std::isfinite(a + b) ? (a + b) / 2 : a / 2 + b / 2;
}

double reference_grade(const Student_info& s) {
  return 0.2 * s.midterm + 0.4 * s.final + 0.4 * reference_median(s.homework);
}

std::string with_program_name(const std::string& lines) {
  std::string result;
  std::size_t start = 0;
  while (start < lines.size()) {
    const std::size_t end = lines.find('\n', start) + 1;
    result += "failing-students: " + lines.substr(start, end - start);
    start = end;
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const Expected e = reference_read(input);

  // The reader agrees with the reference record by record.
  {
    std::istringstream in(input);
    const Reading r = read_class(in);
    check(same(e.records, r.students));
    check(r.stop.has_value() == e.stopped);
  }

  std::istringstream report_in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = report(report_in, out, err);

  const std::string diagnostics = err.str();
  check(diagnostics == with_program_name(e.diagnostics));
  // Control bytes of names never reach standard error.
  check(std::none_of(diagnostics.begin(), diagnostics.end(), [](char c) {
    return c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
  }));
  const bool any_without_homework =
      std::any_of(e.records.begin(), e.records.end(),
                  [](const Student_info& r) { return r.homework.empty(); });
  if (any_without_homework) {
    check(status == exit_failure);
    check(out.str().empty());
    return 0;
  }
  check(status == (e.stopped ? exit_failure : exit_ok));

  std::vector<Student_info> sorted = e.records;
  std::stable_sort(sorted.begin(), sorted.end(), compare);
  std::vector<Student_info> expected_fails;
  std::vector<Student_info> expected_passes;
  for (const auto& r : sorted)
    (reference_grade(r) < 60 ? expected_fails : expected_passes).push_back(r);

  std::list<Student_info> vs(e.records.begin(), e.records.end());
  vs.sort(compare);
  const std::list<Student_info> fails = extract_fails(vs);
  check(same(expected_fails, fails));
  check(same(expected_passes, vs));

  std::ostringstream expected_out;
  for (const auto& r : expected_fails)
    expected_out << r.name << ' ' << reference_grade(r) << '\n';
  check(out.str() == expected_out.str());
  return 0;
}
