/*
 * Reads a spreadsheet export step by step, byte by byte and row by row, and gathers the students,
 * the count of records and every diagnostic expected for it, for comparison with another reader's
 * result. The bytes are first brought to UTF-8, then a separator is taken from the text or chosen,
 * the text is cut into rows, and a first row that looks like a header settles which column plays
 * which role. Each later row goes through one chain of tests that ends in a student, a diagnostic
 * or a row held back. The steps share the local variables of one long function through lambdas
 * that capture them by reference, so their order matters: no row is processed before a layout is
 * set. What depends on the whole table, such as missing grades, a computed column or grades that
 * are fractions, is said only after the last row.
 */
#include "reference_csv.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "expected_texts.h"
#include "reference_report.h"
#include "table/column_words.h"
#include "table/columns.h"
#include "table/maxima.h"
#include "table/not_students.h"
#include "text/letter_folding.h"
#include "text/safe_display.h"

using namespace failing_students;

namespace {

// Takes a code point that is already whole: the callers pass joined surrogate pairs or single
// bytes, and nothing is checked here. Each further byte carries six bits, so 0xE9 gives 0xC3 (0xC0
// with 3) and then 0xA9 (0x80 with 0x29).
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 after its byte-order mark, in the order the mark gives, as far as
// it decodes; bad is then the first byte that does not, counted from 1.
std::string decode_utf16(const std::string& in, std::uintmax_t& bad) {
  // The caller has matched both bytes of the mark, so in[0] exists, and FF first means that the
  // low byte of each unit comes first.
  const bool little = in[0] == '\xFF';
  std::vector<std::uint32_t> units;
  // Starts behind the mark and takes whole pairs only; an odd last byte is left for the check at
  // the end.
  for (std::size_t i = 2; i + 1 < in.size(); i += 2) {
    const std::uint32_t a = static_cast<unsigned char>(in[i]);
    const std::uint32_t b = static_cast<unsigned char>(in[i + 1]);
    units.push_back(little ? (b << 8U | a) : (a << 8U | b));
  }
  std::string out;
  bad = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t u = units[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool low = u >= 0xDC00 && u <= 0xDFFF;
    // A low half with no high half before it, or a high half that no low half follows. The test
    // for the last unit comes first, as units[i + 1] is not there to be read then.
    if (low || (high && (i + 1 == units.size() || units[i + 1] < 0xDC00 ||
                         units[i + 1] > 0xDFFF))) {
      // The unit at i = 0 lies behind the two bytes of the mark, so it begins at byte 3 when
      // counting from 1: 2 + 0 + 1. What was decoded before it is still returned, and its rows are
      // still read.
      bad = 2 + 2 * i + 1;
      return out;
    }
    if (high) {
      // Each half gives ten bits above 0x10000: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200,
      // which is 0x1F600.
      append_utf8(out,
                  0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      // Steps over the low half just used; otherwise the next turn would take it for a lone one
      // and report a bad byte.
      ++i;
    } else {
      append_utf8(out, u);
    }
  }
  // Half a unit at the end.
  if (in.size() % 2 != 0) bad = in.size();
  return out;
}

// The length of the UTF-8 character that byte b begins; 0 for none.
std::size_t utf8_length(unsigned char b) {
  if (b < 0x80) return 1;
  // C0 and C1 could only begin an overlong form of an ASCII character, and 80 to BF are
  // continuation bytes, so both fall through to 0.
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// Whether text from at is UTF-8 by lead and continuation bytes alone.
bool utf8_from(const std::string& text, std::size_t at) {
  for (std::size_t i = at; i < text.size();) {
    const std::size_t n = utf8_length(static_cast<unsigned char>(text[i]));
    // A length of 0 has to end the loop here, as i would not move on with it. The second test
    // keeps the loop below from reading past the end of a character that is cut short.
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return false;
    i += n;
  }
  return true;
}

// What an export whose first byte beyond ASCII begins no UTF-8 character
// is read as: Mac Roman where its first line end is a lone CR, else
// Windows-1252; each byte converted alone, one that Windows-1252 leaves
// undefined as the control character of its number.
std::string from_legacy(const std::string& text, bool mac) {
  // Mac Roman and Windows-1252 give one character for one byte, so the conversion keeps no state
  // between the calls below.
  iconv_t cd = iconv_open("UTF-8", mac ? "MACINTOSH" : "CP1252");
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
      continue;
    }
    // iconv moves the pointers and lowers the counts it is given, so all four are set up anew for
    // each byte.
    char in[1] = {c};
    char buffer[8];
    char* from = in;
    std::size_t from_left = 1;
    char* to = buffer;
    std::size_t to_left = sizeof buffer;
    if (iconv(cd, &from, &from_left, &to, &to_left) ==
        static_cast<std::size_t>(-1)) {
      // A byte with no character keeps its number as a code point: 0x81 in Windows-1252 becomes
      // U+0081, written C2 81.
      append_utf8(out, b);
    } else {
      // to_left is what remains of the 8 bytes, so the difference is what was written. The euro
      // sign, 0x80 in Windows-1252, takes three bytes and leaves 5.
      out.append(buffer, sizeof buffer - to_left);
    }
  }
  iconv_close(cd);
  return out;
}

// One row as cut from the text, its cells neither trimmed nor interpreted. cells and quoted grow
// together, one entry a cell, and line is where the row begins, which for a quoted cell with line
// ends in it is not where the row ends.
struct Ref_row {
  std::uintmax_t line = 0;
  std::vector<std::string> cells;
  std::vector<bool> quoted;
  // The index of the cell whose quotes are wrong. It is the last of cells, as nothing after the
  // fault is kept; unclosed tells which of the two faults it was.
  std::optional<std::size_t> bad;
  bool unclosed = false;
};

// Cuts text into rows by a state machine over each byte; a row that the
// end of cut input leaves open is dropped.
std::vector<Ref_row> rows_of(std::string_view text, char sep,
                             std::uintmax_t line, bool cut) {
  // quote_in_quoted stands for a quote seen inside a quoted cell, whose meaning only the next byte
  // tells: another quote, the end of the cell, or a fault.
  enum class State { cell_start, plain, quoted, quote_in_quoted, bad };
  std::vector<Ref_row> rows;
  Ref_row row;
  row.line = line;
  std::string cell;
  State state = State::cell_start;
  // True once a byte of the current row was seen. Text that ends in a line end leaves it false, so
  // no empty row is added after the last one.
  bool row_open = false;
  bool cell_quoted = false;
  const auto end_cell = [&] {
    row.cells.push_back(cell);
    row.quoted.push_back(cell_quoted);
    cell.clear();
    cell_quoted = false;
  };
  const auto end_row = [&] {
    // In the bad state the faulty cell was pushed when the fault was found; ending a cell again
    // would add an empty one.
    if (state != State::bad) end_cell();
    rows.push_back(row);
    row = Ref_row();
    // The callers count the line end before they call this, so line is already the number of the
    // next row's first line.
    row.line = line;
    cell.clear();
    state = State::cell_start;
    row_open = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    row_open = true;
    const bool line_end = c == '\n' || c == '\r';
    const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    switch (state) {
      // After a fault the rest of the line is skipped whatever it holds, quotes included, and
      // reading starts afresh behind the next line end.
      case State::bad:
        if (line_end) {
          if (crlf) ++i;
          ++line;
          end_row();
        }
        break;
      case State::cell_start:
        // A quote opens a quoted cell only as the cell's very first byte. Anywhere later in a
        // plain cell it is text, so a"b stays as it is.
        if (c == '"') {
          state = State::quoted;
          cell_quoted = true;
          break;
        }
        // The byte is still to be handled, as the first of a plain cell. A separator here thus
        // ends an empty cell at once: a,,b gives three cells, and a, at the end of a row gives
        // two.
        state = State::plain;
        [[fallthrough]];
      case State::plain:
        if (c == sep) {
          end_cell();
          state = State::cell_start;
        } else if (line_end) {
          if (crlf) ++i;
          ++line;
          end_row();
        } else {
          cell += c;
        }
        break;
      case State::quoted:
        if (c == '"') {
          state = State::quote_in_quoted;
        } else {
          cell += c;
          if (line_end) {
            // A line end inside quotes belongs to the cell. CR LF is kept as both bytes but counts
            // as one line, so ++i takes the LF along before it could be counted again.
            if (crlf) cell += text[++i];
            ++line;
          }
        }
        break;
      case State::quote_in_quoted:
        if (c == '"') {
          // Two quotes inside a quoted cell stand for one: "a""b" gives a"b.
          cell += '"';
          state = State::quoted;
        } else if (c == sep) {
          end_cell();
          state = State::cell_start;
        } else if (line_end) {
          if (crlf) ++i;
          ++line;
          end_row();
        } else {
          // The cell as far as its closing quote names the row.
          row.bad = row.cells.size();
          // For "ab"c,d the cell is kept as ab and the rest of the line is dropped. bad was set
          // before this push, so it is the index of this cell.
          end_cell();
          state = State::bad;
        }
        break;
    }
  }
  if (row_open && !cut) {
    // The text ended inside quotes. The cell is pushed here and the state set to bad, so that
    // end_row does not push it twice. A row that ends right behind a closing quote is in
    // quote_in_quoted and is a good one.
    if (state == State::quoted) {
      row.bad = row.cells.size();
      row.unclosed = true;
      end_cell();
      state = State::bad;
    }
    end_row();
  }
  return rows;
}

// Blanks, tabs and no-break spaces taken off both ends, one at a time.
std::string trim(std::string s) {
  // The two no-break spaces take two and three bytes in UTF-8, so whole strings are compared, not
  // single characters. Line ends are not in the list: a cell that holds just a line end is not
  // blank.
  static const std::string spaces[] = {" ", "\t", "\u00A0", "\u202F"};
  // Goes round until nothing comes off, since taking one kind of space away may uncover another.
  for (bool again = true; again;) {
    again = false;
    for (const auto& space : spaces) {
      if (s.starts_with(space)) {
        s.erase(0, space.size());
        again = true;
      }
      if (s.ends_with(space)) {
        s.erase(s.size() - space.size());
        again = true;
      }
    }
  }
  return s;
}

// Changes ASCII letters only; the bytes of other characters pass through, so UTF-8 stays whole.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A grade cell trimmed, or empty where it says there is no grade.
std::string grade_cell(const std::string& cell) {
  // The placeholders are compared in lower case, but the text returned keeps its own case and its
  // percent sign, which the callers look at and quote in messages.
  const std::string text = trim(cell);
  for (const char* none : {"-", "\u2013", "\u2014", "ex", "excused", "n/a"})
    if (lower(text) == none) return "";
  return text;
}

// Takes a cell that grade_cell has trimmed. The percent sign goes first, together with blanks
// before it, so "85 %" reads as 85; whether there was one is for the caller to check. Then a
// decimal comma becomes a point, so 8,5 in an export with semicolons reads as 8.5.
std::optional<double> number_of(std::string cell, char sep, bool quoted) {
  if (cell.ends_with('%')) cell = trim(cell.substr(0, cell.size() - 1));
  if (sep != ',' || quoted)
    for (char& c : cell)
      if (c == ',') c = '.';
  std::size_t p = 0;
  double x = 0;
  // The number must reach the end of the cell; one with text after it, such as "85 points", is no
  // number.
  if (!reference_number(cell, p, x) || p != cell.size()) return std::nullopt;
  return x;
}

// The table of words is the program's (what a column's words mean is
// data, not a rule): whether a cell names a column of names, and whether it
// holds any word of the table.
bool names_column_of_names(const std::string& cell) {
  const Column_words w = read_column_words(cell);
  return w.full_name || w.first_name || w.last_name;
}

bool names_something(const std::string& cell) {
  return read_column_words(cell).any;
}

// Which columns hold what, or the error that says why that is not known.
struct Ref_layout {
  // One column, or two in the order of the table; the parts of the name are joined in this order.
  std::vector<std::size_t> name;
  // Set where the last name stands to the left of the first, so that the parts are joined as "Doe,
  // Jane" and not as "Jane Doe".
  bool comma = false;
  // The places used where no header says otherwise: the name at 0, the midterm at 1, the final at
  // 2, and homework after them.
  std::size_t midterm = 1;
  std::size_t final = 2;
  std::vector<std::size_t> homework;
  bool open = true;  // every column of no other role is homework
  std::vector<std::size_t> unused;
  // Where this is not empty, the other fields are as far as the search had come and are not to be
  // used.
  std::string error;
  // Taken by place under a header: name, midterm, final, homework.
  bool placed[4] = {false, false, false, false};
  // The midterm and the final are the first and second of two exams of no
  // kind.
  bool by_order = false;
  // A homework column by its words whose words, numbers aside, differ from
  // those the others share: maybe their sum or mean.
  std::optional<std::size_t> odd;
  // The first column whose words are a status's, exactly.
  std::optional<std::size_t> status;
  // Where odd is a homework column weighted in its label, the weight.
  std::optional<double> weight;
};

// Settles the roles in a fixed order: names, then midterm and final, then homework, and last the
// columns left over. Each step relies on the ones before it, as a column with one role is barred
// from the next. An empty header stands for a table without one and gives the default places, with
// open left true.
Ref_layout layout_of(const std::vector<std::string>& header) {
  Ref_layout l;
  const std::size_t n = header.size();
  std::vector<Column_words> words(n);
  std::vector<bool> mid(n), fin(n), hw(n), comp(n), exam(n);
  std::vector<std::string> stripped(n);
  for (std::size_t i = 0; i < n; ++i) {
    words[i] = read_column_words(header[i]);
    // Only the first status column loses its words. They are cleared before the arrays below are
    // filled, so none of its words can claim a grade or a name.
    if (!l.status && words[i].status) {
      l.status = i;
      // A column of no role: none of its words counts.
      words[i] = Column_words{};
      words[i].status = true;
    }
    mid[i] = words[i].midterm;
    fin[i] = words[i].final;
    hw[i] = words[i].homework;
    comp[i] = words[i].computed;
    exam[i] = words[i].exam;
    // The slash after each word keeps word borders in the joined text, so the words "a" and "bc"
    // do not look the same as "ab" and "c".
    for (const std::string& w : words[i].without_numbers)
      stripped[i] += w + "/";
  }
  // Weighted beside the same words unweighted: computed.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && holds_weight(header[i]) && !holds_weight(header[j]) &&
          words_of(header[i]) == words_of(header[j]))
        comp[i] = true;
  const auto fail = [&](const char* what, const char* option,
                        std::vector<std::size_t> cands) {
    // The lists are joined from several sources, so a column may be there twice and out of order.
    // Candidates 4, 1 and 1 come out as "column 2 or column 5", counted from 1.
    std::sort(cands.begin(), cands.end());
    cands.erase(std::unique(cands.begin(), cands.end()), cands.end());
    std::string list;
    for (std::size_t k = 0; k < cands.size(); ++k) {
      if (k > 0) list += k + 1 == cands.size() ? " or " : ", ";
      list += "column " + std::to_string(cands[k] + 1);
      if (!header[cands[k]].empty())
        list += " '" + safe_display(header[cands[k]]) + "'";
    }
    // Marks the layout as failed and hands back a copy of it, so that each caller can return the
    // result at once. With no candidates the list is an empty text.
    l.error = expected::unsettled_column(what, option, list);
    return l;
  };
  std::vector<std::size_t> full, first, last;
  for (std::size_t i = 0; i < n; ++i) {
    if (words[i].first_name) first.push_back(i);
    if (words[i].last_name) last.push_back(i);
  }
  // A name's word beside a first (last) name column is the last (first).
  const bool any_first = !first.empty();
  // Both flags are taken before the loop below adds to first and last, so what a name's word means
  // does not depend on the order of the columns.
  const bool any_last = !last.empty();
  for (std::size_t i = 0; i < n; ++i) {
    if (!words[i].full_name) continue;
    if (any_first && words[i].last_name_beside_first)
      last.push_back(i);
    else if (any_last && words[i].first_name_beside_last)
      first.push_back(i);
    else
      full.push_back(i);
  }
  // The loop above appended at the ends, so the lists may be out of order; the code below reads
  // their first elements.
  std::sort(first.begin(), first.end());
  std::sort(last.begin(), last.end());
  if (full.size() > 1) return fail("the names", "--name", full);
  // One column with the full name wins over columns of first and last names, which then get no
  // role and are listed as unused.
  if (full.size() == 1) {
    l.name = full;
  } else if (first.size() > 1 || last.size() > 1) {
    first.insert(first.end(), last.begin(), last.end());
    return fail("the names", "--name", first);
  } else if (!first.empty() && !last.empty()) {
    // min and max put the two columns in table order, whichever kind comes first; comma remembers
    // that it was the last name.
    l.name = {std::min(first[0], last[0]), std::max(first[0], last[0])};
    l.comma = last[0] < first[0];
  } else if (!first.empty() || !last.empty()) {
    l.name = first.empty() ? last : first;
  } else if (n == 0 ||
             (l.status != 0 && !(mid[0] || fin[0] || hw[0] || comp[0]))) {
    // No word names a name column, so column 0 is taken by its place, but only if it is not the
    // status column and its words claim no grade. An empty status differs from 0 as well. n == 0
    // is tested first, as mid[0] and the others do not exist then.
    l.name = {0};
    l.placed[0] = n > 0;
  } else {
    return fail("the names", "--name", {});
  }
  const auto in = [](const std::vector<std::size_t>& v, std::size_t i) {
    return std::find(v.begin(), v.end(), i) != v.end();
  };
  std::vector<std::size_t> mids, comp_mids, fins, comp_fins;
  for (std::size_t i = 0; i < n; ++i) {
    // Computed columns are kept apart. They are never chosen, but one that says midterm or final
    // keeps plain exams from filling that role, and it is listed as a candidate in the errors.
    if (mid[i] && comp[i]) comp_mids.push_back(i);
    if (mid[i] && !comp[i] && !in(l.name, i)) mids.push_back(i);
    if (fin[i] && comp[i]) comp_fins.push_back(i);
    if (fin[i] && !comp[i] && !in(l.name, i)) fins.push_back(i);
  }
  // Where several hold the word, the one with an exam's word.
  for (auto* found : {&mids, &fins}) {
    std::vector<std::size_t> with_exam;
    for (const std::size_t i : *found)
      if (exam[i]) with_exam.push_back(i);
    // Narrows the list only where exactly one of several columns has an exam's word; with none or
    // two of them the choice stays open and ends in an error below.
    if (found->size() > 1 && with_exam.size() == 1) *found = with_exam;
  }
  // An exam of no kind: the final where none is, else the midterm.
  std::vector<std::size_t> plain_exams;
  for (std::size_t i = 0; i < n; ++i)
    if (exam[i] && !mid[i] && !fin[i] && !hw[i] && !comp[i] && !in(l.name, i))
      plain_exams.push_back(i);
  // Two, where no column says midterm or final: in their order; more: none
  // can be told.
  if (plain_exams.size() == 2 && mids.empty() && fins.empty() &&
      comp_mids.empty() && comp_fins.empty()) {
    // From here on the two exams count as found by words, so the checks of places below do not
    // apply to them; by_order makes the note say how they were told apart.
    mids = {plain_exams[0]};
    fins = {plain_exams[1]};
    l.by_order = true;
  }
  if (plain_exams.size() > 2 && mids.empty() && fins.empty() &&
      comp_mids.empty() && comp_fins.empty())
    return fail("the final grades", "--final", plain_exams);
  // The final is filled first. A single exam beside neither role becomes the final, and the
  // midterm then has to come from its place; beside one final it becomes the midterm.
  if (plain_exams.size() == 1 && fins.empty() && comp_fins.empty())
    fins = plain_exams;
  else if (plain_exams.size() == 1 && mids.empty() && comp_mids.empty() &&
           fins.size() == 1)
    mids = plain_exams;
  if (mids.size() > 1) {
    mids.insert(mids.end(), comp_mids.begin(), comp_mids.end());
    return fail("the midterm grades", "--midterm", mids);
  }
  // The second test catches one column that says both midterm and final and so stands in both
  // lists.
  if (fins.size() > 1 || (fins.size() == 1 && in(mids, fins[0]))) {
    fins.insert(fins.end(), comp_fins.begin(), comp_fins.end());
    return fail("the final grades", "--final", fins);
  }
  // Whether column i may be given a role by its place alone. Under a header it has to exist, and
  // none of its words may point to a role. Without one every column is free but the name's and
  // those already taken.
  const auto free = [&](std::size_t i) {
    if (in(l.name, i) || in(mids, i) || in(fins, i) || l.status == i)
      return false;
    if (n == 0) return true;
    return i < n && !comp[i] && !hw[i] && !mid[i] && !fin[i] &&
           !words[i].full_name && !words[i].first_name && !words[i].last_name;
  };
  if (!mids.empty()) l.midterm = mids[0];
  if (!fins.empty()) l.final = fins[0];
  // A place is used only where the other exam stands at its own usual place. With the midterm at 1
  // and column 2 free, the final is 2; with the midterm at 4, nothing tells where the final is,
  // and that is an error.
  if (!mids.empty() && fins.empty() && (l.midterm != 1 || !free(2)))
    return fail("the final grades", "--final", comp_fins);
  if (mids.empty() && !fins.empty() && (l.final != 2 || !free(1)))
    return fail("the midterm grades", "--midterm", comp_mids);
  if (mids.empty() && fins.empty()) {
    if (!free(1)) return fail("the midterm grades", "--midterm", comp_mids);
    if (!free(2)) return fail("the final grades", "--final", comp_fins);
  }
  // Set only after the checks above have passed, for the note that says which columns were taken
  // by place.
  l.placed[1] = n > 0 && mids.empty();
  l.placed[2] = n > 0 && fins.empty();
  const auto taken = [&](std::size_t i) {
    return in(l.name, i) || i == l.midterm || i == l.final || l.status == i;
  };
  // The one homework column whose words, numbers aside, are not those the
  // others, two at least, share.
  const auto find_odd = [&] {
    // With two columns that differ there is no telling which is the odd one; it takes at least two
    // others that agree.
    if (l.homework.size() < 3) return;
    for (const std::size_t odd : l.homework) {
      // Tries each column as the odd one. The others must all have the same words, taken from the
      // first of them, and the candidate must differ: for columns whose words come down to hw, hw
      // and total, only the third fits.
      std::optional<std::string> shared;
      bool alike = true;
      for (const std::size_t i : l.homework) {
        if (i == odd) continue;
        if (!shared) shared = stripped[i];
        if (stripped[i] != *shared) alike = false;
      }
      if (alike && shared && stripped[odd] != *shared) {
        l.odd = odd;
        return;
      }
    }
  };
  if (n > 0) {
    // Under a header, homework is only what is listed below; no column becomes homework for lack
    // of another role.
    l.open = false;
    // Homework columns that are computed take no part as homework. They end up among the unused
    // and are named as candidates where no homework can be settled.
    std::vector<std::size_t> comp_hw;
    for (std::size_t i = 0; i < n; ++i) {
      if (taken(i) || !hw[i]) continue;
      if (comp[i])
        comp_hw.push_back(i);
      else if (!mid[i] && !fin[i])
        l.homework.push_back(i);
    }
    // A homework column weighted in its label, beside others, first.
    if (l.homework.size() >= 2)
      for (const std::size_t i : l.homework)
        if (const auto w = weight_in_label(header[i]); w && !l.odd) {
          // Only the first weighted label is taken, as l.odd is set after it. It is a suspicion at
          // this point; the rows decide whether the column is computed.
          l.odd = i;
          l.weight = w;
        }
    // The test by words comes second, so a column found by its weight is judged by its weight and
    // not as a sum or mean.
    if (!l.odd) find_odd();
    if (l.homework.empty()) {
      l.placed[3] = true;
      // No words name homework, so it is taken from column 3 on, and only where midterm and final
      // stand at 1 and 2, the order that those places assume.
      if (l.midterm != 1 || l.final != 2)
        return fail("the homework grades", "--homework", comp_hw);
      for (std::size_t i = 3; i < n; ++i)
        if (!taken(i) && !comp[i]) l.homework.push_back(i);
      // False for an empty list too, so a header with no column left for homework ends in the
      // error below.
      bool alike = !l.homework.empty();
      for (const std::size_t i : l.homework)
        if (stripped[i] != stripped[l.homework[0]]) alike = false;
      // One column that differs from the rest is let through as the odd one; any other mixture of
      // words is an error.
      if (!alike) find_odd();
      if (!alike && !l.odd) {
        comp_hw.insert(comp_hw.end(), l.homework.begin(), l.homework.end());
        return fail("the homework grades", "--homework", comp_hw);
      }
    }
  }
  // Everything with no role, computed columns and plain text columns alike. Without a header n is
  // 0 and nothing is listed.
  for (std::size_t i = 0; i < n; ++i)
    if (!taken(i) && !in(l.homework, i)) l.unused.push_back(i);
  return l;
}

