#ifndef FAILING_STUDENTS_NAME_HASH_H
#define FAILING_STUDENTS_NAME_HASH_H

#include <cstdint>
#include <string_view>

namespace failing_students {

// A 64-bit hash of a name's bytes, the same on every platform and library.
std::uint64_t hash_name(std::string_view name);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_NAME_HASH_H
