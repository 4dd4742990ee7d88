#ifndef FAILING_STUDENTS_RECORD_PREFETCH_H
#define FAILING_STUDENTS_RECORD_PREFETCH_H

#include <list>

#include "Student_info.h"

namespace failing_students {

// Asks the processor to begin fetching what a walk of a list reads after
// the record before next: the homework and the name of the record at next,
// and the node after it. A hint only: it changes nothing that the walk
// reads.
void prefetch_ahead(std::list<Student_info>::const_iterator next,
                    std::list<Student_info>::const_iterator end);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_RECORD_PREFETCH_H
