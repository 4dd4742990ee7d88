#include "class_stream.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "number_extraction.h"

Class_stream::Class_stream(std::streambuf* source) : words_(source) {}

const Word* Class_stream::next_word() {
  const Word* word = words_.peek();
  if (word == nullptr && !read_error().empty()) fail_for_read_error();
  return word;
}

bool Class_stream::fail_for_read_error() {
  failed_ = true;
  return false;
}

bool Class_stream::read_name(std::string& name) {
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
  if (first && begins_number(word->text.front()))
    warnings_.push_back({word->offset, word->line,
                         First_name_like_number{excerpt_of(word->text)}});
  // The rest of a split word is warned about as such.
  if (!word->first_on_line && !word->rest_of_split &&
      word->line != mid_line_noted_) {
    mid_line_noted_ = word->line;
    warnings_.push_back(
        {word->offset, word->line, Record_mid_line{excerpt_of(word->text)}});
  }
  name.assign(word->text);
  name_head_.assign(word->text.substr(0, Word_excerpt::kept));
  name_size_ = word->text.size();
  name_line_ = word->line;
  name_offset_ = word->offset;
  name_line_has_homework_ = false;
  words_.consume(word->text.size());
  return true;
}

bool Class_stream::read_grade(Grade_kind grade, double& x) {
  if (failed_) return false;
  const Word* word = next_word();
  if (failed_) return false;
  if (word == nullptr) return fail(grade, nullptr);
  return read_grade_from(*word, grade, x);
}

bool Class_stream::read_homework_grade(double& x) {
  if (failed_) return false;
  const Word* word = next_word();
  // A word cut short by a failed read still ends the list if it does not
  // begin like a number.
  if (word == nullptr || !begins_number(word->text.front())) return false;
  const std::uintmax_t line = word->line;
  // Noted before the grade is read, so that it comes before a warning of
  // the same word's split; taken back if the word stops reading.
  const bool begins_line =
      word->first_on_line && line != name_line_ && name_line_has_homework_;
  if (begins_line)
    warnings_.push_back(
        {word->offset, line,
         Line_begins_with_grade{excerpt_of(word->text),
                                Word_excerpt{name_head_, name_size_},
                                name_line_}});
  if (!read_grade_from(*word, Grade_kind::homework, x)) {
    if (begins_line) warnings_.pop_back();
    return false;
  }
  if (line == name_line_) name_line_has_homework_ = true;
  return true;
}

bool Class_stream::read_grade_from(const Word& word, Grade_kind grade,
                                   double& x) {
  const std::optional<std::size_t> taken = extract_number(word.text, x);
  // Where a failed read cut the word short, the number may have gone on,
  // unless it ended before the cut.
  if (word.cut_short && (!taken || *taken == word.text.size()))
    return fail_for_read_error();
  if (!taken) return fail(grade, &word);
  // A word is warned about once, however many grades it gives ("1.2.3").
  if (*taken < word.text.size() && !word.rest_of_split)
    warnings_.push_back({word.offset, word.line,
                         Split_word{excerpt_of(word.text),
                                    excerpt_of(word.text.substr(0, *taken)),
                                    excerpt_of(word.text.substr(*taken))}});
  words_.consume(*taken);
  return true;
}

bool Class_stream::fail(Grade_kind grade, const Word* word) {
  failed_ = true;
  Word_excerpt name{name_head_, name_size_};
  if (word == nullptr)
    stop_ = Reading_stop{UINTMAX_MAX, grade, std::move(name), std::nullopt,
                         words_.last_word_line()};
  else
    stop_ = Reading_stop{word->offset, grade, std::move(name),
                         excerpt_of(word->text), word->line};
  return false;
}

bool Class_stream::resume_at_next_line() {
  if (!stop_) return false;
  const std::uintmax_t stop_line = stop_->line;
  stop_.reset();
  failed_ = false;
  for (;;) {
    const Word* word = next_word();
    if (word == nullptr) {
      failed_ = true;
      return false;
    }
    if (word->first_on_line && word->line > stop_line &&
        !begins_number(word->text.front()))
      return true;
    words_.consume(word->text.size());
  }
}
