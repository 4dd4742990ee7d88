// Runs the whole report, and a check, on arbitrary bytes, in reads of sizes
// the fuzzer chooses and with a read that fails after them or not, and
// checks it against the reference: the students read, every diagnostic in
// its order with its kind, line and text, the exact standard output and the
// exit status; and that nothing a terminal acts on reaches standard error.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"
#include "diagnostic_match.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference_report.h"
#include "report/command_line.h"
#include "report/exit_status.h"
#include "scripted_source.h"
#include "text/invisible_characters.h"
#include "words/read_class.h"

using namespace failing_students;

namespace {

bool same(const std::vector<Student_info>& x,
          const std::list<Student_info>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const Student_info& a, const Student_info& b) {
                      return a.name == b.name && a.midterm == b.midterm &&
                             a.final == b.final && a.homework == b.homework;
                    });
}

// Whether text is valid UTF-8 with no control character but the line feed
// (no C0 control, DEL or C1 control, U+0080 to U+009F) and no character
// that a terminal shows wrongly or not at all.
bool safe_for_a_terminal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    std::uint32_t code = byte;
    if (byte >= 0xF0) {
      length = 4;
      code = byte & 0x07U;
    } else if (byte >= 0xE0) {
      length = 3;
      code = byte & 0x0FU;
    } else if (byte >= 0xC0) {
      length = 2;
      code = byte & 0x1FU;
    } else if (byte >= 0x80) {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) return false;
      code = (code << 6U) | (next & 0x3FU);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    if ((code < 0x20 && code != '\n') || (code >= 0x7F && code <= 0x9F) ||
        is_invisible(code))
      return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const Fuzz_input input = split_fuzz_input(data, size);
  const auto after = input.fails ? Scripted_source::After::read_error
                                 : Scripted_source::After::end;
  for (const bool checking : {true, false}) {
    const Reference_reading expected =
        reference_read(input.text, checking, input.fails);
    {
      // The reading as a list: each diagnostic's kind and line, and the
      // students.
      Scripted_source source(input.reads, after);
      std::istream in(&source);
      const Class_reading reading =
          read_class(in, checking ? After_stop::resume : After_stop::end);
      check(said_the_same(reading.diagnostics, expected.said,
                          checking ? Reading_use::check : Reading_use::report));
      if (!checking) check(same(expected.records, reading.students));
    }

    Scripted_source source(input.reads, after);
    std::istream in(&source);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run(checking ? std::vector<std::string_view>{"--check"}
                                    : std::vector<std::string_view>{},
                           in, out, err);
    check(err.str() == expected.diagnostics);
    check(safe_for_a_terminal(err.str()));
    check(status == expected.status);
    if (checking || expected.refused) {
      check(out.str().empty());
      continue;
    }
    // A stable sort by name, and a filter, in place of the list sort and
    // extract_fails.
    std::vector<Student_info> sorted = expected.records;
    std::stable_sort(sorted.begin(), sorted.end(), compare);
    std::ostringstream expected_out;
    for (const auto& s : sorted) {
      if (reference_fails(s))
        expected_out << s.name << ' ' << reference_grade(s) << '\n';
    }
    check(out.str() == expected_out.str());
  }
  return 0;
}
