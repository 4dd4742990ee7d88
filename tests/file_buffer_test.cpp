/*
 * Reads real descriptors through File_buffer, to pin that the size of its reads never changes the
 * text delivered, and that a failing read raises an exception carrying the system's error code
 * instead of looking like the end of the input.
 */
#include "input/file_buffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>

using namespace failing_students;

namespace {

TEST(FileBuffer, ReadsAFileWholeInReadsOfAnySize) {
  const std::string text = "Ann 60 70 82\nBob 40 55 51\n";
  const auto path = std::filesystem::temp_directory_path() /
                    ("file-buffer-" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the text is in the file before it
  // is opened below.
  std::ofstream(path, std::ios::binary) << text;
  for (const std::size_t size :
       {1UL, 3UL, 64UL, File_buffer::largest_read * 2}) {
    SCOPED_TRACE(size);
    File_buffer buffer(::open(path.c_str(), O_RDONLY), true, size);
    const std::string read(std::istreambuf_iterator<char>(&buffer), {});
    EXPECT_EQ(read, text);
  }
  std::filesystem::remove(path);
}

TEST(FileBuffer, ThrowsTheSystemsErrorWhereAReadFails) {
  // A directory opens, and fails at its first read.
  File_buffer buffer(::open(".", O_RDONLY), true);
  try {
    // Called on the buffer itself: an istream would catch the exception and only set badbit.
    buffer.sgetc();
    FAIL() << "a failed read was taken for the end of the file";
  } catch (const std::ios_base::failure& e) {
    EXPECT_EQ(e.code().value(), EISDIR);
  }
}

}  // namespace