// x as its shortest decimal with the point moved two places right, found by
// trying every precision in turn.
double times_a_hundred(double x) {
  std::array<char, 64> text{};
  // 17 significant digits are enough to write any double so that it reads back the same; the loop
  // stops at the fewest that do.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text.data(), text.size(), "%.*e", digits - 1, x);
    if (std::strtod(text.data(), nullptr) == x) break;
  }
  std::string written = text.data();
  const std::size_t e = written.find('e');
  const long exponent = std::stol(written.substr(e + 1));
  // Moving the point in the text avoids the rounding of a multiplication. 0.07 is found as 7e-02,
  // rewritten as 7e0 and read as 7, where 0.07 * 100 gives 7.000000000000001.
  written = written.substr(0, e) + "e" + std::to_string(exponent + 2);
  return std::strtod(written.c_str(), nullptr);
}

}  // namespace

// fails tells that the read after the input failed, which changes both the last row and the
// closing message. The function returns early only where no separator can be used; otherwise it
// goes on to the end even when the roles of the columns are unknown, as notes and errors of the
// whole input are still due.
Reference_csv reference_read_csv(const std::string& input, bool fails) {
  Reference_csv result;
  // A number as the program writes it: its shortest decimal.
  const auto decimal_text = [](double x) {
    // to_chars without a precision writes the shortest text that reads back as x, at most 24
    // characters for a double, so it fits.
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), x).ptr;
    return std::string(text.data(), end);
  };
  // Where what is said goes in, where it goes in before the end: what a
  // held row turned out to be.
  std::optional<std::size_t> insert_at;
  const auto say = [&](Reference_kind kind, std::uintmax_t line,
                       const std::string& text) {
    Reference_said said{
        kind, line,
        line == 0 ? expected::diagnostic(text) : expected::at_line(line, text)};
    // Goes in at the place set by the caller and moves that place on by one, so that several
    // messages said in a row keep their order. Without a place the message goes to the end.
    if (insert_at)
      result.said.insert(
          result.said.begin() + static_cast<std::ptrdiff_t>((*insert_at)++),
          std::move(said));
    else
      result.said.push_back(std::move(said));
  };
  std::string text = input;
  std::uintmax_t bad_byte = 0;
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
    text = decode_utf16(text, bad_byte);
  // Set where the bytes beyond ASCII are not all UTF-8: 1 read as
  // Windows-1252, 2 as Mac Roman, 3 kept as they are.
  int legacy = 0;
  // Looks at input and not at text, as text no longer begins with the mark once it is decoded.
  // What came from UTF-16 is already UTF-8 and must not be converted again.
  if (bad_byte == 0 && !input.starts_with("\xFF\xFE") &&
      !input.starts_with("\xFE\xFF")) {
    const auto beyond_ascii = std::find_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto first = static_cast<std::size_t>(beyond_ascii - text.begin());
    if (first != text.size()) {
      // The first character beyond ASCII decides for the whole text. If it is good UTF-8, the text
      // stays as it is and later bad bytes only set legacy to 3; if not, every byte beyond ASCII
      // is converted.
      const std::size_t n =
          utf8_length(static_cast<unsigned char>(text[first]));
      // The length is checked before the continuation bytes are, so the loop never reads behind
      // the end of the text.
      bool valid = n != 0 && first + n <= text.size();
      for (std::size_t k = 1; valid && k < n; ++k)
        valid = (static_cast<unsigned char>(text[first + k]) & 0xC0) == 0x80;
      if (valid) {
        if (!utf8_from(text, first)) legacy = 3;
      } else {
        const std::size_t end = text.find_first_of("\r\n");
        // Only the first line end counts, and a CR that is the last byte counts as a lone one. A
        // text with no line end at all is read as Windows-1252.
        const bool lone_cr = end != std::string::npos && text[end] == '\r' &&
                             (end + 1 == text.size() || text[end + 1] != '\n');
        legacy = lone_cr ? 2 : 1;
        text = from_legacy(text, lone_cr);
      }
    }
  }
  text = without_line_marks(text, "\r\n");
  // The input ends early where it does not decode, as where a read fails.
  const bool cut = fails || bad_byte != 0;
  // A view into text, which must not change from here on. The rows copy their cells, so they do
  // not depend on it.
  std::string_view rest = text;
  char sep = ',';
  bool named = false;
  std::uintmax_t first_line = 1;
  if (rest.size() >= 5 && rest.starts_with("sep=") && rest[4] != '\n' &&
      rest[4] != '\r') {
    // The line must end right behind the separator. "sep=;" is such a line, while "sep=;x" is a
    // row like any other.
    named = rest.size() == 5 || rest[5] == '\n' || rest[5] == '\r';
    if (named) {
      sep = rest[4];
      // The line is taken off the text but still counts, so that the lines in the messages are
      // those of the input.
      first_line = 2;
      // Five bytes at the end of the text, seven with CR LF behind them, six with a single CR or
      // LF.
      rest.remove_prefix(rest.size() == 5 ? 5
                         : rest[5] == '\r' && rest.size() > 6 && rest[6] == '\n'
                             ? 7
                             : 6);
    }
  }
  const auto say_end = [&] {
    // Bytes that do not decode come before a failed read, and just one of the two is said.
    if (bad_byte != 0)
      say(Reference_kind::error, 0, expected::invalid_utf16(bad_byte));
    else if (fails)
      say(Reference_kind::error, 0,
          "cannot read standard input: " +
              std::make_error_code(std::errc::io_error).message());
  };
  // Four separators may be named, but only three are tried below: a bar is used where the export
  // names it and is never guessed.
  if (named && std::string_view("\t;,|").find(sep) == std::string_view::npos) {
    say(Reference_kind::error, 1,
        expected::unknown_separator(safe_display(std::string(1, sep))));
    return result;
  }
  if (!named) {
    // The one that cuts the first 20 lines that are not blank into as many
    // cells, more than one, on the most lines, and on half of them.
    std::size_t best = 0;
    bool any_line = false;
    // Where each finds 20 whole lines, the rest of the input is not read.
    bool read_to_the_end = false;
    // A later candidate has to beat the best so far, so on a tie the tab goes before the semicolon
    // and the semicolon before the comma.
    for (const char candidate : {'\t', ';', ','}) {
      std::size_t whole_lines = 0;
      // Cutting with cut set leaves out a last line without an end. A candidate that finds fewer
      // than 20 whole lines can be judged only by reading on to the end of the input.
      for (const auto& row : rows_of(rest, candidate, 1, true)) {
        bool blank = !row.bad;
        for (const auto& cell : row.cells)
          if (!trim(cell).empty()) blank = false;
        if (!blank) ++whole_lines;
      }
      if (whole_lines < 20) read_to_the_end = true;
      std::vector<std::size_t> counts;
      // Here the last line counts even if nothing ends it, so an input of a single line can still
      // show its separator.
      for (const auto& row : rows_of(rest, candidate, 1, false)) {
        bool blank = !row.bad;
        for (const auto& cell : row.cells)
          if (!trim(cell).empty()) blank = false;
        if (blank) continue;
        if (counts.size() < 20) counts.push_back(row.cells.size());
      }
      any_line = any_line || !counts.empty();
      // Counts how often the commonest number of cells occurs. Lines of one cell are left out of
      // this, but they stay in counts and so weigh against the candidate below.
      std::size_t most = 0;
      for (const std::size_t n : counts)
        if (n > 1)
          most = std::max<std::size_t>(
              most, static_cast<std::size_t>(
                        std::count(counts.begin(), counts.end(), n)));
      // Half is enough: of 20 lines, 10 with the same number of cells keep the candidate and 9 do
      // not.
      if (2 * most < counts.size()) most = 0;
      if (most > best) {
        best = most;
        sep = candidate;
      }
    }
    // Where every line is blank there is nothing to complain about here, and the reading goes on
    // with the comma. A failed read is named instead of a missing separator only if the search had
    // to read as far as the failure.
    if (any_line && best == 0) {
      if (cut && read_to_the_end)
        say_end();
      else
        say(Reference_kind::error, 0, expected::no_separator);
      return result;
    }
  }
  const std::vector<Ref_row> rows = rows_of(rest, sep, first_line, cut);
  // Empty until a header row is found, and it stays empty without one. A blank header cell is an
  // entry with no value, so the indices are still those of the columns.
  std::vector<std::optional<std::string>> header;
  const auto column = [&](std::size_t i) {
    return i < header.size() && header[i]
               ? "column '" + safe_display(*header[i]) + "'"
               : "column " + std::to_string(i + 1);
  };
  const auto label = [&](std::size_t i) {
    return i < header.size() && header[i] ? "'" + safe_display(*header[i]) + "'"
                                          : "column " + std::to_string(i + 1);
  };
  // Column i as an option names it on a command line: its header's text,
  // quoted for a shell, where it is shown whole and as it is; else its
  // number.
  const auto option_name = [&](std::size_t i) {
    if (i >= header.size() || !header[i] || header[i]->size() > 100 ||
        safe_display(*header[i]) != *header[i])
      return std::to_string(i + 1);
    // Inside single quotes a shell takes everything as it is but the quote itself, which has to
    // close the quoting, be escaped and open it again: it's becomes 'it'\''s'.
    std::string named = "'";
    for (const char c : *header[i])
      named += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return named + "'";
  };
  // Whether some student has a grade in the column. It grows as columns are met, so an index
  // behind its end means not graded.
  std::vector<bool> graded;
  struct Gap {
    std::uintmax_t line;
    std::string name;
    std::vector<std::size_t> columns;
  };
  // The rows whose empty cells wait for a grade in each of their columns,
  // or for the end.
  std::vector<Gap> waiting;
  // Whether a row has shown the odd column to be none of what a computed
  // one may be.
  bool odd_refuted = false;
  // What the odd column may still be: the sum of the row's other homework, its mean, or its mean
  // with empty cells as zero. All start as true, and a row can only rule one out.
  bool odd_sum = true;
  bool odd_mean = true;
  bool odd_mean_all = true;
  // The columns of a row's empty cells that some row holds a grade in.
  const auto gap_columns = [&](const Gap& gap) {
    std::string columns;
    for (const std::size_t i : gap.columns) {
      // A column in which no student has a grade is not missing from any row, so it is left out,
      // and a gap of such columns alone says nothing.
      if (i >= graded.size() || !graded[i]) continue;
      if (!columns.empty()) columns += ", ";
      columns += label(i);
    }
    return columns;
  };
  const auto say_gap = [&](const Gap& gap) {
    const std::string columns = gap_columns(gap);
    if (!columns.empty())
      say(Reference_kind::note, gap.line,
          expected::missing_grades(safe_display(gap.name), columns));
  };
  // Each header cell's maximum; those of a row of maxima replace them.
  std::vector<double> maxima;
  bool label_maxima_said = false;
  bool maxima_row_seen = false;
  // Whether a student has a grade out of a maximum, which keeps the class
  // from being one of fractions.
  bool any_points = false;
  // Whether a maximum was said; the greatest grade read but those with %
  // and those of the odd column, and whether any had %.
  bool any_maximum = false;
  // Feeds the check near the end for grades that look like marks out of 10 or 20.
  double greatest = 0;
  bool any_percentage = false;
  // One more than the index of the last header cell that is not blank; 0 without a header, which
  // also turns off the check for cells beyond it.
  std::size_t header_width = 0;
  // Stays empty where the roles cannot be settled, and process then passes over every row.
  std::optional<Ref_layout> layout;
  std::uintmax_t header_line = 0;
  // Of each student, the place of its grade in the odd column among its
  // homework, and its decimals.
  std::vector<std::optional<std::pair<std::size_t, int>>> odd_of_student;
  bool unknown = false;
  // Holds the line of the first student of each name; later ones do not replace it.
  std::map<std::string, std::uintmax_t> first_line_of;
  // Of a row whose name an earlier row has too: its line, and the first.
  std::vector<std::pair<std::uintmax_t, std::uintmax_t>> repeats;
  // Settles the layout from the header, checks a name column that was taken by its place against
  // the rows, and says which columns are unused or were guessed. line is 0 where there is no
  // header. layout is set only at the very end, so each early return leaves the class unread.
  const auto lay_out = [&](std::uintmax_t line) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < header_width; ++i)
      cells.push_back(header[i] ? *header[i] : std::string());
    Ref_layout l = layout_of(cells);
    if (!l.error.empty()) {
      // Keeps the closing warning about an input without records from following an error that
      // already explains it.
      unknown = true;
      say(Reference_kind::error, line, l.error);
      return;
    }
    // Names by their place only where most cells there, in the first 4,096
    // rows not blank, are names: a letter, and no number.
    if (line != 0 && l.placed[0] && l.name.size() == 1) {
      struct Content {
        std::size_t filled = 0;
        std::size_t names = 0;
        std::vector<std::string> first;
      };
      // Looks through the rows for what column i holds. It uses the rows already cut, so it can
      // look ahead although none of them has been processed.
      const auto content = [&](std::size_t i) {
        Content c;
        std::size_t gathered = 0;
        for (const Ref_row& r : rows) {
          bool blank = !r.bad;
          for (const auto& cell : r.cells)
            if (!trim(cell).empty()) blank = false;
          if (blank) continue;
          // Rows above the header and faulty rows count towards the 4,096 as well, though their
          // cells are not looked at.
          if (++gathered > 4096) break;
          if (r.line <= line || r.bad) continue;
          const std::string t = i < r.cells.size() ? trim(r.cells[i]) : "";
          if (t.empty()) continue;
          ++c.filled;
          bool letter = false;
          for (const char ch : t)
            letter = letter || (ch >= 'a' && ch <= 'z') ||
                     (ch >= 'A' && ch <= 'Z') ||
                     static_cast<unsigned char>(ch) >= 0x80;
          std::size_t p = 0;
          double x = 0;
          const bool number = reference_number(t, p, x) && p == t.size();
          if (letter && !number) ++c.names;
          if (c.first.size() < 3) c.first.push_back(t);
        }
        return c;
      };
      const Content at = content(l.name[0]);
      // Exactly half is not enough: of 10 filled cells, 5 names lead to the error and 6 are
      // accepted. A column that is empty all the way down passes here, and its rows are dealt with
      // one by one.
      if (at.filled > 0 && at.names * 2 <= at.filled) {
        unknown = true;
        say(Reference_kind::error, line,
            column(l.name[0]) +
                " holds no names, and no column's header says which does");
        std::vector<std::size_t> candidates;
        // Every column gets a note of up to three of its values; those that could hold the names
        // are gathered on the way.
        for (std::size_t i = 0; i < header_width; ++i) {
          const Content c = content(i);
          std::string held;
          for (const auto& v : c.first)
            held += (held.empty() ? "'" : ", '") + safe_display(v) + "'";
          const std::string numbered =
              "column " + std::to_string(i + 1) +
              (header[i] ? " '" + safe_display(*header[i]) + "'" : "");
          say(Reference_kind::note, line,
              "note: " + numbered +
                  (c.first.empty() ? " is empty" : " holds " + held));
          // Only a column without a role is offered, and only one where more than half of the
          // filled cells are names.
          if (i != l.name[0] && c.filled > 0 && c.names * 2 > c.filled &&
              std::find(l.unused.begin(), l.unused.end(), i) != l.unused.end())
            candidates.push_back(i);
        }
        if (!candidates.empty()) {
          const auto numbered = [&](std::size_t i) {
            return "column " + std::to_string(i + 1) +
                   (header[i] ? " '" + safe_display(*header[i]) + "'" : "");
          };
          const std::size_t first = candidates.front();
          std::string text = "note: to read the names from " + numbered(first) +
                             ", run: failing-students --csv --name " +
                             option_name(first);
          if (candidates.size() > 1) {
            text += " (or name ";
            for (std::size_t k = 1; k < candidates.size(); ++k)
              text += (k == 1                       ? ""
                       : k + 1 == candidates.size() ? " or "
                                                    : ", ") +
                      numbered(candidates[k]);
            text += ")";
          }
          say(Reference_kind::note, line, text);
        }
        return;
      }
    }
    if (!l.unused.empty()) {
      std::string list;
      for (const std::size_t i : l.unused)
        list += (list.empty() ? "" : ", ") + label(i);
      say(Reference_kind::note, line, expected::unused_columns(list));
    }
    if (l.placed[0] || l.placed[1] || l.placed[2] || l.placed[3] ||
        l.by_order) {
      std::string text;
      // Adds one role to the text with its columns and, for those not found by their words, how
      // they were found. A midterm taken by place under the header Test, in column 2, reads:
      // midterm 'Test' (column 2, by its place).
      const auto role = [&](const char* what,
                            const std::vector<std::size_t>& columns,
                            bool placed) {
        text += (text.empty() ? "" : ", ") + std::string(what);
        for (std::size_t k = 0; k < columns.size(); ++k) {
          const std::size_t i = columns[k];
          const bool named = i < header.size() && header[i];
          text += (k == 0 ? " " : ", ") + label(i);
          const std::string w = what;
          if (l.by_order && (w == "midterm" || w == "final"))
            text += " (column " + std::to_string(i + 1) +
                    (w == "midterm" ? ", the first" : ", the second") +
                    " of the two exams)";
          else if (placed && columns.size() == 1)
            text +=
                named ? " (column " + std::to_string(i + 1) + ", by its place)"
                      : " (by its place)";
        }
        if (placed && columns.size() > 1) text += " (by their places)";
      };
      // The name is listed only if it was taken by place; the other three are listed whenever the
      // note is said at all.
      if (l.placed[0]) role("name", l.name, true);
      role("midterm", {l.midterm}, l.placed[1]);
      role("final", {l.final}, l.placed[2]);
      role("homework", l.homework, l.placed[3]);
      say(Reference_kind::note, line, expected::columns_read(text));
    }
    layout = l;
  };
  // Whether column i holds grades. It needs a layout, so it must not be called before lay_out has
  // succeeded.
  const auto grade_role = [&](std::size_t i) {
    const Ref_layout& l = *layout;
    if (std::find(l.name.begin(), l.name.end(), i) != l.name.end())
      return false;
    return i == l.midterm || i == l.final || l.open ||
           std::find(l.homework.begin(), l.homework.end(), i) !=
               l.homework.end();
  };
  const auto maximum_at = [&](std::size_t i) {
    // 0 stands for no maximum of its own. A maximum of 100 is treated the same, as its grades are
    // percentages already.
    if (i >= maxima.size() || !grade_role(i) || maxima[i] == 100) return 0.0;
    return maxima[i];
  };
  // The note of the maxima, where a column has one; false where none does.
  const auto say_maxima = [&](std::uintmax_t line) {
    std::string list;
    for (std::size_t i = 0; i < maxima.size(); ++i) {
      const double m = maximum_at(i);
      if (m <= 0) continue;
      list +=
          (list.empty() ? "" : ", ") + label(i) + " out of " + decimal_text(m);
    }
    if (list.empty()) return false;
    say(Reference_kind::note, line,
        "note: grades were read as percentages of their maxima: " + list);
    // Maxima that were said settle what the grades are out of, so the check of small grades near
    // the end is skipped.
    any_maximum = true;
    return true;
  };
  // The grades of each column of the students read, for the rows of
  // statistics under them.
  struct Column_grades {
    std::vector<double> values;
    double lowest = 0;
    double highest = 0;
    std::uintmax_t lowest_line = 0;
    std::uintmax_t highest_line = 0;
    std::size_t failing = 0;
  };
  std::map<std::size_t, Column_grades> column_grades;
  std::size_t students_seen = 0;
  const auto see_grade = [&](std::size_t c, double x, std::uintmax_t line) {
    Column_grades& g = column_grades[c];
    // The first grade has to be taken whatever it is, as lowest and highest start at 0. The strict
    // comparison keeps the line of the first row with the extreme.
    if (g.values.empty() || x < g.lowest) {
      g.lowest = x;
      g.lowest_line = line;
    }
    if (g.values.empty() || x > g.highest) {
      g.highest = x;
      g.highest_line = line;
    }
    const double scale = maximum_at(c) > 0 ? maximum_at(c) : 100;
    // Failing is below 60 percent of the column's maximum: below 30 where the maximum is 50, below
    // 60 where none is given.
    if (x < 0.6 * scale) ++g.failing;
    // Added last, since both tests above ask whether this is the column's first grade.
    g.values.push_back(x);
  };
  // The statistic each cell (column, value, decimals) is, as one; the
  // statistics in the program's order.
  const char* const statistic_names[] = {
      "the number of grades",
      "the number of failing grades",
      "the mean of the grades",
      "the median of the grades",
      "the lowest grade",
      "the highest grade",
      "the standard deviation of the grades"};
  using Stat_cell = std::tuple<std::size_t, double, int>;
  // Returns the index in statistic_names of the statistic that every cell is of its own column, or
  // -1. named is the index that the row's name claims, or -1 if it claims none; a claim needs less
  // proof, and only that one statistic is then tried.
  const auto statistic_of = [&](const std::vector<Stat_cell>& cells,
                                int named) -> int {
    if (students_seen < (named >= 0 ? 1U : 3U) ||
        cells.size() < (named >= 0 ? 1U : 3U))
      return -1;
    bool spread = false;
    for (const auto& [c, x, d] : cells) {
      const auto at = column_grades.find(c);
      if (at == column_grades.end()) return -1;
      spread = spread || at->second.lowest != at->second.highest;
    }
    // Where each of these columns holds the same grade for everyone, any ordinary student matches
    // the mean, the median and both extremes, so such a match proves nothing.
    if (!spread && named < 0) return -1;
    const auto near = [](double x, double stat, int decimals) {
      // Allows for rounding to the decimals written: 82.3 matches a mean of 82.26, as 0.04 is
      // within half a tenth. The two small terms take up the inexactness of the arithmetic.
      return std::fabs(x - stat) <=
             0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) +
                 1e-12 * std::fabs(stat);
    };
    const auto is = [&](int kind, const Column_grades& g, double x, int d) {
      const auto n = static_cast<double>(g.values.size());
      long double sum = 0;
      for (const double v : g.values) sum += v;
      const auto mean = static_cast<double>(sum / g.values.size());
      switch (kind) {
        case 0:
          return x == n;
        case 1:
          return x == static_cast<double>(g.failing);
        case 2:
          return near(x, mean, d);
        case 3: {
          // The median is tried for up to 4,096 grades a column only; with more of them it never
          // matches.
          if (g.values.size() > 4096) return false;
          std::vector<double> sorted = g.values;
          std::sort(sorted.begin(), sorted.end());
          // The upper of the two middle grades where their number is even, so h - 1 is the lower
          // one.
          const std::size_t h = sorted.size() / 2;
          return near(x,
                      sorted.size() % 2 == 1 ? sorted[h]
                                             : (sorted[h - 1] + sorted[h]) / 2,
                      d);
        }
        case 4:
          return x == g.lowest;
        case 5:
          return x == g.highest;
        default: {
          // A single grade has no spread, and the second form below would divide by zero.
          if (g.values.size() < 2) return false;
          long double squares = 0;
          for (const double v : g.values)
            squares +=
                (v - sum / g.values.size()) * (v - sum / g.values.size());
          // Either form is accepted, divided by n or by n - 1: for 70 and 90 the squares add up to
          // 200, which gives 10 or 14.14.
          return near(x, static_cast<double>(std::sqrt(squares / n)), d) ||
                 near(x, static_cast<double>(std::sqrt(squares / (n - 1))), d);
        }
      }
    };
    // The first kind that fits all cells wins, so a row that is both the mean and the median of
    // each column is called the mean.
    for (int kind = 0; kind < 7; ++kind) {
      if (named >= 0 && kind != named) continue;
      bool all = true;
      for (const auto& [c, x, d] : cells)
        all = all && is(kind, column_grades[c], x, d);
      if (!all) continue;
      if (named >= 0 || (kind != 4 && kind != 5)) return kind;
      // A row without a telling name that equals the lowest or highest grade everywhere may just
      // be a student with the same grades as another. It counts as a statistic only if the
      // extremes come from different rows.
      const auto line = [&](std::size_t c) {
        return kind == 4 ? column_grades[c].lowest_line
                         : column_grades[c].highest_line;
      };
      for (const auto& [c, x, d] : cells)
        if (line(c) != line(std::get<0>(cells.front()))) return kind;
    }
    return -1;
  };
  const auto take_student =
      [&](const Student_info& s, std::uintmax_t line, const std::string& name,
          const std::vector<std::size_t>& graded_here,
          const std::vector<std::size_t>& empty,
          const std::optional<std::pair<std::size_t, int>>& odd_here,
          bool points_here) {
        // Enters a row as a student: its grades join those that later rows are compared with, then
        // the odd column is tested, gaps are said or put off, and the name is looked up.
        // graded_here[k] is the column of s.homework[k]. The count of records is left to the
        // caller.
        const Ref_layout& l = *layout;
        ++students_seen;
        see_grade(l.midterm, s.midterm, line);
        see_grade(l.final, s.final, line);
        for (std::size_t k = 0; k < graded_here.size(); ++k)
          see_grade(graded_here[k], s.homework[k], line);
        const struct { std::uintmax_t line; } row{line};
        bool newly_graded = false;
        for (const std::size_t i : graded_here) {
          if (graded.size() <= i) graded.resize(i + 1);
          // Notes whether this row is the first to have a grade in some column, which may settle
          // gaps that wait for it.
          newly_graded = newly_graded || !graded[i];
          graded[i] = true;
        }
        // The odd column, tested row by row: one row that is no sum, mean or
        // weighted part makes it homework.
        const bool odd_open = layout && layout->odd && !odd_refuted;
        if (odd_open && odd_here) {
          const auto& hw = s.homework;
          const std::size_t index = odd_here->first;
          double total = 0;
          std::size_t n = 0;
          for (std::size_t i = 0; i < hw.size(); ++i)
            if (i != index) {
              total += hw[i];
              ++n;
            }
          const double x = hw[index];
          // A grade in the odd column with no other homework beside it cannot have been computed
          // from any, so the column is homework.
          if (n == 0) {
            odd_refuted = true;
          } else if (layout->weight) {
            // A weighted part lies between 0 and its weight: in a column labelled with 20%, a 25
            // shows that it holds homework.
            odd_refuted = !(x >= 0 && x <= *layout->weight);
          } else {
            const double half = 0.5 * std::pow(10.0, -odd_here->second);
            const auto near = [&](double y) {
              return std::abs(x - y) <=
                     half + 1e-12 * std::max(1.0, std::abs(y));
            };
            // A guess once ruled out stays so. For 80 and 90 with a third cell empty, the sum is
            // 170, the mean 85 and the mean over all three columns 56.67; the grade has to fit the
            // same one of these in every row.
            odd_sum = odd_sum && near(total);
            odd_mean = odd_mean && near(total / static_cast<double>(n));
            odd_mean_all =
                odd_mean_all &&
                near(total / static_cast<double>(layout->homework.size() - 1));
            odd_refuted = !odd_sum && !odd_mean && !odd_mean_all;
          }
        }
        const auto settled = [&](std::size_t c) {
          // A column is settled once somebody has a grade in it, but the odd column not while it
          // may still turn out to be computed, as its empty cells are then no gaps.
          return c < graded.size() && graded[c] &&
                 !(layout && layout->odd && !odd_refuted && c == *layout->odd);
        };
        const auto all_settled = [&](const Gap& gap) {
          return std::all_of(gap.columns.begin(), gap.columns.end(), settled);
        };
        // odd_open was taken before the test, so the second part is true only for the row that
        // ruled the column out. Nothing else can settle a gap, so the list is not gone through for
        // other rows.
        if (newly_graded || (odd_open && odd_refuted)) {
          // Gaps now settled are said in the order of their rows, and the others stay in that
          // order.
          std::vector<Gap> still;
          for (const Gap& gap : waiting) {
            if (all_settled(gap))
              say_gap(gap);
            else
              still.push_back(gap);
          }
          waiting = std::move(still);
        }
        if (!empty.empty()) {
          const Gap gap{row.line, name, empty};
          if (all_settled(gap))
            say_gap(gap);
          else
            waiting.push_back(gap);
        }
        // emplace leaves an entry that is there already alone and points to it, so at->second is
        // the line of the first student of that name.
        const auto [at, fresh] = first_line_of.emplace(name, row.line);
        if (!fresh) repeats.emplace_back(row.line, at->second);
        // students and odd_of_student grow together; leave_out_odd relies on the same index in
        // both.
        result.students.push_back(s);
        odd_of_student.push_back(odd_here);
        any_points = any_points || points_here;
      };
  // The rows held while they may be statistics under the class.
  struct Held_row {
    Student_info s;
    std::uintmax_t line;
    std::string name;
    std::vector<std::size_t> graded_here;
    std::vector<std::size_t> empty;
    std::optional<std::pair<std::size_t, int>> odd_here;
    bool points_here;
    int statistic;
    std::size_t place;
  };
  std::vector<Held_row> candidates;
  std::size_t rows_since_candidate = 0;
  const auto say_statistics = [&] {
    std::size_t inserted = 0;
    // The places were noted before any of these notes went in, and each one moves those after it
    // by one. Two rows held at places 3 and 5 are thus said at 3 and 6.
    for (const Held_row& c : candidates) {
      insert_at = c.place + inserted;
      say(Reference_kind::note, c.line,
          "note: the row of '" + safe_display(c.name) + "' holds " +
              statistic_names[c.statistic] +
              " of each column above it; it was left out");
      ++inserted;
    }
    // Without this, everything said later would still go in at the old place instead of at the
    // end.
    insert_at.reset();
    candidates.clear();
  };
  const auto release_as_students = [&] {
    std::size_t inserted = 0;
    for (const Held_row& c : candidates) {
      // take_student may say nothing, or several things at once, so the shift for the next held
      // row is measured and not assumed to be one.
      const std::size_t before = result.said.size();
      insert_at = c.place + inserted;
      // Gives back the record that was taken off the count when the row was held.
      ++result.records;
      take_student(c.s, c.line, c.name, c.graded_here, c.empty, c.odd_here,
                   c.points_here);
      inserted += result.said.size() - before;
    }
    insert_at.reset();
    candidates.clear();
  };
  const auto see_row_under_candidates = [&] {
    // Rows that are no students neither confirm nor clear the held ones, but the 65th of them
    // settles the matter: the held rows are then statistics.
    if (!candidates.empty() && ++rows_since_candidate > 64) say_statistics();
  };
  const auto process = [&](const Ref_row& row) {
    // No layout means that the error about the columns has been said; the rows themselves stay
    // without a word.
    if (!layout) return;
    const Ref_layout& l = *layout;
    const auto quoted = [&](std::size_t i) {
      return i < row.quoted.size() && row.quoted[i];
    };
    const auto cell_at = [&](std::size_t i) {
      // A row may be shorter than the header; the cells it lacks count as empty.
      return i < row.cells.size() ? row.cells[i] : std::string();
    };
    // Before the first record, a row of maxima.
    if (header_line != 0 && result.records == 0 && !maxima_row_seen) {
      // Looked for on each row until the first record is counted, so it may come after rows that
      // were left out as no students.
      const std::string first = trim(cell_at(l.name[0]));
      // Its label says so, never a first name ("Max").
      if (names_maxima_row(first)) {
        maxima_row_seen = true;
        if (maxima.size() < row.cells.size())
          maxima.resize(row.cells.size(), 0);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
          if (!grade_role(i)) continue;
          const std::string cell = grade_cell(row.cells[i]);
          // An empty cell keeps the maximum that the header gave. Any other cell replaces it, and
          // one that is no number, not above 0 or a percentage sets it to none.
          if (cell.empty()) continue;
          const auto m = number_of(cell, sep, quoted(i));
          maxima[i] = m && *m > 0 && cell.back() != '%' ? *m : 0;
        }
        // No column with a maximum of its own came out of it, so the row is only noted as no
        // student.
        if (!say_maxima(row.line))
          say(Reference_kind::note, row.line,
              expected::not_a_student(safe_display(first)));
        return;
      }
      // Said only once a row other than one of maxima turns up, as that row would have replaced
      // what the labels say.
      if (!label_maxima_said) {
        label_maxima_said = true;
        say_maxima(header_line);
      }
    }
    if (row.bad) {
      ++result.records;
      const std::string first = trim(cell_at(l.name[0]));
      say(Reference_kind::error, row.line,
          (first.empty() ? "" : safe_display(first) + ": ") +
              (row.unclosed ? expected::unclosed_quote(column(*row.bad))
                            : expected::bad_quotes(column(*row.bad))));
      // A faulty row still counts as one of the class, so the rows held above it were no
      // statistics at its end. Their diagnostics go in before the error just said, at the places
      // noted when they were held.
      release_as_students();
      return;
    }
    std::string name;
    for (const std::size_t c : l.name) {
      const std::string part = trim(cell_at(c));
      // Empty parts are passed over, so a missing first name leaves no loose comma or blank.
      if (part.empty()) continue;
      if (!name.empty()) name += l.comma ? ", " : " ";
      name += part;
    }
    if (name.find_first_of("\r\n") != std::string::npos) {
      std::string blanks;
      for (std::size_t i = 0; i < name.size(); ++i) {
        // Each line end becomes one blank, and CR LF counts as one: Ann, CR LF and Lee give "Ann
        // Lee". Lookups and messages from here on use that form.
        if (name[i] == '\r' || name[i] == '\n') {
          blanks += ' ';
          if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n')
            ++i;
        } else {
          blanks += name[i];
        }
      }
      name = blanks;
      say(Reference_kind::warning, row.line,
          expected::name_line_ends(safe_display(name)));
    }
    bool not_a_student = false;
    {
      // The whole name has to be one of the phrases once folded into words; a name that merely
      // contains such a word is still a student's.
      const std::vector<std::string> w = folded_words(name);
      const auto listed = [](const std::string& phrase) {
        for (const char* other : {"points possible",
                                  "possible points",
                                  "points",
                                  "date",
                                  "due date",
                                  "due",
                                  "weight",
                                  "category",
                                  "kategorie",
                                  "categorie",
                                  "categoria",
                                  "gewichtung",
                                  "gewicht",
                                  "poids",
                                  "peso",
                                  "ponderacion",
                                  "weging",
                                  "out of",
                                  "manual posting",
                                  "muted",
                                  "read only",
                                  "class average",
                                  "average",
                                  "mean",
                                  "median",
                                  "mode",
                                  "total",
                                  "totals",
                                  "highest",
                                  "lowest",
                                  "std dev",
                                  "standard deviation",
                                  "count",
                                  "range",
                                  "durchschnitt",
                                  "mittelwert",
                                  "standardabweichung",
                                  "anzahl",
                                  "hochster wert",
                                  "niedrigster wert",
                                  "moyenne",
                                  "mediane",
                                  "ecart type",
                                  "promedio",
                                  "media",
                                  "mediana",
                                  "moda",
                                  "desviacion estandar",
                                  "desviacion tipica",
                                  "deviazione standard",
                                  "gemiddelde",
                                  "mediaan",
                                  "standaarddeviatie",
                                  "hoogste",
                                  "laagste",
                                  "desvio padrao",
                                  "test student",
                                  "student test"})
          if (phrase == other) return true;
        return false;
      };
      std::string joined;
      for (const auto& word : w) joined += (joined.empty() ? "" : " ") + word;
      not_a_student = listed(joined);
      // Or a statistic followed by a grade word.
      if (!not_a_student && w.size() > 1)
        for (const Column_word& word : column_word_table())
          if (word.meaning == Word_meaning::grade && w.back() == word.words) {
            // The words before the last are looked up by themselves, so a statistic with a grade
            // word behind it is found as well.
            std::string head;
            for (std::size_t k = 0; k + 1 < w.size(); ++k)
              head += (head.empty() ? "" : " ") + w[k];
            not_a_student = listed(head);
            break;
          }
    }
    // Such a row is no record, and it does not release the rows held above it, as more rows of the
    // same kind often stand under a class.
    if (not_a_student) {
      say(Reference_kind::note, row.line,
          expected::not_a_student(safe_display(name)));
      see_row_under_candidates();
      return;
    }
    if (l.status) {
      // The whole status cell is compared, word by word after folding. A status in neither list
      // makes no difference to the row.
      const std::string status = trim(cell_at(*l.status));
      std::string joined;
      for (const auto& word : folded_words(status))
        joined += (joined.empty() ? "" : " ") + word;
      for (const char* left :
           {"withdrawn",     "withdrew",    "dropped",    "inactive",
            "unenrolled",    "ausgetreten", "abgemeldet", "inaktiv",
            "abandon",       "abandonne",   "desinscrit", "inactif",
            "retire",        "retiree",     "baja",       "dado de baja",
            "retirado",      "retirada",    "inactivo",   "inactiva",
            "ritirato",      "ritirata",    "inattivo",   "inattiva",
            "uitgeschreven", "gestopt",     "inactief",   "desistente",
            "inativo",       "inativa"})
        if (joined == left) {
          say(Reference_kind::note, row.line,
              "note: the row of '" + safe_display(name) +
                  "' says the student left ('" + safe_display(status) +
                  "'); it was left out");
          see_row_under_candidates();
          return;
        }
      for (const char* staff : {"assistant",
                                "begeleider",
                                "designer",
                                "docent",
                                "docente",
                                "dozent",
                                "enseignant",
                                "grader",
                                "instructor",
                                "insegnante",
                                "lehrer",
                                "lehrkraft",
                                "leraar",
                                "monitor",
                                "non editing teacher",
                                "observador",
                                "observateur",
                                "observer",
                                "osservatore",
                                "professeur",
                                "professor",
                                "profesor",
                                "staff",
                                "ta",
                                "teacher",
                                "teaching assistant",
                                "tutor"})
        if (joined == staff) {
          say(Reference_kind::note, row.line,
              "note: the row of '" + safe_display(name) +
                  "' is one of the course's staff ('" + safe_display(status) +
                  "'); it was left out");
          see_row_under_candidates();
          return;
        }
    }
    // What each column holds.
    const auto role = [&](std::size_t i) {
      if (i == l.midterm) return 'm';
      if (i == l.final) return 'f';
      if (std::find(l.name.begin(), l.name.end(), i) != l.name.end())
        return 'n';
      if (l.open) return 'h';
      return std::find(l.homework.begin(), l.homework.end(), i) !=
                     l.homework.end()
                 ? 'h'
                 : '-';
    };
    std::size_t width = 0;
    bool any_grade = false;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      if (trim(row.cells[i]).empty()) continue;
      // Ends up one past the last cell that is not blank, so empty cells at the end of a row do
      // not count as cells beyond the header.
      width = i + 1;
      if (role(i) != 'n' && role(i) != '-' && !grade_cell(row.cells[i]).empty())
        any_grade = true;
    }
    // Under a header of two columns or more, a row cut into a single cell does not belong to the
    // table any more than one that holds something behind the last column.
    const bool beyond =
        header_width > 1 && (row.cells.size() == 1 || width > header_width);
    // A name without a single grade is warned about and is no record. The test for cells beyond
    // comes first, as such a row has to become an error.
    if (!beyond && !name.empty() && !any_grade) {
      say(Reference_kind::warning, row.line,
          expected::no_grade_at_all(safe_display(name)));
      see_row_under_candidates();
      return;
    }
    if (!beyond && name.empty()) {
      // Without a name, one number anywhere makes the row a record whose name is missing, which is
      // an error; with text alone it is only noted.
      bool any_number = false;
      for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const std::string cell = grade_cell(row.cells[i]);
        if (!cell.empty() && number_of(cell, sep, quoted(i))) any_number = true;
      }
      if (!any_number) {
        say(Reference_kind::note, row.line, expected::row_of_text);
        see_row_under_candidates();
        return;
      }
    }
    // From here on the row counts as a record, whether or not it can be used.
    ++result.records;
    const std::string who = name.empty() ? "" : safe_display(name) + ": ";
    const auto error = [&](const std::string& text) {
      say(Reference_kind::error, row.line, who + text);
    };
    if (beyond) {
      error(expected::cells_beyond_header(
          std::to_string(width) + (width == 1 ? " cell" : " cells"),
          static_cast<int>(header_width)));
      release_as_students();
      return;
    }
    // Cleared by an error but not acted on until all cells are looked at, so that a row names each
    // of its faults and not just the first.
    bool usable = true;
    if (name.empty()) {
      error(expected::empty_cell("name", column(l.name[0])));
      usable = false;
    }
    Student_info s;
    s.name = name;
    std::optional<std::pair<std::size_t, int>> odd_here;
    std::vector<std::size_t> empty;
    std::vector<std::size_t> graded_here;
    bool points_here = false;
    // Goes up to the last column with a role even if the row is shorter, so that a missing cell is
    // treated as an empty one. Without a header homework has no list, and a short row has no gaps
    // behind its end.
    std::size_t end = std::max({row.cells.size(), l.midterm + 1, l.final + 1});
    for (const std::size_t h : l.homework) end = std::max(end, h + 1);
    for (std::size_t i = 0; i < end; ++i) {
      const char r = role(i);
      if (r == 'n' || r == '-') continue;
      const std::string cell = grade_cell(cell_at(i));
      if (cell.empty()) {
        // An empty homework cell is a gap that may be noted later, while an empty midterm or final
        // makes the row unusable.
        if (r == 'h')
          empty.push_back(i);
        else
          error(expected::empty_cell(r == 'm' ? "midterm grade" : "final grade",
                                     column(i)));
        usable = usable && r == 'h';
        continue;
      }
      const auto g = number_of(cell, sep, quoted(i));
      const bool percentage = cell.back() == '%';
      any_percentage = any_percentage || (g && percentage);
      const double scale = maximum_at(i) > 0 ? maximum_at(i) : 100;
      // A percentage is not held against the maximum, nor is the odd column, which may be a sum
      // and so go above it.
      if (g && !percentage && l.odd != i && *g > scale) {
        // The maximum suggested is the grade rounded up to the next ten: 112 gives 12 * 10, so
        // 120.
        error("'" + safe_display(cell) + "' in " + column(i) +
              " is above its maximum " + decimal_text(scale) +
              "; if it may be, say --out-of " + option_name(i) + "=" +
              decimal_text(std::ceil(*g / 10) * 10));
        usable = false;
        continue;
      }
      if (g && !percentage && l.odd != i) greatest = std::max(greatest, *g);
      if (!g) {
        error(expected::cell_not_a_number(safe_display(cell), column(i)));
        usable = false;
      } else if (r == 'h') {
        if (cell.back() != '%' && maximum_at(i) > 0) points_here = true;
        if (l.odd == i) {
          std::size_t point = cell.find_first_of(".,");
          int decimals = 0;
          while (point != std::string::npos && ++point < cell.size() &&
                 cell[point] >= '0' && cell[point] <= '9')
            ++decimals;
          // Taken before the grade is added, so the size is the index that the grade is about to
          // get. leave_out_odd uses it to take the grade out again.
          odd_here = {s.homework.size(), decimals};
        }
        // These two lines stay together: homework and graded_here have to match index by index.
        s.homework.push_back(*g);
        graded_here.push_back(i);
      } else {
        if (cell.back() != '%' && maximum_at(i) > 0) points_here = true;
        (r == 'm' ? s.midterm : s.final) = *g;
      }
    }
    // An unusable row is still a student's, so rows held above it are given back to the class.
    if (!usable) {
      release_as_students();
      return;
    }
    if (s.homework.empty()) {
      say(Reference_kind::error, row.line,
          expected::no_homework(safe_display(name)));
      release_as_students();
      return;
    }
    // A row whose grade in each column is one statistic of the students'
    // above is held until a student's row follows, or the table ends; a
    // row named Max or Min that holds no such extreme is a student's, with
    // a warning.
    {
      std::string folded_name;
      for (const auto& word : folded_words(name))
        folded_name += (folded_name.empty() ? "" : " ") + word;
      // 5 and 4 are the places of the highest and the lowest grade in statistic_names.
      int named = -1;
      for (const char* w : {"max", "maximum", "maximo", "massimo"})
        if (folded_name == w) named = 5;
      for (const char* w : {"min", "minimum", "minimo"})
        if (folded_name == w) named = 4;
      const auto decimals = [&](std::size_t i) {
        // Counts the digits as written and not those of the value, so 80.0 is taken as rounded to
        // tenths and 80 as rounded to a whole number.
        const std::string t = trim(cell_at(i));
        std::size_t point = t.find_first_of(".,");
        int d = 0;
        while (point != std::string::npos && ++point < t.size() &&
               t[point] >= '0' && t[point] <= '9')
          ++d;
        return d;
      };
      std::vector<Stat_cell> cells{{l.midterm, s.midterm, decimals(l.midterm)},
                                   {l.final, s.final, decimals(l.final)}};
      for (std::size_t k = 0; k < graded_here.size(); ++k)
        cells.emplace_back(graded_here[k], s.homework[k],
                           decimals(graded_here[k]));
      const int statistic = statistic_of(cells, named);
      if (statistic >= 0) {
        // Takes back the count made above; release_as_students adds it again if the row turns out
        // to be a student's.
        --result.records;
        candidates.push_back({s, row.line, name, graded_here, empty, odd_here,
                              points_here, statistic, result.said.size()});
        // The count of rows under the held ones starts again with each new one.
        rows_since_candidate = 0;
        if (candidates.size() > 64) say_statistics();
        return;
      }
      if (named >= 0 && students_seen > 0)
        say(Reference_kind::warning, row.line,
            "warning: '" + safe_display(name) +
                "' was read as a student's name, as the row's grades are "
                "not the " +
                (named == 5 ? "highest" : "lowest") + " of the rows above");
    }
    // The held rows come first, so that students stay in the order of the table and first lines,
    // gaps and column grades are met in that order too.
    release_as_students();
    take_student(s, row.line, name, graded_here, empty, odd_here, points_here);
  };
  const auto quoted_cell = [](const Ref_row& row, std::size_t i) {
    return i < row.quoted.size() && row.quoted[i];
  };
  const auto text_of = [](const Ref_row& row, std::size_t i) {
    return i < row.cells.size() ? trim(row.cells[i]) : std::string();
  };
  const auto holding_cells = [&](const Ref_row& row) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < row.cells.size(); ++i)
      if (!text_of(row, i).empty()) n = i + 1;
    return n;
  };
  // The header: a first cell that names a column of names; or 1, 2, 3 and
  // on after the first; or text in the second and third cells and no
  // number after them, which is a guess.
  const auto header_kind = [&](const Ref_row& row, bool& guessed) {
    // Needs neither a layout nor a header, as its answer decides whether there is one. guessed
    // tells that only the shape of the row spoke for it, for the note that says so.
    bool is_header = false;
    guessed = false;
    if (!row.bad) {
      const std::size_t width = holding_cells(row);
      // Four columns at the least: a first cell of any text, then 1, 2 and 3, each being its own
      // index.
      bool counts = width >= 4;
      for (std::size_t i = 1; i < width && counts; ++i)
        counts = text_of(row, i) == std::to_string(i);
      const auto text = [&](std::size_t i) {
        const std::string cell =
            i < row.cells.size() ? grade_cell(row.cells[i]) : "";
        return !cell.empty() && !number_of(cell, sep, quoted_cell(row, i));
      };
      // An empty cell or a placeholder for a missing grade is not text here, so a student's row
      // with two dashes does not pass.
      bool words = row.cells.size() >= 3 && text(1) && text(2);
      for (std::size_t i = 3; i < row.cells.size() && words; ++i) {
        const std::string cell = grade_cell(row.cells[i]);
        if (!cell.empty() && number_of(cell, sep, quoted_cell(row, i)))
          words = false;
      }
      if (names_column_of_names(text_of(row, 0)) || counts) {
        is_header = true;
      } else if (words) {
        is_header = true;
        guessed = true;
        // A single word of the table in any cell is enough to make it more than a guess.
        for (const auto& cell : row.cells)
          if (names_something(cell)) guessed = false;
        // Without the table's words: distinct texts, no placeholder, no
        // letter grade.
        if (guessed) {
          // Grades written as letters or marks are text as well and would make a student's row
          // look like a header. A grade letter such as B+, a placeholder or a text that occurs
          // twice rules that out; the first cell is not looked at, being a possible name.
          std::vector<std::string> seen;
          for (std::size_t i = 1; i < row.cells.size(); ++i) {
            const std::string t = trim(row.cells[i]);
            if (t.empty()) continue;
            const std::string l = lower(t);
            const bool letter =
                (l.size() == 1 ||
                 (l.size() == 2 && (l[1] == '+' || l[1] == '-'))) &&
                l[0] >= 'a' && l[0] <= 'f';
            for (const char* p :
                 {"-", "\u2013", "\u2014", "ex", "excused", "n/a", "abs",
                  "absent", "x", "?", "na", "inc", "nc", "missing"})
              if (l == p) is_header = false;
            if (letter || std::find(seen.begin(), seen.end(), t) != seen.end())
              is_header = false;
            seen.push_back(t);
          }
        }
      }
    }
    return is_header;
  };
  const auto looks_like_header = [&](const Ref_row& row) {
    bool guessed = false;
    return header_kind(row, guessed);
  };
  const auto take_first = [&](const Ref_row& row) {
    bool guessed = false;
    if (!header_kind(row, guessed)) {
      // With no header the default places apply, and this row is the first of the data and has to
      // be processed itself.
      lay_out(0);
      process(row);
      return;
    }
    for (const auto& cell : row.cells) {
      const std::string name = trim(cell);
      // header and maxima get one entry for each cell, blank ones too, so both can be asked by the
      // index of a column.
      header.push_back(name.empty() ? std::nullopt : std::optional(name));
      maxima.push_back(maximum_in_label(name).value_or(0));
      if (!name.empty()) header_width = header.size();
    }
    if (guessed)
      say(Reference_kind::note, row.line,
          expected::header_row(sep == '\t' ? std::string("tabs")
                                           : "'" + std::string(1, sep) + "'"));
    header_line = row.line;
    lay_out(row.line);
  };
  bool above = true;
  // The first row with more than one filled cell. Whether it is a header or a line of groups above
  // one can be told only from the row after it, so it waits here for one turn.
  std::optional<Ref_row> held;
  for (const auto& row : rows) {
    bool blank = !row.bad;
    for (const auto& cell : row.cells)
      if (!trim(cell).empty()) blank = false;
    if (blank) continue;
    if (above) {
      if (!held) {
        std::size_t used = 0;
        std::string title;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
          if (text_of(row, i).empty()) continue;
          if (used++ == 0) title = text_of(row, i);
        }
        // A title has one filled cell. A row with faulty quotes is never taken for one, so that
        // its fault is still reported.
        if (!row.bad && used <= 1) {
          say(Reference_kind::note, row.line,
              expected::title_row(safe_display(title)));
          continue;
        }
        held = row;
        continue;
      }
      above = false;
      const auto with_words = [](const Ref_row& r) {
        std::size_t n = 0;
        for (const auto& cell : r.cells)
          if (names_something(cell)) ++n;
        return n;
      };
      // True if the row has no number, though it may have empty cells and placeholders.
      bool only_text = true;
      for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const std::string cell = grade_cell(row.cells[i]);
        if (!cell.empty() && number_of(cell, sep, quoted_cell(row, i)))
          only_text = false;
      }
      // The held row only groups columns if the row below it is the better header: that one names
      // a column of names first and the held one does not, or it begins with an empty cell, has no
      // number and holds more of the table's words.
      const bool groups =
          !held->bad && !row.bad &&
          ((!names_column_of_names(text_of(*held, 0)) &&
            names_column_of_names(text_of(row, 0))) ||
           (text_of(row, 0).empty() && only_text &&
            with_words(row) > with_words(*held) && looks_like_header(*held)));
      if (groups) {
        say(Reference_kind::note, held->line, expected::group_row);
        held.reset();
        take_first(row);
        continue;
      }
      // The held row opens the table. The current one is not used up by that and goes on below as
      // an ordinary row.
      take_first(*held);
      held.reset();
    }
    if (!header.empty() && !row.bad) {
      bool same = true;
      // Compares up to the longer of the two, so a cell too many on either side makes them differ
      // unless it is blank.
      for (std::size_t i = 0; i < std::max(row.cells.size(), header.size());
           ++i)
        if (text_of(row, i) !=
            (i < header.size() && header[i] ? *header[i] : std::string()))
          same = false;
      if (same) {
        say(Reference_kind::note, row.line, expected::repeated_header);
        continue;
      }
    }
    process(row);
  }
  // The table had a single row below its titles, so no next row came to release it.
  if (held) take_first(*held);
  if (legacy == 1 || legacy == 2)
    say(Reference_kind::note, 0,
        std::string("note: the export is not UTF-8; read as ") +
            (legacy == 2 ? "Mac Roman, as its lines end at carriage returns"
                         : "Windows-1252"));
  if (legacy == 3)
    say(Reference_kind::warning, 0,
        "warning: the export is UTF-8 but for some bytes, which were kept as "
        "they are");
  // A column that holds the sum or the mean of the other homework columns
  // in every row that has it is computed.
  // Takes the odd column out of the students' homework, as computed.
  const auto leave_out_odd = [&] {
    // Erases by the index noted for each student, which holds because nothing else was added to or
    // taken from the homework since. Students without a grade in the column stay as they are.
    for (std::size_t k = 0; k < result.students.size(); ++k)
      if (odd_of_student[k])
        result.students[k].homework.erase(
            result.students[k].homework.begin() +
            static_cast<std::ptrdiff_t>(odd_of_student[k]->first));
    // Gaps still waiting are said further down and ask graded, so their notes no longer name this
    // column.
    if (*layout->odd < graded.size()) graded[*layout->odd] = false;
  };
  // Whether the odd column is computed was tested row by row as the rows
  // came: it is where some row has it and no row refuted it.
  const bool any_odd =
      std::any_of(odd_of_student.begin(), odd_of_student.end(),
                  [](const auto& odd) { return odd.has_value(); });
  if (layout && layout->odd && layout->weight) {
    // The weighted part where no row has a grade in it above the weight,
    // nor that grade alone.
    if (any_odd && !odd_refuted) {
      // Has to come before the search for fractions and the notes of gaps below, which are to see
      // the homework without this column.
      leave_out_odd();
      std::array<char, 32> digits{};
      const auto end =
          std::to_chars(digits.data(), digits.data() + digits.size(),
                        *layout->weight)
              .ptr;
      say(Reference_kind::note, header_line,
          "note: " + label(*layout->odd) +
              " holds no grade above its weight of " +
              std::string(digits.data(), end) +
              "% in any row; it was left out as computed");
    }
  } else if (layout && layout->odd) {
    if (any_odd && !odd_refuted) {
      leave_out_odd();
      std::string parts;
      for (const std::size_t i : layout->homework)
        if (i != *layout->odd) parts += (parts.empty() ? "" : ", ") + label(i);
      // The sum goes first if both still fit, as they do where each row has one other grade.
      // Either kind of mean is called a mean.
      say(Reference_kind::note, header_line,
          expected::computed_column(label(*layout->odd),
                                    odd_sum ? "sum" : "mean", parts));
    } else if (any_odd && layout->placed[3]) {
      // The rows showed that the column is not computed, yet its words differ from those of
      // columns that were themselves taken only by place, so which ones hold homework stays open.
      std::string list;
      for (std::size_t k = 0; k < layout->homework.size(); ++k) {
        const std::size_t i = layout->homework[k];
        if (k > 0) list += k + 1 == layout->homework.size() ? " or " : ", ";
        list += "column " + std::to_string(i + 1);
        if (i < header.size() && header[i])
          list += " '" + safe_display(*header[i]) + "'";
      }
      say(Reference_kind::error, header_line,
          expected::unsettled_column("the homework grades", "--homework",
                                     list));
    }
  }
  // A class of fractions only, as percentages saved so are.
  const auto fraction = [](double x) { return x >= 0 && x <= 1; };
  const auto inside = [](double x) { return x > 0 && x < 1; };
  // Grades of just 0 and 1 could be either kind, so at least one has to lie strictly between them,
  // and none outside. A grade out of a maximum rules it out, as it is not a percentage written as
  // a fraction.
  const bool fractions =
      !any_points &&
      std::any_of(result.students.begin(), result.students.end(),
                  [&](const Student_info& st) {
                    return inside(st.midterm) || inside(st.final) ||
                           std::any_of(st.homework.begin(), st.homework.end(),
                                       inside);
                  }) &&
      std::all_of(result.students.begin(), result.students.end(),
                  [&](const Student_info& st) {
                    return fraction(st.midterm) && fraction(st.final) &&
                           std::all_of(st.homework.begin(), st.homework.end(),
                                       fraction);
                  });
  if (fractions) {
    say(Reference_kind::warning, 0,
        "warning: every grade lies between 0 and 1, so each was read as a "
        "percentage (0.85 as 85)");
    for (auto& st : result.students) {
      st.midterm = times_a_hundred(st.midterm);
      st.final = times_a_hundred(st.final);
      for (double& h : st.homework) h = times_a_hundred(h);
    }
  }
  // No student's row came after those still held, so they are statistics. Their notes go in at
  // their own places, before what was said since.
  say_statistics();
  // The notes of empty cells that waited for the end, and the warnings of
  // names on two rows, by line, a warning before a note of the same line.
  std::vector<std::pair<std::uintmax_t, Reference_said>> after;
  for (const auto& gap : waiting) {
    const std::string columns = gap_columns(gap);
    if (!columns.empty())
      after.push_back({2 * gap.line + 1,
                       {Reference_kind::note, gap.line,
                        expected::at_line(
                            gap.line, expected::missing_grades(
                                          safe_display(gap.name), columns))}});
  }
  for (const auto& [line, first] : repeats)
    after.push_back(
        {2 * line,
         {Reference_kind::warning, line,
          expected::at_line(line, expected::repeated_name(first))}});
  std::stable_sort(
      after.begin(), after.end(),
      [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, said] : after) result.said.push_back(said);
  // Above 1 leaves out classes of fractions, which were dealt with above. A greatest grade of 9.5
  // suggests marks out of 10, one of 14 marks out of 20. A percent sign or a maximum anywhere has
  // already settled the question.
  if (layout && !any_maximum && !any_percentage && greatest > 1 &&
      greatest <= 20) {
    const std::string limit = greatest <= 10 ? "10" : "20";
    say(Reference_kind::error, 0,
        "the grades are all at most " + limit + ": if they are marks out of " +
            limit + ", say --out-of " + limit +
            "; if they are percentages, say --out-of 100");
  }
  // Comes after everything the rows gave rise to, as the input broke off behind them.
  say_end();
  // Left out where a failed read, bytes that do not decode or unsettled columns already say why
  // nothing was read.
  if (bad_byte == 0 && !fails && !unknown && result.records == 0)
    say(Reference_kind::warning, 0, expected::no_records_message);
  return result;
}
