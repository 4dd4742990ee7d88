#include "csv/csv_dialect.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>

#include "csv/csv_rows.h"

namespace failing_students {

namespace {

// How many lines that are not blank decide the separator.
constexpr std::size_t lines_looked_at = 20;

// No more of the input than this is read to find the separator.
constexpr std::size_t most_looked_at = std::size_t{1} << 20;

bool is_blank(const Table_row& row) {
  if (row.bad_quotes) return false;
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) return false;
  return true;
}

// The number of cells of each of the first lines of text that are not
// blank, as separator cuts them; fewer than looked for where text is not
// whole and ends before them.
std::vector<std::size_t> cell_counts(std::string_view text, char separator,
                                     bool whole) {
  Csv_rows rows(text, separator, whole);
  Table_row row;
  std::vector<std::size_t> counts;
  while (counts.size() < lines_looked_at && rows.read(row))
    if (!is_blank(row)) counts.push_back(row.size);
  return counts;
}

// On how many lines the separator cuts the most lines into one number of
// cells, more than one; 0 where that is fewer than half of them.
std::size_t agreement(const std::vector<std::size_t>& counts) {
  std::map<std::size_t, std::size_t> lines;
  for (const std::size_t n : counts)
    if (n > 1) ++lines[n];
  std::size_t most = 0;
  for (const auto& [cells, n] : lines) most = std::max(most, n);
  return 2 * most >= counts.size() ? most : 0;
}

}  // namespace

Csv_dialect read_dialect(Csv_decoder& decoder) {
  Csv_dialect dialect;
  std::string& text = dialect.start;
  bool more = true;
  const auto read_more = [&] {
    const std::string_view block = decoder.next_block();
    more = !block.empty();
    text += block;
  };
  while (more && text.size() < 6) read_more();
  if (text.size() >= 5 && text.starts_with("sep=") && !ends_line(text[4]) &&
      (text.size() == 5 || ends_line(text[5]))) {
    const char named = text[4];
    std::size_t after = std::min<std::size_t>(text.size(), 6);
    // CR LF is one line end, and its LF may not have come yet.
    if (text.size() > 5 && text[5] == '\r') {
      while (more && text.size() < 7) read_more();
      if (text.size() > 6 && text[6] == '\n') ++after;
    }
    if (named != '\t' && named != ';' && named != ',' && named != '|') {
      dialect.error = Diagnostic{1, 4, Unknown_separator{named}};
      return dialect;
    }
    dialect.separator = named;
    text.erase(0, after);
    dialect.line = 2;
    dialect.offset = after;
    return dialect;
  }
  constexpr char candidates[] = {'\t', ';', ','};
  for (;;) {
    const bool whole = !more || text.size() >= most_looked_at;
    std::vector<std::size_t> counts[std::size(candidates)];
    bool enough = true;
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
      counts[i] = cell_counts(text, candidates[i], whole);
      enough = enough && counts[i].size() == lines_looked_at;
    }
    if (!enough && !whole) {
      read_more();
      continue;
    }
    // Where no line holds anything, nothing is to be cut.
    if (std::all_of(std::begin(counts), std::end(counts),
                    [](const auto& c) { return c.empty(); })) {
      dialect.separator = ',';
      return dialect;
    }
    std::size_t best = 0;
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
      const std::size_t lines = agreement(counts[i]);
      if (lines > best) {
        best = lines;
        dialect.separator = candidates[i];
      }
    }
    if (!dialect.separator) dialect.error = Diagnostic{0, 0, No_separator{}};
    return dialect;
  }
}

}  // namespace failing_students
