#include "reference_csv.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference_report.h"

namespace {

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

// UTF-16 after its byte-order mark, in the order the mark gives.
std::optional<std::string> decode_utf16(const std::string& in) {
  const bool little = in[0] == '\xFF';
  std::vector<std::uint32_t> units;
  if (in.size() % 2 != 0) return std::nullopt;
  for (std::size_t i = 2; i + 1 < in.size(); i += 2) {
    const std::uint32_t a = static_cast<unsigned char>(in[i]);
    const std::uint32_t b = static_cast<unsigned char>(in[i + 1]);
    units.push_back(little ? (b << 8U | a) : (a << 8U | b));
  }
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 == units.size() || units[i + 1] < 0xDC00 ||
          units[i + 1] > 0xDFFF)
        return std::nullopt;
      append_utf8(out,
                  0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return std::nullopt;
    } else {
      append_utf8(out, u);
    }
  }
  return out;
}

struct Ref_row {
  std::vector<std::string> cells;
  bool bad = false;
};

// Cuts text into rows by a state machine over each byte.
std::vector<Ref_row> rows_of(std::string_view text, char sep) {
  enum class State { cell_start, plain, quoted, quote_in_quoted, bad };
  std::vector<Ref_row> rows;
  Ref_row row;
  std::string cell;
  State state = State::cell_start;
  bool row_open = false;
  const auto end_cell = [&] {
    row.cells.push_back(cell);
    cell.clear();
  };
  const auto end_row = [&] {
    if (state != State::bad) end_cell();
    rows.push_back(row);
    row = Ref_row();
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
      case State::bad:
        if (line_end) {
          if (crlf) ++i;
          end_row();
        }
        break;
      case State::cell_start:
        if (c == '"') {
          state = State::quoted;
          break;
        }
        state = State::plain;
        [[fallthrough]];
      case State::plain:
        if (c == sep) {
          end_cell();
          state = State::cell_start;
        } else if (line_end) {
          if (crlf) ++i;
          end_row();
        } else if (c == '"') {
          row.bad = true;
          state = State::bad;
        } else {
          cell += c;
        }
        break;
      case State::quoted:
        if (c == '"')
          state = State::quote_in_quoted;
        else
          cell += c;
        break;
      case State::quote_in_quoted:
        if (c == '"') {
          cell += '"';
          state = State::quoted;
        } else if (c == sep) {
          end_cell();
          state = State::cell_start;
        } else if (line_end) {
          if (crlf) ++i;
          end_row();
        } else {
          row.bad = true;
          state = State::bad;
        }
        break;
    }
  }
  if (row_open) {
    if (state == State::quoted) {
      row.bad = true;
      state = State::bad;
    }
    end_row();
  }
  return rows;
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::optional<double> number_of(std::string cell, char sep) {
  if (sep != ',')
    for (char& c : cell)
      if (c == ',') c = '.';
  std::size_t p = 0;
  double x = 0;
  if (!reference_number(cell, p, x) || p != cell.size()) return std::nullopt;
  return x;
}

}  // namespace

Reference_csv reference_read_csv(const std::string& input) {
  Reference_csv result;
  std::string text = input;
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    std::optional<std::string> decoded = decode_utf16(text);
    if (!decoded) {
      result.refused = true;
      return result;
    }
    text = *decoded;
  }
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  char sep = 0;
  if (rest.size() >= 5 && rest.starts_with("sep=") && rest[4] != '\n' &&
      rest[4] != '\r') {
    if (rest.size() == 5) {
      sep = rest[4];
      rest = {};
    } else if (rest[5] == '\n') {
      sep = rest[4];
      rest.remove_prefix(6);
    } else if (rest[5] == '\r') {
      sep = rest[4];
      rest.remove_prefix(rest.size() > 6 && rest[6] == '\n' ? 7 : 6);
    }
  }
  if (sep == 0) {
    sep = ',';
    bool quoted = false;
    for (const char c : rest) {
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '\n' || c == '\r') break;
      if (c == '\t') {
        sep = '\t';
        break;
      }
      if (c == ';') sep = ';';
    }
  }
  std::vector<Ref_row> rows = rows_of(rest, sep);
  bool first = true;
  std::vector<bool> graded;
  std::vector<std::vector<std::size_t>> gaps;
  for (const auto& row : rows) {
    bool blank = !row.bad;
    for (const auto& cell : row.cells)
      if (!trim(cell).empty()) blank = false;
    if (blank) continue;
    if (first) {
      first = false;
      bool header = false;
      for (std::size_t i = 1; i <= 2 && i < row.cells.size() && !row.bad; ++i)
        if (!trim(row.cells[i]).empty() && !number_of(trim(row.cells[i]), sep))
          header = true;
      if (header) continue;
    }
    if (row.bad) {
      ++result.unusable_rows;
      continue;
    }
    Student_info s;
    s.name = row.cells.empty() ? "" : trim(row.cells[0]);
    bool usable = !s.name.empty();
    const auto exam = [&](std::size_t i, double& x) {
      const std::string cell = i < row.cells.size() ? trim(row.cells[i]) : "";
      const auto g = number_of(cell, sep);
      if (cell.empty() || !g)
        usable = false;
      else
        x = *g;
    };
    exam(1, s.midterm);
    exam(2, s.final);
    std::vector<std::size_t> empty;
    for (std::size_t i = 3; i < row.cells.size(); ++i) {
      const std::string cell = trim(row.cells[i]);
      if (cell.empty()) {
        empty.push_back(i);
        continue;
      }
      const auto g = number_of(cell, sep);
      if (!g) {
        usable = false;
        continue;
      }
      s.homework.push_back(*g);
      if (graded.size() <= i) graded.resize(i + 1);
      graded[i] = true;
    }
    if (!usable || s.homework.empty()) {
      ++result.unusable_rows;
      continue;
    }
    gaps.push_back(empty);
    result.students.push_back(s);
  }
  for (const auto& gap : gaps) {
    for (const std::size_t i : gap) {
      if (i < graded.size() && graded[i]) {
        ++result.warned;
        break;
      }
    }
  }
  return result;
}
