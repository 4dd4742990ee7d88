// The cells of an .xls sheet sent from one process to another: a frame a
// call of Sheet_cells, then one frame that says how the reading ended.
// Both ends are this program, on one machine: numbers go in its own byte
// order.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "workbook/workbook_xls.h"

namespace failing_students {

namespace {

// What a frame says, by its first byte.
enum Frame : char {
  // The frames up to row_end carry fields of their own or none. Each closing frame carries exactly
  // one text, empty where there is nothing to tell, so the receiver can read it before looking at
  // which one it is.
  sheets = 'S',
  row = 'R',
  number = 'N',
  text = 'T',
  row_end = 'E',
  // How the reading ended: the last frame.
  read = 'D',
  out_of_memory = 'M',
  protected_workbook = 'P',
  damaged = 'W',
  system_error = 'Y',
};

// Frames written through a buffer, in writes of 64 KiB; a failed write (the
// receiver gone) drops the rest.
class Frame_writer final : public Sheet_cells {
 public:
  explicit Frame_writer(int fd) : fd_(fd) {}

  std::optional<std::size_t> choose(const std::vector<std::string>& names,
                                    const Sheet_choice& choice) override {
    // All names are sent, so the receiver can make the choice itself and report it. The sender
    // applies chosen_sheet to the same names, so both ends must be given the same choice to agree
    // on the sheet.
    put(Frame::sheets);
    put_number(static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names) put_text(name);
    return chosen_sheet(names, choice);
  }
  // Nothing is sent: the receiver takes the name from the sheets frame.
  void begin_sheet(std::string) override {}
  void begin_row(std::uintmax_t line) override {
    put(Frame::row);
    put_number(static_cast<std::uint64_t>(line));
  }
  void number(std::size_t column, double x) override {
    put(Frame::number);
    put_number(static_cast<std::uint32_t>(column));
    put_number(x);
  }
  void text(std::size_t column, std::string_view text) override {
    put(Frame::text);
    put_number(static_cast<std::uint32_t>(column));
    put_text(text);
  }
  void end_row() override { put(Frame::row_end); }

  // The last frame, with what it carries, and everything written.
  void end(Frame how, std::string_view what = {}) {
    put(how);
    put_text(what);
    // Without this, whatever is still in the buffer, the closing frame included, would not be
    // sent.
    flush();
  }

 private:
  void put(Frame f) {
    buffer_ += static_cast<char>(f);
    // Only a frame's first byte triggers a write, so the buffer may pass 64 KiB by the fields of
    // the frame before.
    if (buffer_.size() >= (std::size_t{1} << 16)) flush();
  }
  template <typename T>
  void put_number(T n) {
    // The width sent is that of T, which is why callers cast to fixed-width types. A number frame
    // is 1 + 4 + 8 = 13 bytes: its letter, the column and the double.
    char bytes[sizeof n];
    std::memcpy(bytes, &n, sizeof n);
    buffer_.append(bytes, sizeof n);
  }
  void put_text(std::string_view t) {
    // The length goes first, so a text may hold any byte, and an empty one is just four bytes.
    put_number(static_cast<std::uint32_t>(t.size()));
    buffer_ += t;
  }
  void flush() {
    std::size_t written = 0;
    // A write may take only part of the buffer; the loop goes on from what was taken and repeats a
    // call that a signal interrupted.
    while (!broken_ && written < buffer_.size()) {
      const ssize_t n =
          ::write(fd_, buffer_.data() + written, buffer_.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) broken_ = true;
      if (n > 0) written += static_cast<std::size_t>(n);
    }
    // Cleared after a failure too, so the buffer does not keep growing while the sheet is read to
    // its end.
    buffer_.clear();
  }

  int fd_;
  std::string buffer_;
  bool broken_ = false;
};

// Frames read from a descriptor, through a buffer; a frame cut short is the
// end of them.
class Frame_reader {
 public:
  explicit Frame_reader(int fd) : fd_(fd), buffer_(std::size_t{1} << 16) {}

