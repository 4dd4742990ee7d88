#include "reference_report.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "expected_texts.h"
#include "text/safe_display.h"

using namespace failing_students;

namespace {

// Whitespace as the classic locale defines it.
bool space(char c) { return std::isspace(c, std::locale::classic()); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool sign(char c) { return c == '+' || c == '-'; }

// The input without the byte-order marks at the starts of lines; a mark
// between a CR and a LF, which keeps them two line ends, as a blank.
std::string without_marks_between_words(std::string_view in) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  std::string out;
  for (std::size_t i = 0; i < in.size();) {
    const bool line_start = i == 0 || in[i - 1] == '\n' || in[i - 1] == '\r';
    if (line_start && in.substr(i).starts_with(mark)) {
      if (i > 0 && in[i - 1] == '\r' && i + mark.size() < in.size() &&
          in[i + mark.size()] == '\n')
        out += ' ';
      i += mark.size();
      continue;
    }
    out += in[i++];
  }
  return out;
}

class Scanner {
 public:
  explicit Scanner(std::string_view in)
      : text_(without_marks_between_words(in)), in_(text_) {}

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

  bool number(double& x) { return reference_number(in_, p_, x); }

  char peek() const { return in_[p_]; }
  std::size_t here() const { return p_; }
  void move_to(std::size_t p) { p_ = p; }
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
      if (in_[q - 1] == '\n' || in_[q - 1] == '\r') return false;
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

  std::size_t size() const { return in_.size(); }

  // Whether the input's first line holds a tab before at.
  bool tab_on_line_one_before(std::size_t at) const {
    for (std::size_t q = 0;
         q < in_.size() && q < at && in_[q] != '\n' && in_[q] != '\r'; ++q)
      if (in_[q] == '\t') return true;
    return false;
  }

 private:
  // Lines end at LF, CR LF or a lone CR.
  std::uintmax_t line_of(std::size_t at) const {
    return 1 + lines_ended(in_.substr(0, at), in_.substr(at));
  }

  std::string text_;
  std::string_view in_;
  std::size_t p_ = 0;
};

// What a reading says, each at the place in the input of the word it
// names; of two at one word, the lower rank comes first.
struct Note {
  std::size_t at;
  int rank;
  std::uintmax_t line;
  std::string text;
  Reference_kind kind = Reference_kind::warning;
};

// Whether a name holds one of Unicode's spaces but the blank, or a
// zero-width character, spelt out as UTF-8.
bool holds_hidden_space(std::string_view name) {
  static const char* const spaces[] = {
      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
      "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u200B",
      "\u200C", "\u200D", "\u202F", "\u205F", "\u2060", "\u3000", "\uFEFF"};
  return std::any_of(std::begin(spaces), std::end(spaces),
                     [&](const char* space) {
                       return name.find(space) != std::string_view::npos;
                     });
}

class Reference {
 public:
  Reference(const std::string& input, bool check, bool fails)
      : in_(input),
        check_(check),
        fails_(fails),
        utf16_(input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF")) {
    // The first word, cut short by the failed read, might not have been
    // the mark of UTF-16.
    if (utf16_ && fails_ &&
        std::find_if(input.begin(), input.end(), space) == input.end())
      utf16_ = false;
  }

