/*
 * Passes students and diagnostics straight on until hold() is called, then queues both in one
 * list, so their order survives until release().
 */
#include "table/held_sink.h"

#include <iterator>
#include <utility>
#include <variant>

namespace failing_students {

// Inserts before the marker, so several items put at one place keep the order they came in.
template <class T>
void Held_sink::put(T&& what) {
  if (insert_at_)
    held_.emplace(*insert_at_, std::forward<T>(what));
  else
    held_.emplace_back(std::forward<T>(what));
}

void Held_sink::take_student(const Student_info& s) {
  if (!holding_) {
    out_.take_student(s);
    return;
  }
  put(s);
}

void Held_sink::take_diagnostic(Diagnostic d) {
  if (!holding_) {
    out_.take_diagnostic(std::move(d));
    return;
  }
  put(std::move(d));
}

Held_sink::Place Held_sink::hold() {
  holding_ = true;
  // An empty marker, which release() skips; list insertions leave iterators to it valid.
  held_.emplace_back(std::monostate{});
  return std::prev(held_.end());
}

void Held_sink::release() {
  holding_ = false;
  insert_at_.reset();
  for (auto& what : held_) {
    if (auto* d = std::get_if<Diagnostic>(&what))
      out_.take_diagnostic(std::move(*d));
    else if (const auto* s = std::get_if<Student_info>(&what))
      out_.take_student(*s);
  }
  // Invalidates every Place handed out.
  held_.clear();
}

}  // namespace failing_students
