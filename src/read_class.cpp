#include "read_class.h"

#include <cstddef>
#include <istream>

#include "class_stream.h"

std::size_t Class_errors::unusable_rows() const {
  // A row's errors come together, and rows begin on lines of their own.
  std::size_t rows = without_homework.size();
  for (std::size_t i = 0; i < row_errors.size(); ++i)
    if (i == 0 || row_errors[i].line != row_errors[i - 1].line) ++rows;
  return rows;
}

Class_reading read_class(std::istream& in, After_stop after_stop) {
  Class_reading reading;
  Class_errors& errors = reading.errors;
  Class_stream is(in.rdbuf());
  Student_info s;
  std::size_t warnings_before = 0;
  for (;;) {
    warnings_before = is.warnings().size();
    // A failed read may have cut the record short anywhere, even where it
    // looks whole (its homework list could have gone on): then the stream
    // fails, and nothing of the record is reported.
    if (read(is, s)) {
      ++reading.records;
      if (s.homework.empty())
        errors.without_homework.push_back(
            {is.name_offset(), is.name_line(), excerpt_of(s.name)});
      reading.students.push_back(s);
      continue;
    }
    if (!is.stop()) break;
    ++reading.records;
    errors.stops.push_back(*is.stop());
    if (after_stop == After_stop::end || !is.resume_at_next_line()) break;
  }
  reading.warnings = is.take_warnings();
  errors.read_error = is.read_error();
  errors.utf16 = is.utf16();
  if (!errors.read_error.empty())
    reading.warnings.erase(
        reading.warnings.begin() + static_cast<std::ptrdiff_t>(warnings_before),
        reading.warnings.end());
  return reading;
}