  Reference_reading read() {
    if (utf16_) {
      add_whole(Reference_kind::error, expected::utf16);
      result_.refused = true;
    } else {
      bool cut = fails_;
      if (line_of_column_words())
        notes_.push_back({0, -3, 1,
                          "failing-students: line 1: note: the first line "
                          "names the columns; it was left out\n",
                          Reference_kind::note});
      while (in_.next_word()) {
        ++records_;
        begin_record();
        if (read_record()) continue;
        // A run reads no further than the stop's word.
        if (!check_ && !stop_word_at_end_) cut = false;
        if (!check_ || !resume()) break;
      }
      if (cut) drop_last_record();
      std::stable_sort(notes_.begin(), notes_.end(),
                       [](const Note& a, const Note& b) {
                         return a.at != b.at ? a.at < b.at : a.rank < b.rank;
                       });
      for (const auto& n : notes_)
        result_.said.push_back({n.kind, n.line, n.text, cause_of(n.rank)});
      if (without_homework_ > 0 || above_records_ > 0) result_.refused = true;
      if (cut)
        add_whole(Reference_kind::error,
                  expected::read_error(
                      std::make_error_code(std::errc::io_error).message()));
      else if (records_ == 0)
        add_whole(Reference_kind::warning, expected::no_records);
    }
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t notes = 0;
    // A hundred of one cause are written, the rest counted and said in one
    // note each at the end, by cause.
    struct Unsaid {
      std::size_t said = 0;
      std::size_t count = 0;
      std::uintmax_t last_line = 0;
    };
    std::map<int, Unsaid> unsaid;
    for (const auto& said : result_.said) {
      Unsaid& u = unsaid[said.cause];
      if (u.said < 100) {
        ++u.said;
        u.last_line = said.line;
        result_.diagnostics += said.text;
      } else {
        ++u.count;
      }
      (said.kind == Reference_kind::error     ? errors
       : said.kind == Reference_kind::warning ? warnings
                                              : notes) += 1;
    }
    for (const auto& [cause, u] : unsaid)
      if (u.count > 0)
        result_.diagnostics += expected::diagnostic(
            "note: " + std::to_string(u.count) + " more like the one at line " +
            std::to_string(u.last_line) + " were not written");
    if (check_) {
      result_.diagnostics += expected::checked(
          counted(records_, "record") + ": " +
          (errors + warnings == 0
               ? std::string("no problems") +
                     (notes == 0 ? "" : " (" + counted(notes, "note") + ")")
               : counted(errors, "error") + ", " +
                     counted(warnings, "warning") +
                     (notes == 0 ? "" : ", " + counted(notes, "note"))));
      result_.status = errors + warnings > 0 ? 1 : 0;
    } else {
      if (without_homework_ > 0)
        result_.diagnostics += expected::no_report(
            without_homework_ == 1
                ? std::string("1 student has no homework grade")
                : std::to_string(without_homework_) +
                      " students have no homework grades");
      result_.status = result_.refused || errors > 0 ? 1 : 0;
    }
    return std::move(result_);
  }

 private:
  static std::string counted(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  }

  // Said of the input as a whole, after everything else; each cause is
  // said once.
  void add_whole(Reference_kind kind, const std::string& text) {
    result_.said.push_back({kind, 0, text, 1000});
  }

  // The cause of what a reading notes at a rank (each rank is one kind of
  // message), in the order of the program's kinds of message.
  static int cause_of(int rank) {
    switch (rank) {
      case 4:  // a grade read from part of its word
        return 0;
      case -1:  // a record in the middle of a line
        return 1;
      case 2:  // a line that begins with a grade
        return 2;
      case 3:  // a grade above the maximum
        return 3;
      case -2:  // a first name like a number
        return 4;
      case 0:  // a name with a hidden space
        return 5;
      case -3:  // a first line of column words
        return 17;
      case 1:  // a student without homework
        return 27;
      default:  // a stop
        return 28;
    }
  }

  void begin_record() {
    record_notes_ = notes_.size();
    record_kept_ = result_.records.size();
    record_without_homework_ = without_homework_;
    record_above_ = above_records_;
    stop_word_at_end_ = false;
    record_stopped_ = false;
    above_ = false;
  }

  // The record a failed read interrupted goes with all that was said of it,
  // but where it stopped reading at a whole word.
  void drop_last_record() {
    if (records_ == 0 || (record_stopped_ && !stop_word_at_end_)) return;
    --records_;
    notes_.resize(record_notes_);
    result_.records.resize(record_kept_);
    without_homework_ = record_without_homework_;
    above_records_ = record_above_;
  }

