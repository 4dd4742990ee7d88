// Feeds arbitrary bytes to the reader, record by record, through the input
// buffer that the report reads standard input with.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <locale>
#include <sstream>
#include <string>

#include "Student_info.h"
#include "class_input_buf.h"

namespace {

// Names the line of the check that failed, for whoever reads the crash.
void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check on line %d failed\n", line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream source(input);
  Class_input_buf buf(source.rdbuf());
  std::istream is(&buf);
  const auto lines =
      static_cast<std::uintmax_t>(std::count(input.begin(), input.end(), '\n'));
  const auto is_space = [](char c) {
    return std::isspace(c, std::locale::classic());
  };

  Student_info s;
  Read_watch watch;
  std::size_t splits = 0;
  watch.grade_inside_word = [&] {
    // The word goes on, so the buffer stands inside it, after its start.
    check(buf.continues_word());
    const Class_input_buf::Word_start start = buf.word_start();
    check(start.before_next.size > 0);
    check(start.before_next.size <= size);
    check(std::none_of(start.before_next.head.begin(),
                       start.before_next.head.end(), is_space));
    ++splits;
  };
  std::size_t records = 0;
  while (read(is, s, watch)) {
    check(is.good());
    check(!s.name.empty());
    check(std::none_of(s.name.begin(), s.name.end(), is_space));
    // Every record takes at least three words, each one byte or more.
    ++records;
    check(records * 3 <= size);
    check(buf.line_of_next() <= lines + 1);
    // Asked in either order, the buffer counts lines alike.
    const std::uintmax_t next = buf.line_of_next();
    check(buf.line_of_last_word() <= next);
    check(buf.line_of_next() == next);
  }
  // Each grade that ends inside a word is a byte at least, and a byte
  // follows it.
  check(splits <= size);
  // A name is missing only where the input has ended.
  if (watch.reason == Stop_reason::no_name) check(is.eof());
  check(!is.bad());
  check(buf.read_error().empty());
  return 0;
}
