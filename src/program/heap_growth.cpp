#include "program/heap_growth.h"

// Any C library's header says whether it is glibc; this one's own header
// includes none.
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#endif

// A class of a million records is some 170 MB of small blocks, which the
// list's sort then visits in name order, not in the order they were laid
// out: with 4 KiB pages nearly every visit misses the TLB, and reading
// takes some 41,000 page faults. Huge pages cut both.
//
// glibc's heap grows by brk, and each step of it is a mapping of its own
// that the kernel does not give the advice of the heap before it. So each
// step is advised as soon as it is seen, and the steps are made large, so
// that nearly all of a step is advised before it is touched: a page touched
// before the advice stays small.
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)

namespace {

constexpr int heap_step = 32 << 20;

char* heap_end() { return static_cast<char*>(sbrk(0)); }

std::uintptr_t address_of(const char* p) {
  return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

Heap_growth::Heap_growth() : start_(heap_end()) { advised_end_ = start_; }

void Heap_growth::follow() {
  char* const end = heap_end();
  // Small classes, and the address space of a tight limit, are left to the
  // heap's own steps: the large ones begin once the class has grown past
  // one of them.
  if (!stepping_ && address_of(end) > address_of(start_) &&
      address_of(end) - address_of(start_) >
          static_cast<std::uintptr_t>(heap_step)) {
    mallopt(M_TOP_PAD, heap_step);
    stepping_ = true;
  }
  if (address_of(end) <= address_of(advised_end_)) {
    // Nothing grew; where the heap shrank, what grows again is new to the
    // kernel.
    advised_end_ = end;
    return;
  }
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  char* const from = advised_end_ - (address_of(advised_end_) & (page - 1));
  // Without huge pages in the kernel the advice fails, and the heap is
  // what it was.
  madvise(from, static_cast<std::size_t>(end - from), MADV_HUGEPAGE);
  advised_end_ = end;
}

#else

Heap_growth::Heap_growth() = default;

void Heap_growth::follow() {}

#endif