  // Whether the first line holds only words that name columns, two at
  // least, the second no number, none cut short by a failed read, and looks
  // like no export (a tab on it, a ',' or ';' in its first word): then the
  // scanner is moved past it, else left where it was.
  bool line_of_column_words() {
    const std::size_t start = in_.here();
    std::size_t words = 0;
    bool all = true;
    bool export_like = false;
    std::size_t end = 0;
    while (in_.next_word() && in_.line_here() == 1) {
      const std::string w = in_.word();
      if (words == 0 && w.find_first_of(",;") != std::string::npos)
        export_like = true;
      // No word of it begins like a number; the second, the midterm
      // grade, does not read as one either.
      all = all && !begins_like_number(w[0]);
      std::size_t p = 0;
      double x = 0;
      if (words == 1 && reference_number(w, p, x)) all = false;
      ++words;
      end = in_.here();
    }
    const bool cut_short = fails_ && end == in_.size();
    if (words >= 2 && all && !export_like && !cut_short &&
        !in_.tab_on_line_one_before(in_.size())) {
      in_.move_to(end);
      return true;
    }
    in_.move_to(start);
    return false;
  }

  // Moves to the first word of a line after the stop's that does not begin
  // like a number; false at the end of the input.
  bool resume() {
    while (in_.next_word()) {
      if (!in_.inside_word() && !in_.word_before_on_line() &&
          in_.line_here() > stop_line_ && !begins_like_number(in_.peek()))
        return true;
      in_.word();
    }
    return false;
  }

  static bool begins_like_number(char c) {
    return digit(c) || sign(c) || c == '.';
  }

  // False where reading stops.
  bool read_record() {
    const std::size_t name_at = in_.here();
    const std::uintmax_t name_line = in_.line_here();
    const bool mid_line = !in_.inside_word() && in_.word_before_on_line() &&
                          name_line != mid_line_noted_;
    Student_info s;
    s.name = in_.word();
    if (!any_name_) {
      first_word_like_row_ =
          name_line == 1 && s.name.find_first_of(",;") != std::string::npos;
      if (begins_like_number(s.name[0]))
        note(name_at, -2, name_line,
             expected::first_name_like_number(safe_display(s.name)));
    }
    any_name_ = true;
    if (mid_line) {
      mid_line_noted_ = name_line;
      note(name_at, -1, name_line,
           expected::record_mid_line(safe_display(s.name)));
    }
    if (holds_hidden_space(s.name))
      note(name_at, 0, name_line, expected::hidden_space(safe_display(s.name)));
    const std::string shown_name = safe_display(s.name);
    const auto exam = [&](double& x, const char* which) {
      if (!in_.next_word()) {
        stop_word_at_end_ = true;
        return stop(in_.line_of_last(),
                    expected::input_ends_before(shown_name, which),
                    static_cast<std::size_t>(-1));
      }
      const std::uintmax_t line = in_.line_here();
      const std::size_t at = in_.here();
      const std::string word = current_word();
      if (!grade(x)) {
        stop_word_at_end_ = in_.word_end(at) == in_.size();
        return stop(line,
                    expected::not_a_number(shown_name, which,
                                           safe_display(word), check_),
                    at);
      }
      above_maximum(at, line, shown_name, which, x);
      return true;
    };
    if (!exam(s.midterm, "midterm") || !exam(s.final, "final")) return false;
    bool name_line_has_homework = false;
    while (in_.next_word() && begins_like_number(in_.peek())) {
      const std::uintmax_t line = in_.line_here();
      const std::size_t at = in_.here();
      const std::string word = current_word();
      const bool first_on_line =
          !in_.inside_word() && !in_.word_before_on_line();
      double x = 0;
      if (!grade(x)) {
        stop_word_at_end_ = in_.word_end(at) == in_.size();
        return stop(line,
                    expected::not_a_number(shown_name, "homework",
                                           safe_display(word), check_),
                    at);
      }
      if (first_on_line && name_line_has_homework && line != name_line)
        note(at, 2, line,
             expected::line_begins_with_grade(safe_display(word), shown_name,
                                              name_line));
      above_maximum(at, line, shown_name, "homework", x);
      if (line == name_line) name_line_has_homework = true;
      s.homework.push_back(x);
    }
    if (s.homework.empty()) {
      ++without_homework_;
      note(name_at, 1, name_line, expected::no_homework(safe_display(s.name)),
           Reference_kind::error);
    } else if (!above_) {
      result_.records.push_back(s);
    }
    return true;
  }

