#include "input/file_state.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace failing_students;

namespace {

TEST(FileState, ChangesWhenTheFileIsWrittenToOrCutShort) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("failing-students-state-" + std::to_string(::getpid()));
  std::ofstream(path) << "Ann 1 1 1\n";
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const auto first = state_of_file(fd);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size, 10U);
  EXPECT_EQ(state_of_file(fd), first);
  std::ofstream(path, std::ios::app) << "Bob 2 2 2\n";
  const auto appended = state_of_file(fd);
  EXPECT_NE(appended, first);
  std::filesystem::resize_file(path, 10);
  // Cut back to its first size, it changed all the same.
  EXPECT_NE(state_of_file(fd), appended);
  EXPECT_NE(state_of_file(fd), first);
  ::close(fd);
  std::filesystem::remove(path);
}

TEST(FileState, AReadThatMetAnEndNotTheFilesIsAChange) {
  // A file truncated and written again to its old size within one tick of
  // the change time keeps its state: only where the read met the end says
  // that what was read is not the file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("failing-students-end-" + std::to_string(::getpid()));
  std::ofstream(path) << "Ann 1 1 1\n";
  const struct {
    const char* label;
    off_t offset;  // where the reading stopped
    bool met_end;
    bool changed;
  } cases[] = {
      {"read whole, its end met", 10, true, false},
      {"read in part, no end met", 4, false, false},
      {"not read at all", 0, false, false},
      {"an end met at the start", 0, true, true},
      {"an end met half-way", 4, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const auto before = state_of_file(fd);
    ASSERT_TRUE(before);
    ASSERT_EQ(::lseek(fd, c.offset, SEEK_SET), c.offset);
    EXPECT_EQ(changed_while_read(fd, *before, c.met_end), c.changed);
    ::close(fd);
  }
  // A file that grew after its end was met changed, wherever it was met.
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const auto before = state_of_file(fd);
  ASSERT_TRUE(before);
  ASSERT_EQ(::lseek(fd, 10, SEEK_SET), 10);
  std::ofstream(path, std::ios::app) << "Bob 2 2 2\n";
  EXPECT_TRUE(changed_while_read(fd, *before, true));
  EXPECT_TRUE(changed_while_read(fd, *before, false));
  ::close(fd);
  std::filesystem::remove(path);
}

TEST(FileState, IsNoneForWhatIsNoRegularFile) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  EXPECT_FALSE(state_of_file(pipe_ends[0]));
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  EXPECT_FALSE(state_of_file(-1));
}

}  // namespace
