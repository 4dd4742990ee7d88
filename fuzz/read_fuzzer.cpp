// Feeds arbitrary bytes, in reads of sizes the fuzzer chooses, to the
// reader, and checks what it says of every word against the bytes it was
// given, and against what it says of them read as one block.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Student_info.h"
#include "diagnostics/diagnostics.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference_report.h"
#include "scripted_source.h"
#include "stream_extraction.h"
#include "text/number_extraction.h"
#include "words/read_class.h"
#include "words/word.h"

using namespace failing_students;

namespace {

bool is_word(const std::string& text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), is_separator);
}

// Everything a diagnostic holds: its place, its kind and its text.
std::string shown(const Diagnostic& d) {
  std::ostringstream text;
  text << d.line << ' ' << d.offset << ' ' << static_cast<int>(kind_of(d))
       << ' ';
  write_diagnostic(text, d, std::nullopt, Reading_use::report);
  return text.str();
}

bool same(const Class_reading& x, const Class_reading& y) {
  const auto same_record = [](const Student_info& a, const Student_info& b) {
    return a.name == b.name && a.midterm == b.midterm && a.final == b.final &&
           a.homework == b.homework;
  };
  const auto same_diagnostic = [](const Diagnostic& a, const Diagnostic& b) {
    return shown(a) == shown(b);
  };
  return x.records == y.records &&
         std::equal(x.students.begin(), x.students.end(), y.students.begin(),
                    y.students.end(), same_record) &&
         std::equal(x.diagnostics.begin(), x.diagnostics.end(),
                    y.diagnostics.begin(), y.diagnostics.end(),
                    same_diagnostic);
}

Class_reading read_from(const std::vector<std::string>& reads, bool fails,
                        After_stop after_stop) {
  Scripted_source source(reads, fails ? Scripted_source::After::read_error
                                      : Scripted_source::After::end);
  std::istream in(&source);
  return read_class(in, after_stop);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const Fuzz_input input = split_fuzz_input(data, size);
  const std::string& text = input.text;
  const std::vector<std::string> block =
      text.empty() ? std::vector<std::string>{} : std::vector{text};
  // The grammar written out takes what the stream extraction takes, from
  // the start of every word, and reads the same double, bit for bit.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && !is_separator(text[at - 1])) continue;
    const std::string_view rest = std::string_view(text).substr(at);
    double ours = 0;
    double theirs = 0;
    const auto taken = extract_number(rest, ours);
    check(taken == extract_by_stream(rest, theirs));
    check(!taken || std::bit_cast<std::uint64_t>(ours) ==
                        std::bit_cast<std::uint64_t>(theirs));
  }
  for (const After_stop after_stop : {After_stop::end, After_stop::resume}) {
    // Whatever the reads, the reading is the same.
    const Class_reading reading =
        read_from(input.reads, input.fails, after_stop);
    check(same(reading, read_from(block, input.fails, after_stop)));

    const std::uintmax_t lines = lines_ended(text);
    // Every record takes at least one word, of a byte or more; those with
    // grades two more.
    check(reading.records <= text.size());
    check(reading.students.size() * 3 <= text.size());
    for (const auto& s : reading.students) {
      check(is_word(s.name));
      check(text.find(s.name) != std::string::npos);
      check(!s.homework.empty());
    }
    std::uintmax_t last_offset = 0;
    for (const auto& d : reading.diagnostics) {
      check(d.line <= lines + 1);
      // Those of the input as a whole come last, and one at most.
      if (d.line == 0) {
        check(&d == &reading.diagnostics.back());
        continue;
      }
      // In input order, each at a word that is there, but where the input
      // ended inside a record.
      check(d.offset >= last_offset);
      last_offset = d.offset;
      if (d.offset == UINTMAX_MAX) {
        check(std::holds_alternative<Reading_stop>(d.what));
        continue;
      }
      check(d.offset < text.size());
      check(d.line ==
            1 + lines_ended(std::string_view(text).substr(0, d.offset),
                            std::string_view(text).substr(d.offset)));
      if (const auto* split = std::get_if<Split_word>(&d.what)) {
        // The grade's bytes and the rest make the word.
        check(split->number.size > 0 && split->rest.size > 0);
        check(split->number.size + split->rest.size == split->word.size);
        check(text.compare(d.offset, split->word.head.size(),
                           split->word.head) == 0);
      }
      if (const auto* stop = std::get_if<Reading_stop>(&d.what))
        check(stop->word && text.compare(d.offset, stop->word->head.size(),
                                         stop->word->head) == 0);
      // A run ends at its first stop.
      if (after_stop == After_stop::end &&
          std::holds_alternative<Reading_stop>(d.what))
        check(&d == &reading.diagnostics.back());
    }
  }
  return 0;
}
