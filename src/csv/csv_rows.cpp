/*
 * Cuts decoded text into rows of cells with a state machine that can stop at any block's end and
 * go on in the next. read() works through the bytes between next_ and end_; ready() refills them,
 * from start_ first and then from the decoder. A block is valid only until the decoder gives the
 * next, so text is copied into the cell before ready() is called again. line_, offset_ and
 * after_cr_ carry over from one row to the next.
 */
#include "csv/csv_rows.h"

#include <utility>

namespace failing_students {

Csv_rows::Csv_rows(Csv_decoder& decoder, std::string start, char separator,
                   std::uintmax_t line, std::uintmax_t offset)
    : decoder_(&decoder),
      start_(std::move(start)),
      separator_(separator),
      line_(line),
      offset_(offset) {}

Csv_rows::Csv_rows(std::string_view text, char separator, bool whole)
    : decoder_(nullptr),
      start_(text),
      whole_(whole),
      separator_(separator),
      line_(1),
      offset_(0) {}

bool Csv_rows::ready() {
  // A loop, since start_ may be empty, as after a "sep=;" line alone; an empty block from the
  // decoder is the end.
  while (next_ == end_) {
    std::string_view block;
    if (!start_taken_) {
      start_taken_ = true;
      block = start_;
    } else if (decoder_ != nullptr) {
      block = decoder_->next_block();
      if (block.empty()) return false;
    } else {
      return false;
    }
    next_ = block.data();
    end_ = block.data() + block.size();
  }
  return true;
}

// Offsets count bytes of the decoder's UTF-8, not of the raw input.
void Csv_rows::advance(const char* to) {
  offset_ += static_cast<std::uintmax_t>(to - next_);
  next_ = to;
}

Cell& Csv_rows::new_cell(Table_row& row) {
  // Cells of an earlier, longer row are reused, so only the first row.size count.
  if (row.size == row.cells.size()) row.cells.emplace_back();
  Cell& cell = row.cells[row.size++];
  cell.text.clear();
  cell.offset = offset_;
  cell.quoted = false;
  return cell;
}

// Runs after each piece appended, so a quote that is never closed stops the reading soon after the
// bound instead of gathering the rest of the input.
void Csv_rows::check_bounds(const Table_row& row, const Cell& cell) const {
  // The start of an export, read alone, is bounded by who reads it.
  if (decoder_ == nullptr) return;
  if (cell.text.size() > longest_csv_cell)
    throw Csv_row_beyond_sheet{row.line, true};
  if (row.size > most_csv_cells) throw Csv_row_beyond_sheet{row.line, false};
}

bool Csv_rows::read(Table_row& row) {
  if (!ready()) return false;
  // The last row was given at its CR without waiting for the next block; its LF is dropped here,
  // before the new row's line and offset are taken.
  if (after_cr_) {
    after_cr_ = false;
    if (*next_ == '\n') {
      advance(next_ + 1);
      if (!ready()) return false;
    }
  }
  row.line = line_;
  row.offset = offset_;
  row.size = 0;
  row.bad_quotes.reset();
  row.unclosed = false;
  enum class State {
    cell_start,
    plain,
    quoted,
    after_quote,
    bad
  } state = State::cell_start;
  Cell* cell = &new_cell(row);
  for (;;) {
    if (!ready()) {
      // A failed read may have cut the row short: it is not used.
      if (decoder_ == nullptr ? !whole_
                              : !decoder_->read_error().empty() ||
                                    decoder_->invalid_utf16_byte())
        return false;
      if (state == State::quoted) {
        row.bad_quotes = row.size - 1;
        row.unclosed = true;
      }
      return true;
    }
    const char c = *next_;
    // line_ went up at the CR already, so the LF must not reach the quoted case, which would count
    // it again.
    if (after_cr_) {
      after_cr_ = false;
      // CR LF inside quotes: one line end, both bytes kept.
      if (c == '\n' && state == State::quoted) {
        cell->text += c;
        advance(next_ + 1);
        continue;
      }
    }
    switch (state) {
      case State::cell_start:
        if (c == '"') {
          cell->quoted = true;
          state = State::quoted;
          advance(next_ + 1);
          continue;
        }
        // An empty cell comes this way too: in "a,,b" the middle one appends nothing and ends at
        // once.
        state = State::plain;
        [[fallthrough]];
      case State::plain: {
        const char* p = next_;
        while (p != end_ && *p != separator_ && !ends_line(*p)) ++p;
        // By pointer and count: a range of iterators goes through replace.
        cell->text.append(next_, static_cast<std::size_t>(p - next_));
        check_bounds(row, *cell);
        advance(p);
        if (p == end_) continue;
        break;
      }
      case State::quoted: {
        const char* p = next_;
        while (p != end_ && *p != '"' && !ends_line(*p)) ++p;
        cell->text.append(next_, static_cast<std::size_t>(p - next_));
        check_bounds(row, *cell);
        advance(p);
        if (p == end_) continue;
        if (*p == '"') {
          state = State::after_quote;
        } else {
          cell->text += *p;
          ++line_;
          after_cr_ = *p == '\r';
        }
        advance(p + 1);
        continue;
      }
      case State::after_quote:
        // A doubled quote: the first left the quoted state, the second is kept and returns to it.
        if (c == '"') {
          cell->text += c;
          state = State::quoted;
          advance(next_ + 1);
          continue;
        }
        if (c == separator_ || ends_line(c)) break;
        // Text after a closing quote is not guessed at: the row is
        // skipped to its end.
        row.bad_quotes = row.size - 1;
        state = State::bad;
        continue;
      // Quotes mean nothing here, so a line end inside a later quoted cell ends the row too.
      case State::bad: {
        const char* p = next_;
        while (p != end_ && !ends_line(*p)) ++p;
        advance(p);
        if (p == end_) continue;
        break;
      }
    }
    // At a separator or a line end.
    const char end = *next_;
    advance(next_ + 1);
    if (end == separator_ && state != State::bad) {
      cell = &new_cell(row);
      // With a decoder, the separator that opens cell 16385 throws.
      check_bounds(row, *cell);
      state = State::cell_start;
      continue;
    }
    ++line_;
    after_cr_ = end == '\r';
    return true;
  }
}

}  // namespace failing_students
