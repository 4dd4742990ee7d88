// Feeds arbitrary bytes, in reads of sizes the fuzzer chooses, to the
// reader, record by record, and checks what it says of every word against
// the bytes it was given, and against what it says of them read as one
// block.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Student_info.h"
#include "class_stream.h"
#include "fuzz_input.h"
#include "scripted_source.h"
#include "word.h"

namespace {

// Names the line of the check that failed, for whoever reads the crash.
void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check on line %d failed\n", line);
  std::abort();
}

bool is_word(const std::string& text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), is_separator);
}

bool same(const Word_excerpt& x, const Word_excerpt& y) {
  return x.head == y.head && x.size == y.size;
}

bool same(const Split_word& x, const Split_word& y) {
  return same(x.word, y.word) && same(x.number, y.number) &&
         same(x.rest, y.rest);
}

bool same(const Record_mid_line& x, const Record_mid_line& y) {
  return same(x.name, y.name);
}

bool same(const Line_begins_with_grade& x, const Line_begins_with_grade& y) {
  return same(x.word, y.word) && same(x.name, y.name) &&
         x.name_line == y.name_line;
}

bool same(const First_name_like_number& x, const First_name_like_number& y) {
  return same(x.name, y.name);
}

bool same(const Missing_grades&, const Missing_grades&) {
  // Only a spreadsheet export has them.
  return false;
}

bool same(const Input_warning& x, const Input_warning& y) {
  return x.offset == y.offset && x.line == y.line &&
         x.slip.index() == y.slip.index() &&
         std::visit(
             [&](const auto& slip) {
               return same(slip,
                           std::get<std::decay_t<decltype(slip)>>(y.slip));
             },
             x.slip);
}

// The records a stream gives, its warnings and where it stopped.
struct Reading {
  std::vector<Student_info> records;
  std::vector<Input_warning> warnings;
  std::optional<Reading_stop> stop;
};

Reading read_all(Class_stream& is) {
  Reading reading;
  Student_info s;
  while (read(is, s)) reading.records.push_back(s);
  reading.warnings = is.warnings();
  reading.stop = is.stop();
  return reading;
}

bool same(const Reading& x, const Reading& y) {
  const auto same_record = [](const Student_info& a, const Student_info& b) {
    return a.name == b.name && a.midterm == b.midterm && a.final == b.final &&
           a.homework == b.homework;
  };
  const auto same_warning = [](const Input_warning& a, const Input_warning& b) {
    return same(a, b);
  };
  const bool same_stop =
      x.stop.has_value() == y.stop.has_value() &&
      (!x.stop ||
       (x.stop->grade == y.stop->grade && x.stop->line == y.stop->line &&
        same(x.stop->name, y.stop->name) &&
        x.stop->word.has_value() == y.stop->word.has_value() &&
        (!x.stop->word || same(*x.stop->word, *y.stop->word))));
  return std::equal(x.records.begin(), x.records.end(), y.records.begin(),
                    y.records.end(), same_record) &&
         std::equal(x.warnings.begin(), x.warnings.end(), y.warnings.begin(),
                    y.warnings.end(), same_warning) &&
         same_stop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const Fuzz_input input = split_fuzz_input(data, size);
  const std::string& text = input.text;
  {
    // Whatever the reads, the reading is the same.
    Scripted_source pieces(input.reads);
    Class_stream in_pieces(&pieces);
    Scripted_source block(input.text.empty() ? std::vector<std::string>{}
                                             : std::vector{input.text});
    Class_stream in_block(&block);
    check(same(read_all(in_pieces), read_all(in_block)));
  }
  Scripted_source source(input.reads);
  Class_stream is(&source);
  const auto lines =
      static_cast<std::uintmax_t>(std::count(text.begin(), text.end(), '\n'));

  Student_info s;
  std::size_t records = 0;
  while (read(is, s)) {
    check(is_word(s.name));
    check(text.find(s.name) != std::string::npos);
    // Every record takes at least three words, each one byte or more.
    ++records;
    check(records * 3 <= text.size());
    check(is.name_line() >= 1 && is.name_line() <= lines + 1);
    check(is.name_offset() < text.size());
  }
  std::uintmax_t last_offset = 0;
  for (const auto& warning : is.warnings()) {
    // In input order, each at a word that is there.
    check(warning.offset >= last_offset);
    last_offset = warning.offset;
    check(warning.line <= lines + 1);
    check(warning.line ==
          1 + static_cast<std::uintmax_t>(std::count(
                  text.begin(),
                  text.begin() + static_cast<std::ptrdiff_t>(warning.offset),
                  '\n')));
    if (const auto* split = std::get_if<Split_word>(&warning.slip)) {
      // The grade's bytes and the rest make the word.
      check(split->number.size > 0 && split->rest.size > 0);
      check(split->number.size + split->rest.size == split->word.size);
      check(text.compare(warning.offset, split->word.head.size(),
                         split->word.head) == 0);
    }
  }
  if (is.stop() && is.stop()->word)
    check(text.find(is.stop()->word->head) != std::string::npos);
  check(is.read_error().empty());
  return 0;
}
