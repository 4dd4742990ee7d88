#ifndef FAILING_STUDENTS_FUZZ_FUZZ_INPUT_H
#define FAILING_STUDENTS_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A fuzz input as standard input and the reads that hand it out. The first
// byte tells how many of the bytes after it (0 to 7) are read sizes, each 1
// to 256, and whether the read after the input fails (its bit 3); the rest
// is the input, handed out in reads of those sizes in turn, or in one read
// where there are none.
struct Fuzz_input {
  std::string text;
  std::vector<std::string> reads;
  bool fails = false;
};

inline Fuzz_input split_fuzz_input(const std::uint8_t* data, std::size_t size) {
  Fuzz_input input;
  if (size == 0) return input;
  const std::size_t count = std::min<std::size_t>(data[0] % 8U, size - 1);
  input.fails = (data[0] & 8U) != 0;
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < count; ++i) sizes.push_back(data[1 + i] + 1U);
  input.text.assign(reinterpret_cast<const char*>(data) + 1 + count,
                    size - 1 - count);
  if (sizes.empty()) {
    if (!input.text.empty()) input.reads.push_back(input.text);
    return input;
  }
  for (std::size_t at = 0, i = 0; at < input.text.size(); ++i) {
    const std::size_t n = sizes[i % sizes.size()];
    input.reads.push_back(input.text.substr(at, n));
    at += n;
  }
  return input;
}

#endif  // FAILING_STUDENTS_FUZZ_FUZZ_INPUT_H