  // Notes a grade read from the word at at, which ends here, above 100:
  // its record is left out, and no report written.
  void above_maximum(std::size_t at, std::uintmax_t line,
                     const std::string& name, const char* which, double x) {
    if (!(x > 100)) return;
    if (!above_) ++above_records_;
    above_ = true;
    std::array<char, 32> text{};
    const double suggested = std::ceil(x / 10) * 10;
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), suggested).ptr;
    note(at, 3, line,
         expected::above_maximum(name, which,
                                 safe_display(in_.text(at, in_.here())), "100",
                                 std::string(text.data(), end)),
         Reference_kind::error);
  }

  void note(std::size_t at, int rank, std::uintmax_t line,
            const std::string& message,
            Reference_kind kind = Reference_kind::warning) {
    notes_.push_back({at, rank, line, expected::at_line(line, message), kind});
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
    note(word, 4, in_.line_here(),
         expected::split_word(safe_display(in_.text(word, rest_end)),
                              safe_display(in_.text(word, end)),
                              safe_display(in_.text(end, rest_end))));
    return true;
  }

  // The word, or what is left of it, from here to its end.
  std::string current_word() const {
    return std::string(in_.text(in_.here(), in_.word_end(in_.here())));
  }

  bool stop(std::uintmax_t line, const std::string& message, std::size_t at) {
    std::string text = expected::at_line(line, message);
    // Only the first stop, on the first two lines, of what looks like an
    // export.
    if (!any_stop_ && line <= 2 &&
        (first_word_like_row_ || in_.tab_on_line_one_before(at)))
      text += expected::looks_like_export;
    any_stop_ = true;
    record_stopped_ = true;
    notes_.push_back({at, 5, line, text, Reference_kind::error});
    stop_line_ = line;
    return false;
  }

  Scanner in_;
  Reference_reading result_;
  std::vector<Note> notes_;
  bool check_;
  bool fails_;
  bool utf16_;
  bool any_name_ = false;
  bool first_word_like_row_ = false;
  bool any_stop_ = false;
  std::size_t records_ = 0;
  std::uintmax_t stop_line_ = 0;
  int without_homework_ = 0;
  std::uintmax_t mid_line_noted_ = 0;
  std::size_t split_word_ = static_cast<std::size_t>(-1);
  // Of the record being read: where what was said of it begins, and
  // whether it stopped reading, at a word that the input ends with.
  std::size_t record_notes_ = 0;
  std::size_t record_kept_ = 0;
  int record_without_homework_ = 0;
  bool record_stopped_ = false;
  bool stop_word_at_end_ = false;
  // Whether a grade of the record being read is above the maximum, and
  // how many records had one, before the record being read and now.
  bool above_ = false;
  int above_records_ = 0;
  int record_above_ = 0;
};

// The shortest decimal that reads back as x, found by trying every
// precision in turn, as an exact fraction.
mpq_class shortest_decimal(double x) {
  std::array<char, 64> text{};
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text.data(), text.size(), "%.*e", digits - 1, x);
    if (std::strtod(text.data(), nullptr) == x) break;
  }
  const std::string written = text.data();
  const std::size_t e = written.find('e');
  std::string mantissa;
  long exponent = std::stol(written.substr(e + 1));
  bool point = false;
  for (const char c : written.substr(0, e)) {
    if (c == '.') {
      point = true;
    } else {
      mantissa += c;
      if (point) --exponent;
    }
  }
  mpq_class value(mpz_class(mantissa, 10));
  mpz_class ten = 10;
  mpz_class power = 1;
  for (long i = 0; i < std::abs(exponent); ++i) power *= ten;
  if (exponent >= 0)
    value *= power;
  else
    value /= power;
  return value;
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

}  // namespace

std::string without_line_marks(std::string_view in,
                               std::string_view line_ends) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  std::string out;
  bool line_start = true;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (line_start && in.substr(i).starts_with(mark)) {
      i += mark.size() - 1;
      line_start = false;
      continue;
    }
    out += in[i];
    line_start = line_ends.find(in[i]) != std::string_view::npos;
  }
  return out;
}

