#include "report/record_prefetch.h"

#include <iterator>

namespace failing_students {

// Records lie in memory in the order they were read, and once sorted are
// walked in the order of their names: for a large class each record's node
// and homework is a miss in every cache, and the walk waits for it. Fetching
// the next record's while this one is graded hides most of that wait.
void prefetch_ahead(std::list<Student_info>::const_iterator next,
                    std::list<Student_info>::const_iterator end) {
#if defined(__GNUC__) || defined(__clang__)
  if (next == end) return;
  __builtin_prefetch(next->homework.data());
  __builtin_prefetch(next->name.data());
  const auto after = std::next(next);
  if (after != end) __builtin_prefetch(&*after);
#else
  static_cast<void>(next);
  static_cast<void>(end);
#endif
}

}  // namespace failing_students
