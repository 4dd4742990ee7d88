#ifndef FAILING_STUDENTS_EXIT_STATUS_H
#define FAILING_STUDENTS_EXIT_STATUS_H

namespace failing_students {

// Exit statuses of the program.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

}  // namespace failing_students

#endif  // FAILING_STUDENTS_EXIT_STATUS_H