bool reference_number(std::string_view in, std::size_t& p, double& x) {
  std::string taken;
  if (p < in.size() && sign(in[p])) taken += in[p++];
  bool digits = false;
  bool point = false;
  bool exponent = false;
  while (p < in.size()) {
    const char c = in[p];
    if (digit(c)) {
      digits = true;
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && digits && !exponent) {
      exponent = true;
      taken += in[p++];
      // A sign may follow the exponent's letter, and only there.
      if (p < in.size() && sign(in[p])) taken += in[p++];
      continue;
    } else {
      break;
    }
    taken += in[p++];
  }
  char* end = nullptr;
  x = std::strtod(taken.c_str(), &end);
  return !taken.empty() && *end == '\0' && std::isfinite(x);
}

Reference_reading reference_read(const std::string& input, bool check,
                                 bool fails) {
  return Reference(input, check, fails).read();
}

namespace {

// Five times the final grade, with every grade as its decimal.
mpq_class exact_weighted_sum(const Student_info& s) {
  std::vector<mpq_class> hw;
  for (const double h : s.homework) hw.push_back(shortest_decimal(h));
  std::sort(hw.begin(), hw.end());
  const std::size_t n = hw.size();
  const mpq_class median =
      n % 2 == 1 ? hw[n / 2] : mpq_class((hw[n / 2 - 1] + hw[n / 2]) / 2);
  return shortest_decimal(s.midterm) + 2 * shortest_decimal(s.final) +
         2 * median;
}

}  // namespace

bool reference_fails(const Student_info& s) {
  return exact_weighted_sum(s) < 300;
}

namespace {

// The double nearest q, ties to even, found bit by bit: q times a power of
// two in [2^52, 2^53), or at the smallest exponent, cut to a whole number,
// then rounded by what is left.
double nearest_double(const mpq_class& q) {
  if (q == 0) return 0;
  const bool negative = q < 0;
  const mpq_class a = abs(q);
  long e = 0;
  mpq_class scaled = a;
  // Up or down to [2^52, 2^53).
  const mpq_class low = mpq_class(mpz_class(1) << 52);
  const mpq_class high = mpq_class(mpz_class(1) << 53);
  while (scaled >= high && e < 2000) {
    scaled /= 2;
    ++e;
  }
  while (scaled < low && e > -1074) {
    scaled *= 2;
    --e;
  }
  mpz_class whole = scaled.get_num() / scaled.get_den();
  const mpq_class rest = scaled - mpq_class(whole);
  if (rest > mpq_class(1, 2) || (rest == mpq_class(1, 2) && whole % 2 != 0))
    ++whole;
  const double x = std::ldexp(whole.get_d(), static_cast<int>(e));
  return negative ? -x : x;
}

}  // namespace

double reference_grade(const Student_info& s) {
  // The weights are fifths: m/5 + 2f/5 + 2h/5, divided once. Near the
  // largest double the parts are scaled down by 8 first.
  const double m = s.midterm;
  const double f = s.final;
  const double h = reference_median(s.homework);
  const double sum = m + 2 * f + 2 * h;
  const double g =
      std::isfinite(sum) ? sum / 5 : (m / 8 + f / 4 + h / 4) / 5 * 8;
  // Where its error bound passes a tenth of a unit in the sixth digit
  // shown, the grade of the decimals, to the nearest double.
  std::vector<double> sorted = s.homework;
  std::sort(sorted.begin(), sorted.end());
  const double low = sorted[(sorted.size() - 1) / 2];
  const double high = sorted[sorted.size() / 2];
  const double sizes = std::abs(m) + 2 * std::abs(f) + std::abs(low) +
                       std::abs(high) + 2 * std::abs(h);
  const double bound = (std::ldexp(sizes, -50) + std::ldexp(1.0, -1070)) / 5;
  if (std::isfinite(g) && std::isfinite(bound) && g != 0 &&
      bound <= std::pow(10.0, std::floor(std::log10(std::abs(g))) - 6))
    return g;
  const mpq_class exact = exact_weighted_sum(s) / 5;
  if (exact == 0) return g == 0 ? g : 0.0;
  return nearest_double(exact);
}
