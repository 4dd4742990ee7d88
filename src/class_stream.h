#ifndef FAILING_STUDENTS_CLASS_STREAM_H
#define FAILING_STUDENTS_CLASS_STREAM_H

#include <cstddef>
#include <cstdint>
#include <ios>
#include <optional>
#include <streambuf>
#include <string>
#include <variant>
#include <vector>

#include "word.h"
#include "word_reader.h"

enum class Grade_kind { midterm, final, homework };

// A word that a grade was read from the start of without reaching its end:
// the rest is read on as the next word ("1,5" as the grade 1, then ",5").
struct Split_word {
  Word_excerpt word;
  Word_excerpt number;  // the bytes the grade was read from
  Word_excerpt rest;
};

// A record that begins after another word on its line, as a placeholder
// for a missing grade does.
struct Record_mid_line {
  Word_excerpt name;
};

// A line whose first word is read as one more homework grade of a record
// whose name's line holds homework grades already, as the grades of a
// student whose name was left out are.
struct Line_begins_with_grade {
  Word_excerpt word;
  Word_excerpt name;
  std::uintmax_t name_line;
};

// The input's first word begins like a number, as a student number does:
// it is a name only because it comes first.
struct First_name_like_number {
  Word_excerpt name;
};

// Something in the input that is read by the rules but is most likely a
// slip, at the word it names.
struct Input_warning {
  std::uintmax_t offset;
  std::uintmax_t line;
  std::variant<Split_word, Record_mid_line, Line_begins_with_grade,
               First_name_like_number>
      slip;
};

// A record whose midterm, final or homework grade could not be read, which
// ends reading.
struct Reading_stop {
  Grade_kind grade;
  Word_excerpt name;
  // The word met where the grade should be; none where the input ended.
  std::optional<Word_excerpt> word;
  // Of that word, or of the record's last word where the input ended.
  std::uintmax_t line;
};

// The input of a class as records are read from it: each name and grade from
// a word of its own, a grade from the start of its word, with what is left
// of the word read on as the next word. Grades are read by the standard
// extraction of a double in the classic locale. Like an input stream, it
// fails once a record cannot be read, and then reads nothing more.
class Class_stream {
 public:
  explicit Class_stream(std::streambuf* source);

  explicit operator bool() const { return !failed_; }

  // Reads the next word as a name; fails the stream at the end of the input,
  // and at the start of input that is UTF-16.
  bool read_name(std::string& name);

  // Reads the midterm or final grade; fails the stream where it is missing
  // or does not read as a number.
  bool read_grade(Grade_kind grade, double& x);

  // Reads the next word as a homework grade if it begins like a number.
  // False at a word that does not, which is left for the next name, and at
  // the end of the input; fails the stream at a word that begins like a
  // number but does not read as one.
  bool read_homework_grade(double& x);

  // Where the last name read stands.
  std::uintmax_t name_line() const { return name_line_; }
  std::uintmax_t name_offset() const { return name_offset_; }

  // The slips met so far, in input order.
  const std::vector<Input_warning>& warnings() const { return warnings_; }
  std::vector<Input_warning> take_warnings() { return std::move(warnings_); }

  // Why the stream failed, where a record could not be read; none at the
  // end of the input.
  const std::optional<Reading_stop>& stop() const { return stop_; }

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
  bool read_grade_from(const Word& word, Grade_kind grade, double& x);
  bool fail(Grade_kind grade, const Word* word);

  Word_reader words_;
  // The classic locale, and the default flags, for the number extraction.
  std::ios number_format_;
  bool failed_ = false;
  bool utf16_ = false;
  bool any_name_ = false;

  std::string name_head_;
  std::uintmax_t name_size_ = 0;
  std::uintmax_t name_line_ = 0;
  std::uintmax_t name_offset_ = 0;
  bool name_line_has_homework_ = false;
  std::uintmax_t mid_line_noted_ = 0;

  std::vector<Input_warning> warnings_;
  std::optional<Reading_stop> stop_;
};

#endif  // FAILING_STUDENTS_CLASS_STREAM_H
