#ifndef FAILING_STUDENTS_CLASS_STREAM_H
#define FAILING_STUDENTS_CLASS_STREAM_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "diagnostics/diagnostic.h"
#include "words/word_reader.h"

namespace failing_students {

// What was said of the record being read, kept with it until it is read
// whole: of its name, and of its grades.
struct Record_diagnostics {
  std::vector<Diagnostic> of_name;
  std::vector<Diagnostic> of_grades;
};

// The input of a class as records are read from it: each name and grade from
// a word of its own, a grade from the start of its word, with what is left
// of the word read on as the next word. Like an input stream, it fails once
// a record cannot be read, and then reads nothing more.
class Class_stream {
 public:
  // A grade above maximum is an error at its word, and keeps its record
  // out.
  explicit Class_stream(std::streambuf* source, double maximum = 100);

  explicit operator bool() const { return !failed_; }

  // Reads the next word as the name of a new record; fails the stream at
  // the end of the input, and at the start of input that is UTF-16.
  bool read_name(std::string& name);

  // Reads the midterm or final grade; fails the stream where it is missing
  // or does not read as a number.
  bool read_grade(Role grade, double& x);

  // Reads the next word as a homework grade if it begins like a number.
  // False at a word that does not, which is left for the next name, and at
  // the end of the input; fails the stream at a word that begins like a
  // number but does not read as one.
  bool read_homework_grade(double& x);

  // Whether a grade of the record being read is above the maximum.
  bool above_maximum() const { return above_maximum_; }

  // Where the last name read stands.
  std::uintmax_t name_line() const { return name_line_; }
  std::uintmax_t name_offset() const { return name_offset_; }

  // The slips met in the record being read, the last name read and on.
  Record_diagnostics& record_diagnostics() { return record_; }

  // Whether the stream failed at a record that could not be read, rather
  // than at the end of the input.
  bool stopped() const { return stop_.has_value(); }
  // Why, once: the error at the word met, or where the input ended.
  Diagnostic take_stop();

  // After a record that could not be read, makes the stream good again at
  // the first word of a later line that does not begin like a number, so
  // that the records from there can be read; false, with the stream failed,
  // where no such word is left.
  bool resume_at_next_line();

  // Where the first record stopped at its midterm on line 1 and no word of
  // that line begins like a number, as a line that names the columns does
  // in any language ("Name Midterm Final Homework", "Nombre Parcial Final"):
  // moves past the line and makes the stream good again, as at the start
  // of the input; false, leaving the stop as it is, where it is not such a
  // line.
  bool skip_line_of_column_words();

  // Whether the input begins with a UTF-16 byte-order mark, which fails the
  // stream before any record.
  bool utf16() const { return utf16_; }

  // Why the input could not be read to its end; empty if it could. The
  // stream fails at the first word that a failed read may have cut short,
  // and where the input ends for a failed read: what it was reading may
  // have gone on.
  const std::string& read_error() const { return words_.read_error(); }

 private:
  // The next word, or nullptr at the end of the input; fails the stream
  // where a failed read has ended the input.
  const Word* next_word();
  bool fail_for_read_error();
  // How many bytes from the start of word read as a grade; none where they
  // do not, and the stream has failed.
  std::optional<std::size_t> grade_from(const Word& word, Role grade,
                                        double& x);
  // Moves past the bytes a grade was read from, noting a word it was read
  // from only in part.
  void take_grade(const Word& word, std::size_t taken);
  // Says a grade read from word that is above the maximum.
  void check_maximum(const Word& word, std::size_t taken, Role grade, double x);
  bool fail(Role grade, const Word* word);

  Word_reader words_;
  double maximum_;
  bool above_maximum_ = false;
  bool failed_ = false;
  bool utf16_ = false;
  bool any_name_ = false;
  // Whether the input's first word holds a ',' or ';', as the first row of
  // a spreadsheet export does.
  bool first_word_like_row_ = false;

  std::string name_head_;
  std::uintmax_t name_size_ = 0;
  std::uintmax_t name_line_ = 0;
  std::uintmax_t name_offset_ = 0;
  bool name_line_has_homework_ = false;
  std::uintmax_t mid_line_noted_ = 0;

  Record_diagnostics record_;
  std::optional<Diagnostic> stop_;
  std::uintmax_t stop_line_ = 0;
  bool any_stop_ = false;
  // Failed at a stop that reading has not gone on after.
  bool resumable_ = false;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_CLASS_STREAM_H
