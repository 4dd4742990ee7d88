#include "words/word_reader.h"

#include <algorithm>
#include <string_view>

#include "words/word.h"

namespace failing_students {

Word_reader::Word_reader(std::streambuf* source) : source_(source) {}

bool Word_reader::refill() {
  const std::string_view block = source_.next_block();
  next_ = block.data();
  end_ = block.data() + block.size();
  return !block.empty();
}

bool Word_reader::skip_separators() {
  for (;;) {
    if (next_ == end_ && !refill()) return false;
    const char* p = next_;
    for (; p != end_ && is_separator(*p); ++p) {
      if (*p == '\t' && line_ == 1) tab_on_line_one_ = true;
      // A line ends at LF, CR LF or a lone CR, as old Macs wrote them; the
      // LF of a CR LF ends the line that the CR did.
      const bool lf_after_cr = *p == '\n' && after_cr_;
      after_cr_ = *p == '\r';
      if (*p == '\n' || *p == '\r') {
        if (!lf_after_cr) ++line_;
        line_start_ = offset_ + static_cast<std::uintmax_t>(p - next_) + 1;
        line_has_word_ = false;
      }
    }
    offset_ += static_cast<std::uintmax_t>(p - next_);
    next_ = p;
    if (p != end_) return true;
  }
}

bool Word_reader::read_word() {
  for (;;) {
    if (!skip_separators()) return false;
    after_cr_ = false;
    word_.offset = offset_;
    word_.line = line_;
    text_.clear();
    word_.beyond_bound = false;
    // A word may go on across blocks; it ends at a separator or at the end
    // of the input. One past the bound is enough to tell it is beyond.
    for (;;) {
      const char* end = std::find_if(next_, end_, is_separator);
      const std::size_t taken = std::min(static_cast<std::size_t>(end - next_),
                                         longest_word + 1 - text_.size());
      // By pointer and count: a pair of iterators goes through
      // _M_replace, which a build may not inline.
      text_.append(next_, taken);
      offset_ += taken;
      next_ += taken;
      if (text_.size() > longest_word) {
        word_.beyond_bound = true;
        break;
      }
      if (next_ != end_ || !refill()) break;
    }
    std::string_view text = text_;
    // Editors and spreadsheets write the mark at the start of a file, and
    // files joined with cat carry it to the start of a line; it is no part
    // of a name.
    if (word_.offset == line_start_ && text.starts_with(byte_order_mark)) {
      text.remove_prefix(byte_order_mark.size());
      word_.offset += byte_order_mark.size();
      if (text.empty()) continue;
    }
    word_.text = text;
    word_.cut_short = !source_.read_error().empty();
    word_.first_on_line = !line_has_word_;
    word_.rest_of_split = false;
    line_has_word_ = true;
    last_word_line_ = word_.line;
    return true;
  }
}

const Word* Word_reader::peek() {
  if (!has_word_) has_word_ = read_word();
  return has_word_ ? &word_ : nullptr;
}

void Word_reader::consume(std::size_t n) {
  if (n >= word_.text.size()) {
    has_word_ = false;
    return;
  }
  word_.text.remove_prefix(n);
  word_.offset += n;
  word_.first_on_line = false;
  word_.rest_of_split = true;
}

}  // namespace failing_students
