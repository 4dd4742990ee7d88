#include "table/maxima.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "text/letter_folding.h"
#include "text/number_extraction.h"

namespace failing_students {

namespace {

// Words that name the points a column is out of where a colon and a number
// follow them ("Total Pts: 50", "MaxPoints:50"), folded.
constexpr std::array<std::string_view, 14> points_words{
    "max points", "maximum points", "maxpoints", "max",    "maximum", "points",
    "pts",        "total pts",      "punkte",    "puntos", "punti",   "punten",
    "pontos",     "bareme"};

// Words that a number of points follows without a colon ("out of 50",
// "sur 20").
constexpr std::array<std::string_view, 3> out_of_words{"out of", "sur", "von"};

// Words that a number of points comes before, inside brackets ("(50
// pts)").
constexpr std::array<std::string_view, 8> points_after{
    "pts", "pt", "points", "punkte", "puntos", "punti", "punten", "pontos"};

// The folded names of rows of maxima.
constexpr std::string_view maxima_rows[] = {
    "bareme",
    "hochstpunktzahl",
    "max points",
    "max punkte",
    "max punten",
    "maximaal",
    "maximale punktzahl",
    "maximum",
    "maximum points",
    "out of",
    "points",
    "points max",
    "points possible",
    "pontos possiveis",
    "pontuacao maxima",
    "possible points",
    "pts",
    "punkte",
    "punteggio massimo",
    "puntos posibles",
    "puntuacion maxima",
};
static_assert(std::is_sorted(std::begin(maxima_rows), std::end(maxima_rows)));

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// A number at text[at] (digits, a decimal point or comma and more digits)
// and where it ends; none where there is none, or where '%' follows it,
// which makes it a weight.
std::optional<double> number_at(std::string_view text, std::size_t at,
                                std::size_t& end) {
  std::size_t i = at;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == at) return std::nullopt;
  std::string digits(text.substr(at, i - at));
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') &&
      is_digit(text[i + 1])) {
    digits += '.';
    ++i;
    for (; i < text.size() && is_digit(text[i]); ++i) digits += text[i];
  }
  end = i;
  if (skip_blanks(text, i) < text.size() && text[skip_blanks(text, i)] == '%')
    return std::nullopt;
  double x = 0;
  if (!extract_number(digits, x)) return std::nullopt;
  return x;
}

// Whether word stands whole at text[at].
bool word_at(std::string_view text, std::size_t at, std::string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  const std::size_t end = at + word.size();
  return (at == 0 || !is_letter(text[at - 1])) &&
         (end == text.size() || !is_letter(text[end]));
}

// The number that follows one of the words at text[at], after a colon
// where colon says so.
template <std::size_t N>
std::optional<double> after_word(std::string_view text, std::size_t at,
                                 const std::array<std::string_view, N>& words,
                                 bool colon) {
  for (const std::string_view w : words) {
    if (!word_at(text, at, w)) continue;
    std::size_t i = skip_blanks(text, at + w.size());
    if (colon) {
      if (i == text.size() || text[i] != ':') continue;
      i = skip_blanks(text, i + 1);
    }
    std::size_t end = 0;
    if (const auto x = number_at(text, i, end)) return x;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> maximum_in_label(std::string_view cell) {
  const std::string text = folded(cell);
  // How deep in brackets each place is: "(50 pts)" counts only inside them,
  // as "Homework 10 Points" is a label.
  int depth = 0;
  std::optional<double> found;
  for (std::size_t at = 0; at < text.size() && !found; ++at) {
    const char c = text[at];
    if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
    if ((c == ')' || c == ']' || c == '}' || c == '>') && depth > 0) --depth;
    if (c == '/' && (at == 0 || text[at - 1] == ' ' || text[at - 1] == '(' ||
                     text[at - 1] == '[')) {
      std::size_t end = 0;
      found = number_at(text, skip_blanks(text, at + 1), end);
      continue;
    }
    if (is_letter(c) && (at == 0 || !is_letter(text[at - 1]))) {
      found = after_word(text, at, points_words, true);
      if (!found) found = after_word(text, at, out_of_words, false);
      continue;
    }
    if (depth > 0 && is_digit(c) && (at == 0 || !is_digit(text[at - 1])) &&
        (at == 0 || text[at - 1] != '.')) {
      std::size_t end = 0;
      const auto x = number_at(text, at, end);
      const std::size_t next = skip_blanks(text, end);
      if (x && next > end)
        for (const std::string_view w : points_after)
          if (word_at(text, next, w)) found = x;
    }
  }
  if (found && *found <= 0) return std::nullopt;
  return found;
}

bool names_maxima_row(std::string_view name) {
  std::array<char, 48> buffer{};
  const std::optional<std::string_view> phrase = folded_phrase(name, buffer);
  return phrase && std::binary_search(std::begin(maxima_rows),
                                      std::end(maxima_rows), *phrase);
}

std::optional<double> weight_in_label(std::string_view cell) {
  for (std::size_t open = cell.find_first_of("([");
       open != std::string_view::npos;
       open = cell.find_first_of("([", open + 1)) {
    const char closing = cell[open] == '(' ? ')' : ']';
    const std::size_t close = cell.find(closing, open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inside = cell.substr(open + 1, close - open - 1);
    while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    if (inside.empty() || inside.back() != '%') continue;
    inside.remove_suffix(1);
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    std::size_t end = 0;
    const auto weight = number_at(inside, 0, end);
    if (weight && end == inside.size()) return weight;
  }
  return std::nullopt;
}

}  // namespace failing_students
