#include "words/read_class.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <utility>
#include <vector>

#include "Student_info.h"
#include "words/class_stream.h"

namespace failing_students {

namespace {

void hand_on(std::vector<Diagnostic>& diagnostics, Reading_sink& sink) {
  for (auto& d : diagnostics) sink.take_diagnostic(std::move(d));
  diagnostics.clear();
}

// The maxima of records whose grades are out of a maximum other than 100,
// one for each count of homework grades, shared by the records of that
// count.
class Record_maxima {
 public:
  explicit Record_maxima(double out_of) : out_of_(out_of) {}

  // Gives s the maxima of its grades.
  void give(Student_info& s) {
    if (out_of_ == 100) return;
    const std::size_t n = s.homework.size();
    if (by_count_.size() <= n) by_count_.resize(n + 1);
    if (!by_count_[n])
      by_count_[n] = std::make_shared<const Grade_maxima>(
          Grade_maxima{out_of_, out_of_, std::vector<double>(n, out_of_)});
    s.maxima = by_count_[n];
  }

 private:
  double out_of_;
  std::vector<std::shared_ptr<const Grade_maxima>> by_count_;
};

}  // namespace

std::uintmax_t read_class(std::istream& in, Reading_sink& sink,
                          After_stop after_stop, double out_of) {
  Class_stream is(in.rdbuf(), out_of);
  Record_maxima maxima(out_of);
  Student_info s;
  std::uintmax_t records = 0;
  bool ended_at_stop = false;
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
      if (s.homework.empty() || is.above_maximum()) continue;
      maxima.give(s);
      sink.take_student(s);
      continue;
    }
    if (!is.stopped()) break;
    // A first line that names the columns is no record.
    if (records == 0 && is.skip_line_of_column_words()) {
      sink.take_diagnostic({1, 0, Line_of_column_words{}});
      continue;
    }
    ++records;
    Record_diagnostics& said = is.record_diagnostics();
    hand_on(said.of_name, sink);
    hand_on(said.of_grades, sink);
    sink.take_diagnostic(is.take_stop());
    ended_at_stop = after_stop == After_stop::end;
    if (ended_at_stop) break;
    if (!is.resume_at_next_line()) {
      // Where a word too long to pass ended the search for the next record.
      if (is.stopped()) sink.take_diagnostic(is.take_stop());
      break;
    }
  }
  if (is.utf16())
    sink.take_diagnostic({0, 0, Utf16_input{}});
  else if (!is.read_error().empty() && !ended_at_stop)
    // A run reads no further than the word it stops at, but for the words
    // of a first line that may name the columns: a failed read met among
    // those is no more than one met after them.
    sink.take_diagnostic({0, 0, Read_error{is.read_error()}});
  else if (records == 0)
    // Input that is all whitespace, or a file emptied by a recipe, would
    // otherwise pass for a class where nobody fails.
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

Class_reading read_class(std::istream& in, After_stop after_stop,
                         double out_of) {
  Class_reading reading;
  reading.records = read_class(in, reading, after_stop, out_of);
  return reading;
}

}  // namespace failing_students
