#include "reference_report.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expected_texts.h"
#include "safe_display.h"

namespace {

// Whitespace as the classic locale defines it.
bool space(char c) { return std::isspace(c, std::locale::classic()); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool sign(char c) { return c == '+' || c == '-'; }

class Scanner {
 public:
  explicit Scanner(std::string_view in) : in_(in) {
    if (in_.starts_with("\xEF\xBB\xBF")) in_.remove_prefix(3);
  }

  // Skips whitespace; false at the end of the input.
  bool next_word() {
    while (p_ < in_.size() && space(in_[p_])) ++p_;
    return p_ < in_.size();
  }

  std::string word() {
    const std::size_t start = p_;
    p_ = word_end(p_);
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
  std::size_t here() const { return p_; }
  std::uintmax_t line_here() const { return line_of(p_); }

  // The line of the last non-whitespace byte before here.
  std::uintmax_t line_of_last() const {
    std::size_t q = p_;
    while (q > 0 && space(in_[q - 1])) --q;
    return line_of(q - 1);
  }

  // Whether the byte before here is part of a word that goes on here.
  bool inside_word() const { return p_ > 0 && !space(in_[p_ - 1]); }

  // Whether a word stands before here on the same line.
  bool word_before_on_line() const {
    for (std::size_t q = p_; q > 0; --q) {
      if (in_[q - 1] == '\n') return false;
      if (!space(in_[q - 1])) return true;
    }
    return false;
  }

  std::size_t word_start() const {
    std::size_t q = p_;
    while (q > 0 && !space(in_[q - 1])) --q;
    return q;
  }

  std::size_t word_end(std::size_t from) const {
    while (from < in_.size() && !space(in_[from])) ++from;
    return from;
  }

  std::string_view text(std::size_t from, std::size_t to) const {
    return in_.substr(from, to - from);
  }

 private:
  std::uintmax_t line_of(std::size_t at) const {
    return 1 + static_cast<std::uintmax_t>(
                   std::count(in_.begin(), in_.begin() + at, '\n'));
  }

  std::string_view in_;
  std::size_t p_ = 0;
};

// The notes of a reading, each at the place in the input of the word it
// names; of two at one word, the lower rank comes first.
struct Note {
  std::size_t at;
  int rank;
  std::string text;
};

class Reference {
 public:
  explicit Reference(const std::string& input) : in_(input) {}

  Reference_reading read() {
    while (in_.next_word() && read_record()) {
    }
    std::stable_sort(notes_.begin(), notes_.end(),
                     [](const Note& a, const Note& b) {
                       return a.at != b.at ? a.at < b.at : a.rank < b.rank;
                     });
    std::string stop = std::move(result_.diagnostics);
    result_.diagnostics.clear();
    for (const auto& n : notes_) result_.diagnostics += n.text;
    result_.diagnostics += stop;
    return std::move(result_);
  }

 private:
  // False where reading stops.
  bool read_record() {
    const std::size_t name_at = in_.here();
    const std::uintmax_t name_line = in_.line_here();
    const bool mid_line = !in_.inside_word() && in_.word_before_on_line() &&
                          name_line != mid_line_noted_;
    Student_info s;
    s.name = in_.word();
    if (mid_line) {
      mid_line_noted_ = name_line;
      notes_.push_back(
          {name_at, 0,
           expected::at_line(name_line,
                             expected::record_mid_line(safe_display(s.name)))});
    }
    std::uintmax_t line = 0;
    const auto exam = [&](double& x) {
      if (!in_.next_word()) {
        line = in_.line_of_last();
        return false;
      }
      line = in_.line_here();
      return grade(x);
    };
    if (!exam(s.midterm) || !exam(s.final))
      return stop(line, expected::exam_grade_stop(safe_display(s.name)));
    while (in_.next_word() &&
           (digit(in_.peek()) || sign(in_.peek()) || in_.peek() == '.')) {
      line = in_.line_here();
      double x = 0;
      if (!grade(x))
        return stop(line, expected::homework_grade_stop(safe_display(s.name)));
      s.homework.push_back(x);
    }
    if (s.homework.empty()) {
      result_.any_without_homework = true;
      notes_.push_back(
          {name_at, 1,
           expected::at_line(name_line,
                             expected::no_homework(safe_display(s.name)))});
    }
    result_.records.push_back(s);
    return true;
  }

  // Reads a number, and notes the word it came from if that goes on.
  bool grade(double& x) {
    if (!in_.number(x)) return false;
    const std::size_t end = in_.here();
    if (in_.word_end(end) == end) return true;
    const std::size_t word = in_.word_start();
    if (word == split_word_) return true;
    split_word_ = word;
    const std::size_t rest_end = in_.word_end(end);
    notes_.push_back(
        {word, 2,
         expected::at_line(
             in_.line_here(),
             expected::split_word(safe_display(in_.text(word, rest_end)),
                                  safe_display(in_.text(word, end)),
                                  safe_display(in_.text(end, rest_end))))});
    return true;
  }

  bool stop(std::uintmax_t line, const std::string& message) {
    result_.diagnostics = expected::at_line(line, message);
    result_.stopped = true;
    return false;
  }

  Scanner in_;
  Reference_reading result_;
  std::vector<Note> notes_;
  std::uintmax_t mid_line_noted_ = 0;
  std::size_t split_word_ = static_cast<std::size_t>(-1);
};

double reference_median(std::vector<double> v) {
  std::stable_sort(v.begin(), v.end());
  const std::size_t n = v.size();
  if (n % 2 == 1) return v[n / 2];
  const double a = v[n / 2 - 1];
  const double b = v[n / 2];
  // Halving first is exact for values too large for their sum.
  return std::isfinite(a + b) ? (a + b) / 2 : a / 2 + b / 2;
}

}  // namespace

Reference_reading reference_read(const std::string& input) {
  return Reference(input).read();
}

double reference_grade(const Student_info& s) {
  // The weights are fifths: m/5 + 2f/5 + 2h/5, divided once. Near the
  // largest double the parts are scaled down by 8 first.
  const double m = s.midterm;
  const double f = s.final;
  const double h = reference_median(s.homework);
  const double sum = m + 2 * f + 2 * h;
  if (std::isfinite(sum)) return sum / 5;
  return (m / 8 + f / 4 + h / 4) / 5 * 8;
}
