#ifndef FAILING_STUDENTS_TABLE_HELD_SINK_H
#define FAILING_STUDENTS_TABLE_HELD_SINK_H

#include <list>
#include <optional>
#include <variant>

#include "Student_info.h"
#include "diagnostics/diagnostic.h"
#include "diagnostics/reading_sink.h"

namespace failing_students {

// Where a table's students and diagnostics go: on to the input's sink, or,
// while what rows under the class are is not yet known, held in their order
// until it is; what a held row turns out to be goes in at its place.
class Held_sink final : public Reading_sink {
 public:
  // A place among what is held.
  using Place = std::list<
      std::variant<std::monostate, Diagnostic, Student_info>>::iterator;

  explicit Held_sink(Reading_sink& out) : out_(out) {}

  void take_student(const Student_info& s) override;
  void take_diagnostic(Diagnostic d) override;
  bool keeps_students() const override { return out_.keeps_students(); }

  // Whether anything is held.
  bool holding() const { return holding_; }
  // Begins to hold, if it does not already, and marks the place after what
  // was taken last.
  Place hold();
  // What is taken next goes in at place, until append().
  void insert_at(Place place) { insert_at_ = place; }
  void append() { insert_at_.reset(); }
  // Hands on everything held, in order, and holds no more.
  void release();

 private:
  template <class T>
  void put(T&& what);

  Reading_sink& out_;
  bool holding_ = false;
  std::list<std::variant<std::monostate, Diagnostic, Student_info>> held_;
  std::optional<Place> insert_at_;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_HELD_SINK_H
