#include "read_class.h"

#include <istream>
#include <utility>
#include <vector>

#include "class_stream.h"

namespace {

void hand_on(std::vector<Diagnostic>& diagnostics, Reading_sink& sink) {
  for (auto& d : diagnostics) sink.take_diagnostic(std::move(d));
  diagnostics.clear();
}

}  // namespace

std::uintmax_t read_class(std::istream& in, Reading_sink& sink,
                          After_stop after_stop) {
  Class_stream is(in.rdbuf());
  Student_info s;
  std::uintmax_t records = 0;
  for (;;) {
    // A failed read may have cut the record short anywhere, even where it
    // looks whole (its homework list could have gone on): then the stream
    // fails, and nothing of the record is reported.
    if (read(is, s)) {
      ++records;
      Record_diagnostics& said = is.record_diagnostics();
      hand_on(said.of_name, sink);
      // Without homework there is no grade to give: the student is named,
      // and kept out of the class.
      if (s.homework.empty())
        sink.take_diagnostic({is.name_line(), is.name_offset(),
                              Student_without_homework{excerpt_of(s.name)}});
      hand_on(said.of_grades, sink);
      if (!s.homework.empty()) sink.take_student(s);
      continue;
    }
    if (!is.stopped()) break;
    ++records;
    Record_diagnostics& said = is.record_diagnostics();
    hand_on(said.of_name, sink);
    hand_on(said.of_grades, sink);
    sink.take_diagnostic(is.take_stop());
    if (after_stop == After_stop::end || !is.resume_at_next_line()) break;
  }
  if (is.utf16())
    sink.take_diagnostic({0, 0, Utf16_input{}});
  else if (!is.read_error().empty())
    sink.take_diagnostic({0, 0, Read_error{is.read_error()}});
  else if (records == 0)
    // Input that is all whitespace, or a file emptied by a recipe, would
    // otherwise pass for a class where nobody fails.
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

Class_reading read_class(std::istream& in, After_stop after_stop) {
  Class_reading reading;
  reading.records = read_class(in, reading, after_stop);
  return reading;
}
