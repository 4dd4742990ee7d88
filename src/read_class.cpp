#include "read_class.h"

#include <cstddef>
#include <istream>

Class_reading read_class(std::istream& in) {
  Class_reading reading;
  Class_stream is(in.rdbuf());
  Student_info s;
  std::size_t warnings_before = 0;
  for (;;) {
    warnings_before = is.warnings().size();
    // A failed read may have cut the record short anywhere, even where it
    // looks whole (its homework list could have gone on): then the stream
    // fails, and nothing of the record is reported.
    if (!read(is, s)) break;
    if (s.homework.empty())
      reading.errors.without_homework.push_back(
          {is.name_offset(), is.name_line(), excerpt_of(s.name)});
    reading.students.push_back(s);
  }
  reading.warnings = is.take_warnings();
  reading.errors.read_error = is.read_error();
  reading.errors.utf16 = is.utf16();
  if (reading.errors.read_error.empty())
    reading.errors.stop = is.stop();
  else
    reading.warnings.erase(
        reading.warnings.begin() + static_cast<std::ptrdiff_t>(warnings_before),
        reading.warnings.end());
  return reading;
}
