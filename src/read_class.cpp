#include "read_class.h"

#include <cstddef>
#include <ios>
#include <istream>
#include <locale>
#include <optional>
#include <utility>

#include "class_input_buf.h"

Class_reading read_class(std::istream& in) {
  Class_reading reading;
  Class_input_buf buf(in.rdbuf());
  std::istream is(&buf);
  // The number grammar is the classic locale's whatever the global locale
  // is: a decimal comma would make "50.5" unreadable.
  is.imbue(std::locale::classic());
  // An extraction that runs out of memory would otherwise only set badbit,
  // which reads like a bad word: a wrong report instead of an error.
  is.exceptions(std::ios_base::badbit);

  // The note on the split word whose rest is still being read, if any, and
  // where that word begins: a word is noted once, however many grades it
  // gives ("1.2.3").
  std::optional<std::size_t> open_split;
  std::optional<std::uintmax_t> split_word_offset;
  const auto complete_split = [&] {
    if (!open_split) return;
    std::get<Split_word>(reading.notes[*open_split]).rest =
        buf.take_rest_of_word();
    open_split.reset();
  };
  Read_watch watch;
  watch.grade_inside_word = [&] {
    Class_input_buf::Word_start start = buf.word_start();
    if (start.offset == split_word_offset) return;
    complete_split();
    split_word_offset = start.offset;
    open_split = reading.notes.size();
    reading.notes.emplace_back(
        Split_word{buf.line_of_next(), std::move(start.before_next), {}});
    buf.keep_rest_of_word();
  };
  // A note about a record's name goes before the notes about its grades.
  const auto note_at_name = [&](std::size_t& at, Input_note note) {
    reading.notes.insert(
        reading.notes.begin() + static_cast<std::ptrdiff_t>(at),
        std::move(note));
    if (open_split && *open_split >= at) ++*open_split;
    ++at;
  };

  std::uintmax_t mid_line_noted = 0;
  Student_info s;
  for (;;) {
    // Only whitespace left is a clean end; anything else must be a record.
    if ((is >> std::ws).eof()) break;
    const std::uintmax_t line = buf.line_of_next();
    // The rest of a split word has been noted as such.
    const bool mid_line = line != mid_line_noted && !buf.continues_word() &&
                          buf.follows_word_on_line();
    std::size_t at_name = reading.notes.size();
    const bool whole = static_cast<bool>(read(is, s, watch));
    // A failed read may have cut the record short anywhere, even where it
    // looks whole; nothing of it is reported.
    if (!buf.read_error().empty()) break;
    if (mid_line) {
      mid_line_noted = line;
      note_at_name(at_name, Record_mid_line{line, excerpt_of(s.name)});
    }
    if (!whole) {
      reading.stop =
          Reading_stop{watch.reason, excerpt_of(s.name),
                       is.eof() ? buf.line_of_last_word() : buf.line_of_next()};
      break;
    }
    if (s.homework.empty())
      note_at_name(at_name, Student_without_homework{line, excerpt_of(s.name)});
    reading.students.push_back(s);
  }
  complete_split();
  reading.read_error = buf.read_error();
  return reading;
}
