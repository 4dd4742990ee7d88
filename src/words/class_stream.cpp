#include "words/class_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#include "text/invisible_characters.h"
#include "text/number_extraction.h"
#include "text/utf8.h"

namespace failing_students {

namespace {

// Whether text holds a space other than the blank (Unicode's space
// separators) or a zero-width character, in UTF-8. Pasted from a web page
// or a spreadsheet, the no-break space joins a name to the grade after it,
// and every grade of the record shifts by one.
bool holds_hidden_space(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Most names are ASCII: a look at each byte tells.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = utf8_length(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (is_hidden_space(utf8_code_point(text, i, length))) return true;
    i += length;
  }
  return false;
}

}  // namespace

Class_stream::Class_stream(std::streambuf* source, double maximum)
    : words_(source), maximum_(maximum) {}

const Word* Class_stream::next_word() {
  const Word* word = words_.peek();
  if (word == nullptr && !read_error().empty()) fail_for_read_error();
  if (word == nullptr || !word->beyond_bound) return word;
  // Nothing after it can be placed: where it ends is not known, nor could
  // reading go on without taking its length in memory.
  failed_ = true;
  resumable_ = false;
  stop_ = Diagnostic{word->line, word->offset, Word_beyond_bound{}};
  return nullptr;
}

bool Class_stream::fail_for_read_error() {
  failed_ = true;
  return false;
}

bool Class_stream::read_name(std::string& name) {
  record_.of_name.clear();
  record_.of_grades.clear();
  above_maximum_ = false;
  if (failed_) return false;
  const Word* word = next_word();
  if (word == nullptr) {
    failed_ = true;
    return false;
  }
  if (word->cut_short) return fail_for_read_error();
  const bool first = !any_name_;
  any_name_ = true;
  if (first && word->offset == 0 &&
      (word->text.starts_with("\xFF\xFE") ||
       word->text.starts_with("\xFE\xFF"))) {
    utf16_ = true;
    failed_ = true;
    return false;
  }
  if (first) {
    first_word_like_row_ = word->line == 1 && word->text.find_first_of(",;") !=
                                                  std::string_view::npos;
    if (begins_number(word->text.front()))
      record_.of_name.push_back(
          {word->line, word->offset,
           First_name_like_number{excerpt_of(word->text)}});
  }
  // The rest of a split word is warned about as such.
  if (!word->first_on_line && !word->rest_of_split &&
      word->line != mid_line_noted_) {
    mid_line_noted_ = word->line;
    record_.of_name.push_back(
        {word->line, word->offset, Record_mid_line{excerpt_of(word->text)}});
  }
  if (holds_hidden_space(word->text))
    record_.of_name.push_back({word->line, word->offset,
                               Name_with_hidden_space{excerpt_of(word->text)}});
  name.assign(word->text);
  name_head_.assign(word->text.substr(0, Word_excerpt::kept));
  name_size_ = word->text.size();
  name_line_ = word->line;
  name_offset_ = word->offset;
  name_line_has_homework_ = false;
  words_.consume(word->text.size());
  return true;
}

bool Class_stream::read_grade(Role grade, double& x) {
  if (failed_) return false;
  const Word* word = next_word();
  if (failed_) return false;
  if (word == nullptr) return fail(grade, nullptr);
  const std::optional<std::size_t> taken = grade_from(*word, grade, x);
  if (!taken) return false;
  check_maximum(*word, *taken, grade, x);
  take_grade(*word, *taken);
  return true;
}

bool Class_stream::read_homework_grade(double& x) {
  if (failed_) return false;
  // A word beyond the bound ends the list, and is met as the next name.
  if (const Word* word = words_.peek(); word != nullptr && word->beyond_bound)
    return false;
  const Word* word = next_word();
  // A word cut short by a failed read still ends the list if it does not
  // begin like a number.
  if (word == nullptr || !begins_number(word->text.front())) return false;
  const std::optional<std::size_t> taken = grade_from(*word, Role::homework, x);
  if (!taken) return false;
  const std::uintmax_t line = word->line;
  // Before a warning of the same word's split: the line's first word is
  // what the teacher looks at.
  if (word->first_on_line && line != name_line_ && name_line_has_homework_)
    record_.of_grades.push_back(
        {line, word->offset,
         Line_begins_with_grade{excerpt_of(word->text),
                                Word_excerpt{name_head_, name_size_},
                                name_line_}});
  check_maximum(*word, *taken, Role::homework, x);
  take_grade(*word, *taken);
  if (line == name_line_) name_line_has_homework_ = true;
  return true;
}

std::optional<std::size_t> Class_stream::grade_from(const Word& word,
                                                    Role grade, double& x) {
  const std::optional<std::size_t> taken = extract_number(word.text, x);
  // Where a failed read cut the word short, the number may have gone on,
  // unless it ended before the cut.
  if (word.cut_short && (!taken || *taken == word.text.size())) {
    fail_for_read_error();
    return std::nullopt;
  }
  if (!taken) {
    fail(grade, &word);
    return std::nullopt;
  }
  return taken;
}

void Class_stream::take_grade(const Word& word, std::size_t taken) {
  // A word is warned about once, however many grades it gives ("1.2.3").
  if (taken < word.text.size() && !word.rest_of_split)
    record_.of_grades.push_back(
        {word.line, word.offset,
         Split_word{excerpt_of(word.text),
                    excerpt_of(word.text.substr(0, taken)),
                    excerpt_of(word.text.substr(taken))}});
  words_.consume(taken);
}

void Class_stream::check_maximum(const Word& word, std::size_t taken,
                                 Role grade, double x) {
  // A student number after the name ("Ahmed 20241725 36 40") would be read
  // as the midterm and pass everyone.
  if (!(x > maximum_)) return;
  above_maximum_ = true;
  record_.of_grades.push_back(
      {word.line, word.offset,
       Word_above_maximum{grade, Word_excerpt{name_head_, name_size_},
                          excerpt_of(word.text.substr(0, taken)), x,
                          maximum_}});
}

bool Class_stream::fail(Role grade, const Word* word) {
  failed_ = true;
  Reading_stop stop{grade, Word_excerpt{name_head_, name_size_}, std::nullopt};
  // Where the input ended, the record is placed at its last word, and after
  // every other diagnostic.
  Diagnostic placed{words_.last_word_line(), UINTMAX_MAX, {}};
  if (word != nullptr) {
    stop.word = excerpt_of(word->text);
    placed.line = word->line;
    placed.offset = word->offset;
  }
  // A spreadsheet export read as words stops at its first or second line.
  stop.looks_like_export = !any_stop_ && placed.line <= 2 &&
                           (first_word_like_row_ || words_.tab_on_line_one());
  any_stop_ = true;
  resumable_ = true;
  stop_line_ = placed.line;
  placed.what = std::move(stop);
  stop_ = std::move(placed);
  return false;
}

Diagnostic Class_stream::take_stop() {
  Diagnostic stop = std::move(*stop_);
  stop_.reset();
  return stop;
}

bool Class_stream::skip_line_of_column_words() {
  // An export's header is one too, but is for --csv to read.
  if (!stop_ || stop_line_ != 1 || first_word_like_row_ ||
      words_.tab_on_line_one())
    return false;
  const auto* stop = std::get_if<Reading_stop>(&stop_->what);
  if (stop == nullptr || stop->grade != Role::midterm || !stop->word ||
      name_head_.empty() || begins_number(name_head_.front()))
    return false;
  // The stop's word is the line's second; it and each after it on the line
  // are looked at, and only a whole line without a number is passed.
  // Where the line is not one, the words looked at are gone, which changes
  // nothing: a run ends at the stop, and a check goes on at a later line.
  for (const Word* word = words_.peek(); word != nullptr && word->line == 1;
       word = words_.peek()) {
    if (word->cut_short || begins_number(word->text.front())) return false;
    words_.consume(word->text.size());
  }
  if (words_.tab_on_line_one()) return false;
  failed_ = false;
  stop_.reset();
  any_stop_ = false;
  resumable_ = false;
  any_name_ = false;
  return true;
}

bool Class_stream::resume_at_next_line() {
  if (!resumable_) return false;
  resumable_ = false;
  failed_ = false;
  for (;;) {
    const Word* word = next_word();
    if (word == nullptr) {
      failed_ = true;
      return false;
    }
    if (word->first_on_line && word->line > stop_line_ &&
        !begins_number(word->text.front()))
      return true;
    words_.consume(word->text.size());
  }
}

}  // namespace failing_students
