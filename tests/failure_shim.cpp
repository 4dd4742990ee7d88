// Preloaded into the program by the stress tests, to make the system fail
// where a test says: FAILING_STUDENTS_FAIL_ALLOCATION=N fails the Nth
// allocation (counted from when the library is loaded), and with
// FAILING_STUDENTS_FAIL_ALLOCATIONS_ON=1 every one after it too, as memory
// that has run out does; FAILING_STUDENTS_FAIL_READ=N[,K] fails the Nth
// read of standard input and the K - 1 after it (1 where K is not given)
// with EIO; FAILING_STUDENTS_READ_SIZE=N gives at most N bytes a read of
// standard input. Where FAILING_STUDENTS_FAILED=PATH is set, the first failure
// creates PATH, so that a test knows the point was reached.
// FAILING_STUDENTS_TERMINATE_AT_READ=1 calls std::terminate, with no
// exception, at the first read of standard input.
// FAILING_STUDENTS_END_AT_READ=N makes the Nth read of standard input find
// the end, as a read of a file truncated at that moment does.
//
// Nothing here allocates or uses the C++ library: it runs inside malloc.

// The fortified headers define read() inline, where this file defines the
// function itself.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

using Malloc = void* (*)(std::size_t);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Free = void (*)(void*);
using Memalign = int (*)(void**, std::size_t, std::size_t);
using Aligned = void* (*)(std::size_t, std::size_t);

Malloc real_malloc = nullptr;
Calloc real_calloc = nullptr;
Realloc real_realloc = nullptr;
Free real_free = nullptr;
Memalign real_posix_memalign = nullptr;
Aligned real_aligned_alloc = nullptr;
Aligned real_memalign = nullptr;

// What dlsym asks for while the functions above are looked up.
alignas(std::max_align_t) char bootstrap[4096];
std::size_t bootstrap_used = 0;
bool resolving = false;

bool loaded = false;
long fail_allocation = 0;
bool fail_allocations_on = false;
long allocations = 0;
long fail_read = 0;
long fail_reads = 1;
long reads = 0;
long read_size = 0;
long end_at_read = 0;
long stdin_reads = 0;
const char* failed_marker = nullptr;
using Terminate = void (*)();
Terminate terminate_at_read = nullptr;
bool failure_marked = false;

long number(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : 0;
}

void resolve() {
  if (real_malloc != nullptr || resolving) return;
  resolving = true;
  real_malloc = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "malloc"));
  real_calloc = reinterpret_cast<Calloc>(dlsym(RTLD_NEXT, "calloc"));
  real_realloc = reinterpret_cast<Realloc>(dlsym(RTLD_NEXT, "realloc"));
  real_free = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "free"));
  real_posix_memalign =
      reinterpret_cast<Memalign>(dlsym(RTLD_NEXT, "posix_memalign"));
  real_aligned_alloc =
      reinterpret_cast<Aligned>(dlsym(RTLD_NEXT, "aligned_alloc"));
  real_memalign = reinterpret_cast<Aligned>(dlsym(RTLD_NEXT, "memalign"));
  resolving = false;
}

__attribute__((constructor)) void load() {
  resolve();
  fail_allocation = number("FAILING_STUDENTS_FAIL_ALLOCATION");
  fail_allocations_on = number("FAILING_STUDENTS_FAIL_ALLOCATIONS_ON") != 0;
  if (const char* text = std::getenv("FAILING_STUDENTS_FAIL_READ")) {
    char* end = nullptr;
    fail_read = std::strtol(text, &end, 10);
    if (*end == ',') fail_reads = std::strtol(end + 1, nullptr, 10);
  }
  read_size = number("FAILING_STUDENTS_READ_SIZE");
  end_at_read = number("FAILING_STUDENTS_END_AT_READ");
  failed_marker = std::getenv("FAILING_STUDENTS_FAILED");
  if (number("FAILING_STUDENTS_TERMINATE_AT_READ") != 0)
    terminate_at_read =
        reinterpret_cast<Terminate>(dlsym(RTLD_DEFAULT, "_ZSt9terminatev"));
  loaded = true;
}

void mark_failure() {
  if (failure_marked || failed_marker == nullptr) return;
  failure_marked = true;
  const int fd = ::open(failed_marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

// Whether this allocation is to fail.
bool fails() {
  if (!loaded || fail_allocation <= 0) return false;
  ++allocations;
  if (allocations < fail_allocation) return false;
  if (allocations > fail_allocation && !fail_allocations_on) return false;
  mark_failure();
  errno = ENOMEM;
  return true;
}

bool from_bootstrap(const void* p) {
  const char* c = static_cast<const char*>(p);
  return c >= bootstrap && c < bootstrap + sizeof bootstrap;
}

void* take_bootstrap(std::size_t size) {
  const std::size_t rounded = (size + 15) & ~std::size_t{15};
  if (bootstrap_used + rounded > sizeof bootstrap) return nullptr;
  void* p = bootstrap + bootstrap_used;
  bootstrap_used += rounded;
  return p;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  resolve();
  if (real_malloc == nullptr) return take_bootstrap(size);
  if (fails()) return nullptr;
  return real_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  resolve();
  if (real_calloc == nullptr) {
    // Bootstrap memory is static, so zero already.
    if (size != 0 && count > static_cast<std::size_t>(-1) / size)
      return nullptr;
    return take_bootstrap(count * size);
  }
  if (fails()) return nullptr;
  return real_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
  resolve();
  if (from_bootstrap(p)) {
    void* moved = malloc(size);
    if (moved != nullptr)
      std::memcpy(moved, p,
                  std::min(size, sizeof bootstrap -
                                     static_cast<std::size_t>(
                                         static_cast<char*>(p) - bootstrap)));
    return moved;
  }
  if (fails()) return nullptr;
  return real_realloc(p, size);
}

void free(void* p) {
  if (p == nullptr || from_bootstrap(p)) return;
  resolve();
  real_free(p);
}

int posix_memalign(void** p, std::size_t alignment, std::size_t size) {
  resolve();
  if (fails()) return ENOMEM;
  return real_posix_memalign(p, alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  resolve();
  if (fails()) return nullptr;
  return real_aligned_alloc(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  resolve();
  if (fails()) return nullptr;
  return real_memalign(alignment, size);
}

ssize_t read(int fd, void* buffer, std::size_t size) {
  if (loaded && fd == 0 && terminate_at_read != nullptr) terminate_at_read();
  if (loaded && fd == 0 && end_at_read > 0 && ++stdin_reads == end_at_read)
    return 0;
  if (loaded && fd == 0 && read_size > 0)
    size = std::min(size, static_cast<std::size_t>(read_size));
  if (loaded && fd == 0 && fail_read > 0) {
    ++reads;
    if (reads >= fail_read && reads < fail_read + fail_reads) {
      mark_failure();
      errno = EIO;
      return -1;
    }
  }
  return ::syscall(SYS_read, fd, buffer, size);
}

// What the fortified build calls for a read into a buffer of known size.
ssize_t __read_chk(int fd, void* buffer, std::size_t size,
                   std::size_t buffer_size) {
  if (size > buffer_size) std::abort();
  return read(fd, buffer, size);
}

}  // extern "C"
