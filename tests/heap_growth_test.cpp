#include "program/heap_growth.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <unistd.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__linux__) && defined(__GLIBC__)

// The kernel's flags of the mapping that holds address, as smaps lists
// them ("rd wr mr mw me ac sd hg"); empty if no mapping holds it.
std::string mapping_flags_of(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream words(line);
    if (words >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line.substr(8) + ' ';
    }
  }
  return {};
}

TEST(HeapGrowth, AdvisesHugePagesForWhatTheHeapGrewBy) {
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
    GTEST_SKIP() << "the kernel has no transparent huge pages";
  Heap_growth heap;
  const void* const start = sbrk(0);
  // More than one step of the heap, in blocks too small to be mapped on
  // their own.
  constexpr int count = 48 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(count);
  for (int i = 0; i < count; ++i)
    blocks.push_back(std::make_unique<char[]>(1024));
  if (sbrk(0) == start)
    GTEST_SKIP() << "the allocator does not grow the heap by brk";
  EXPECT_EQ(mapping_flags_of(blocks.back().get()).find(" hg "),
            std::string::npos);

  heap.follow();
  EXPECT_NE(mapping_flags_of(blocks.back().get()).find(" hg "),
            std::string::npos);
}

TEST(HeapGrowth, TakesNoLargeStepBeforeTheHeapHasGrownPastOne) {
  // In a process of its own, with glibc's own step (earlier tests may have
  // turned the large ones on): the first step the heap takes once the
  // free space it holds is used is glibc's, not 32 MB. An allocator that
  // does not grow the heap by brk (a sanitizer's) tells nothing.
  EXPECT_EXIT(
      {
        mallopt(M_TOP_PAD, 128 * 1024);
        Heap_growth heap;
        const char* const before = static_cast<const char*>(sbrk(0));
        const char* after = before;
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 256 * 1024 && after == before; ++i) {
          blocks.push_back(std::make_unique<char[]>(1024));
          heap.follow();
          after = static_cast<const char*>(sbrk(0));
        }
        std::_Exit(after - before < (8 << 20) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

#endif

}  // namespace
