#include "input/input_source.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "scripted_source.h"

using namespace failing_students;

namespace {

std::vector<std::string> blocks_of(Input_source& input) {
  std::vector<std::string> blocks;
  for (std::string_view b = input.next_block(); !b.empty();
       b = input.next_block())
    blocks.emplace_back(b);
  return blocks;
}

TEST(InputSource, ReadsOnceABlockAndNeverPastTheEnd) {
  // What one read gives is a block of its own, and after the end (Ctrl-D at
  // a terminal) the source is not asked again, so what is typed after it
  // stays unread.
  Scripted_source source({"Ann 1 2", "3\n", "", "Bob 3 4"});
  Input_source input(&source);
  EXPECT_EQ(input.next_block(), "Ann 1 2");
  EXPECT_EQ(source.reads(), 1);
  EXPECT_EQ(input.next_block(), "3\n");
  EXPECT_EQ(source.reads(), 2);
  for (int again = 0; again < 3; ++again) EXPECT_EQ(input.next_block(), "");
  EXPECT_EQ(source.reads(), 3);
  EXPECT_EQ(input.read_error(), "");
}

// A source that fails the way a file stream does when the read system call
// fails.
class Failing_source : public std::streambuf {
 protected:
  int_type underflow() override {
    throw std::ios_base::failure(
        "read failed", std::make_error_code(std::errc::is_a_directory));
  }
};

TEST(InputSource, ReportsAFailedReadInsteadOfAnEnd) {
  Failing_source source;
  Input_source input(&source);
  EXPECT_EQ(input.next_block(), "");
  EXPECT_EQ(input.read_error(),
            std::make_error_code(std::errc::is_a_directory).message());
}

// A source without a buffer of its own, as standard input is while it is
// kept in step with C stdio: it hands out one byte at a time and never
// says that more is ready.
class Unbuffered_source : public std::streambuf {
 public:
  explicit Unbuffered_source(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    return next_ < text_.size() ? traits_type::to_int_type(text_[next_])
                                : traits_type::eof();
  }
  int_type uflow() override {
    const int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++next_;
    return c;
  }
  std::streamsize showmanyc() override { return 0; }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

TEST(InputSource, ReadsASourceThatNeverSaysMoreIsReady) {
  const std::string text = "Ann 1 2 3\nBob 4 5 6\n";
  Unbuffered_source source(text);
  Input_source input(&source);
  std::string all;
  for (const auto& block : blocks_of(input)) all += block;
  EXPECT_EQ(all, text);
}

}  // namespace
