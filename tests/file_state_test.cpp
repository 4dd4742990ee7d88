#include "file_state.h"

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

TEST(FileState, IsNoneForWhatIsNoRegularFile) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  EXPECT_FALSE(state_of_file(pipe_ends[0]));
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  EXPECT_FALSE(state_of_file(-1));
}

}  // namespace