  // The next byte; false at the end of the frames.
  bool get(char& c) { return take(&c, 1); }
  template <typename T>
  bool get_number(T& n) {
    // T must have the width the writer used for this field, or all later fields are read out of
    // place.
    char bytes[sizeof n];
    if (!take(bytes, sizeof n)) return false;
    std::memcpy(&n, bytes, sizeof n);
    return true;
  }
  bool get_text(std::string& t) {
    std::uint32_t size = 0;
    if (!get_number(size)) return false;
    t.resize(size);
    return take(t.data(), size);
  }

 private:
  // A field may straddle two reads. With 3 bytes left of an 8-byte double, those 3 are copied, the
  // buffer is refilled and the other 5 follow. On false, part of the field may already have been
  // written to the target.
  bool take(char* to, std::size_t size) {
    while (size > 0) {
      if (at_ == end_ && !fill()) return false;
      const std::size_t n = std::min(size, end_ - at_);
      std::memcpy(to, buffer_.data() + at_, n);
      at_ += n;
      to += n;
      size -= n;
    }
    return true;
  }
  bool fill() {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      // A failed read throws, while the plain end of the data returns false and so becomes none in
      // receive_xls_sheet.
      if (n < 0) throw std::system_error(errno, std::generic_category());
      // take() refills only when every buffered byte is used, so overwriting from the start loses
      // nothing.
      at_ = 0;
      end_ = static_cast<std::size_t>(n);
      return n > 0;
    }
  }

  int fd_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

void send_xls_sheet(int workbook, const Sheet_choice& choice, int fd) {
  Frame_writer frames(fd);
  try {
    const bool read_one = read_xls_sheet(workbook, choice, frames);
    // A choice that names no sheet is a normal ending, sent as "0", not an error.
    frames.end(Frame::read, read_one ? "1" : "0");
  } catch (const std::bad_alloc&) {
    frames.end(Frame::out_of_memory);
  } catch (const Protected_workbook_error&) {
    frames.end(Frame::protected_workbook);
  } catch (const Workbook_error& e) {
    frames.end(Frame::damaged, e.what());
  } catch (const std::system_error& e) {
    // Only the code's number travels; the receiver rebuilds the error in the generic category, the
    // one open_xls throws in.
    frames.end(Frame::system_error, std::to_string(e.code().value()));
  }
}

std::optional<bool> receive_xls_sheet(int fd, const Sheet_choice& choice,
                                      Sheet_cells& cells) {
  Frame_reader frames(fd);
  std::string t;
  std::vector<std::string> names;
  for (char f = 0; frames.get(f);) {
    switch (f) {
      case Frame::sheets: {
        std::uint32_t count = 0;
        if (!frames.get_number(count)) return std::nullopt;
        names.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
          if (!frames.get_text(t)) return std::nullopt;
          names.push_back(t);
        }
        // Where the choice names no sheet, reading goes on to the closing frame, which carries the
        // false to return.
        if (const auto chosen = cells.choose(names, choice))
          cells.begin_sheet(names[*chosen]);
        break;
      }
      case Frame::row: {
        std::uint64_t line = 0;
        if (!frames.get_number(line)) return std::nullopt;
        cells.begin_row(line);
        break;
      }
      case Frame::number: {
        std::uint32_t column = 0;
        double x = 0;
        if (!frames.get_number(column) || !frames.get_number(x))
          return std::nullopt;
        // What cells throws, such as a cap passed, leaves this function at once with the remaining
        // frames unread.
        cells.number(column, x);
        break;
      }
      case Frame::text: {
        std::uint32_t column = 0;
        if (!frames.get_number(column) || !frames.get_text(t))
          return std::nullopt;
        cells.text(column, t);
        break;
      }
      case Frame::row_end:
        cells.end_row();
        break;
      default: {
        // An unknown byte also lands here: a text is read for it, then the result is none.
        if (!frames.get_text(t)) return std::nullopt;
        switch (f) {
          case Frame::read:
            return t == "1";
          case Frame::out_of_memory:
            throw std::bad_alloc();
          case Frame::protected_workbook:
            throw Protected_workbook_error();
          case Frame::damaged:
            throw Workbook_error(t);
          case Frame::system_error: {
            int error = 0;
            std::from_chars(t.data(), t.data() + t.size(), error);
            throw std::system_error(error, std::generic_category());
          }
          default:
            return std::nullopt;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace failing_students
