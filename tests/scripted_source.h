#ifndef FAILING_STUDENTS_TESTS_SCRIPTED_SOURCE_H
#define FAILING_STUDENTS_TESTS_SCRIPTED_SOURCE_H

#include <ios>
#include <new>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Standard input as a pipe or a terminal hands it out: each piece is what
// one read gives, and an empty piece is an end of input that a later read
// may go past, as Ctrl-D at a terminal is. Counts how often it is read.
class Scripted_source : public std::streambuf {
 public:
  // What the read after the last piece gives: the end of the input, memory
  // running out, or a failed read as a file stream reports it (EIO).
  enum class After { end, bad_alloc, read_error };

  explicit Scripted_source(std::vector<std::string> pieces,
                           After after = After::end)
      : pieces_(std::move(pieces)), after_(after) {}

  // Reads made, the one that met the end of the script included.
  int reads() const { return reads_; }

 protected:
  int_type underflow() override {
    ++reads_;
    if (next_ == pieces_.size()) {
      // Running out of memory half-way through a word.
      if (after_ == After::bad_alloc) throw std::bad_alloc();
      if (after_ == After::read_error)
        throw std::ios_base::failure("read failed",
                                     std::make_error_code(std::errc::io_error));
      return traits_type::eof();
    }
    std::string& piece = pieces_[next_++];
    if (piece.empty()) return traits_type::eof();
    setg(piece.data(), piece.data(), piece.data() + piece.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> pieces_;
  After after_;
  std::size_t next_ = 0;
  int reads_ = 0;
};

// Every way of cutting input into two reads and into three.
inline std::vector<std::vector<std::string>> cuts_of(const std::string& input) {
  std::vector<std::vector<std::string>> cuts;
  const std::size_t n = input.size();
  for (std::size_t i = 1; i < n; ++i) {
    cuts.push_back({input.substr(0, i), input.substr(i)});
    for (std::size_t j = i + 1; j < n; ++j)
      cuts.push_back(
          {input.substr(0, i), input.substr(i, j - i), input.substr(j)});
  }
  return cuts;
}

#endif  // FAILING_STUDENTS_TESTS_SCRIPTED_SOURCE_H
