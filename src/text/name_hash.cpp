#include "text/name_hash.h"

namespace failing_students {

// FNV-1a: the width of std::size_t and the library's own std::hash differ
// between platforms, and which names count as one must not.
std::uint64_t hash_name(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3;
  }
  return hash;
}

}  // namespace failing_students
