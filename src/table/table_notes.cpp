#include "table/table_notes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "table/cells.h"
#include "text/name_hash.h"

namespace failing_students {

void Table_notes::take(const Student_info& s, std::uintmax_t line,
                       std::uintmax_t offset,
                       const std::vector<std::size_t>& empty,
                       const std::vector<std::size_t>& graded,
                       const std::optional<Computed_candidate>& candidate) {
  // Only the rows that are used say which columns students have grades in.
  bool newly_graded = false;
  for (const std::size_t i : graded) {
    if (graded_.size() <= i) graded_.resize(i + 1, false);
    if (graded_[i]) continue;
    graded_[i] = true;
    newly_graded = true;
  }
  see_name(s.name, line);
  const bool candidate_open = candidate_may_be_ != 0;
  hand_on(s, candidate);
  if (newly_graded || (candidate_open && candidate_may_be_ == 0))
    say_waiting_gaps();
  if (empty.empty()) return;
  // Said at once where it can be, so that only the rows before a column's
  // first grade are kept.
  Gap gap{line, offset, excerpt_of(s.name), empty};
  if (ready(gap)) {
    say_gap(gap);
    return;
  }
  waiting_gaps_.push_back(std::move(gap));
}

bool Table_notes::holds_grades(std::size_t column) const {
  if (column >= graded_.size() || !graded_[column]) return false;
  return candidate_may_be_ == 0 || column != header_.layout().maybe_computed;
}

bool Table_notes::ready(const Gap& gap) const {
  return std::all_of(gap.columns.begin(), gap.columns.end(),
                     [&](std::size_t c) { return holds_grades(c); });
}

void Table_notes::say_waiting_gaps() {
  auto kept = waiting_gaps_.begin();
  for (Gap& gap : waiting_gaps_) {
    if (ready(gap)) {
      say_gap(gap);
      continue;
    }
    if (&*kept != &gap) *kept = std::move(gap);
    ++kept;
  }
  waiting_gaps_.erase(kept, waiting_gaps_.end());
}

// Names the columns of a row's empty cells that hold grades, if any.
void Table_notes::say_gap(Gap& gap) {
  Missing_grades missing{std::move(gap.name), {}};
  for (const std::size_t c : gap.columns)
    if (c < graded_.size() && graded_[c])
      missing.columns.push_back(header_.column(c));
  if (missing.columns.empty()) return;
  sink_.take_diagnostic({gap.line, gap.offset, std::move(missing)});
}

void Table_notes::finish() {
  // A column that every row has as the sum or mean of the others is
  // computed, and no homework.
  if (candidate_may_be_ != 0 && any_candidate_) {
    leave_out_candidate();
  } else if (any_candidate_ && header_.layout().homework_by_place) {
    // Homework taken by the columns' places, one of them unlike the others
    // and not their sum or mean: which are homework is not known.
    Unsettled_column unsettled{Role::homework, {}};
    for (const std::size_t i : header_.layout().homework)
      unsettled.candidates.push_back(header_.column(i));
    sink_.take_diagnostic(
        {header_.line(), header_.offset(), std::move(unsettled)});
  }
  if (fractions_.told()) {
    sink_.take_diagnostic({0, 0, Grades_as_fractions{}});
    for (Student_info& s : held_) {
      s.midterm = as_percentage(s.midterm);
      s.final = as_percentage(s.final);
      for (double& h : s.homework) h = as_percentage(h);
    }
  }
  release_held();
  const std::vector<Repeat> repeats = repeated_names();
  auto next = repeats.begin();
  const auto say_repeats_before = [&](std::uintmax_t line) {
    for (; next != repeats.end() && next->line < line; ++next)
      sink_.take_diagnostic({next->line, 0, Repeated_name{next->first_line}});
  };
  for (Gap& gap : waiting_gaps_) {
    say_repeats_before(gap.line + 1);
    say_gap(gap);
  }
  waiting_gaps_ = {};
  say_repeats_before(UINTMAX_MAX);
}

void Table_notes::see_name(std::string_view name, std::uintmax_t line) {
  // Beyond four thousand million lines, names are not compared.
  if (line > UINT32_MAX) return;
  if (names_in_last_block_ == names_per_block) {
    // Left unset: a block's pages cost nothing until names are written.
    name_blocks_.emplace_back(new Name_seen[names_per_block]);
    names_in_last_block_ = 0;
  }
  const std::uint64_t hash = hash_name(name);
  name_blocks_.back()[names_in_last_block_++] = {
      static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(hash),
      static_cast<std::uint32_t>(line)};
}

// The rows whose name an earlier row has too, in the order of their lines.
std::vector<Table_notes::Repeat> Table_notes::repeated_names() {
  const auto before = [](const Name_seen& a, const Name_seen& b) {
    return a.hash() != b.hash() ? a.hash() < b.hash() : a.line < b.line;
  };
  // Each block sorted, then all merged in that order by a heap of the
  // blocks' fronts, the least on top.
  struct Front {
    const Name_seen* at;
    const Name_seen* end;
  };
  std::vector<Front> fronts;
  for (std::size_t b = 0; b < name_blocks_.size(); ++b) {
    Name_seen* const first = name_blocks_[b].get();
    Name_seen* const last =
        first +
        (b + 1 == name_blocks_.size() ? names_in_last_block_ : names_per_block);
    std::sort(first, last, before);
    if (first != last) fronts.push_back({first, last});
  }
  const auto after = [&](const Front& x, const Front& y) {
    return before(*y.at, *x.at);
  };
  std::make_heap(fronts.begin(), fronts.end(), after);
  std::vector<Repeat> repeats;
  std::optional<Name_seen> first_of_hash;
  while (!fronts.empty()) {
    std::pop_heap(fronts.begin(), fronts.end(), after);
    Front& front = fronts.back();
    const Name_seen name = *front.at;
    if (first_of_hash && first_of_hash->hash() == name.hash())
      repeats.push_back({name.line, first_of_hash->line});
    else
      first_of_hash = name;
    if (++front.at == front.end)
      fronts.pop_back();
    else
      std::push_heap(fronts.begin(), fronts.end(), after);
  }
  name_blocks_.clear();
  name_blocks_.shrink_to_fit();
  names_in_last_block_ = names_per_block;
  std::sort(repeats.begin(), repeats.end(),
            [](const Repeat& a, const Repeat& b) { return a.line < b.line; });
  return repeats;
}

void Table_notes::see_fractions(
    const Student_info& s, const std::optional<Computed_candidate>& candidate) {
  const bool without_candidate = candidate_may_be_ != 0;
  if (!fractions_.all &&
      (!without_candidate || !fractions_without_candidate_.all))
    return;
  // Points out of a maximum are no fractions of 1.
  if (s.maxima) {
    fractions_.all = fractions_without_candidate_.all = false;
    return;
  }
  fractions_.see(s.midterm);
  fractions_.see(s.final);
  for (const double h : s.homework) fractions_.see(h);
  // Every student is held while the column may be computed, so it is known
  // for each of them whether the class is one of fractions without it.
  if (!without_candidate) return;
  fractions_without_candidate_.see(s.midterm);
  fractions_without_candidate_.see(s.final);
  for (std::size_t i = 0; i < s.homework.size(); ++i)
    if (!candidate || i != candidate->index)
      fractions_without_candidate_.see(s.homework[i]);
}

void Table_notes::test_candidate(const Student_info& s,
                                 const Computed_candidate& c) {
  any_candidate_ = true;
  const double value = s.homework[c.index];
  double sum = 0;
  std::size_t others = 0;
  for (std::size_t i = 0; i < s.homework.size(); ++i) {
    if (i == c.index) continue;
    sum += s.homework[i];
    ++others;
  }
  if (others == 0) {
    candidate_may_be_ = 0;
    return;
  }
  if (const auto weight = header_.layout().computed_weight) {
    if (!(value >= 0 && value <= *weight)) candidate_may_be_ = 0;
    return;
  }
  // To the decimals the value is written with.
  const double half_unit = 0.5 * std::pow(10.0, -c.decimals);
  const auto fits = [&](double x) {
    return std::abs(value - x) <=
           half_unit + 1e-12 * std::max(1.0, std::abs(x));
  };
  if (!fits(sum)) candidate_may_be_ &= ~unsigned{may_be_sum};
  if (!fits(sum / static_cast<double>(others)))
    candidate_may_be_ &= ~unsigned{may_be_mean};
  if (homework_columns_ < 2 ||
      !fits(sum / static_cast<double>(homework_columns_ - 1)))
    candidate_may_be_ &= ~unsigned{may_be_mean_of_all};
}

void Table_notes::leave_out_candidate() {
  auto at = held_candidates_.begin();
  // The records of a class share their maxima, and so their copies without
  // the column.
  std::shared_ptr<const Grade_maxima> with, without;
  for (Student_info& s : held_) {
    if (*at) {
      const auto index = static_cast<std::ptrdiff_t>((*at)->index);
      s.homework.erase(s.homework.begin() + index);
      if (s.maxima && s.maxima != with) {
        with = s.maxima;
        Grade_maxima m = *s.maxima;
        if (index < static_cast<std::ptrdiff_t>(m.homework.size()))
          m.homework.erase(m.homework.begin() + index);
        without = std::make_shared<const Grade_maxima>(std::move(m));
      }
      if (s.maxima) s.maxima = without;
    }
    ++at;
  }
  const std::size_t column = *header_.layout().maybe_computed;
  if (column < graded_.size()) graded_[column] = false;
  if (const auto weight = header_.layout().computed_weight) {
    sink_.take_diagnostic({header_.line(), header_.offset(),
                           Weighted_column{header_.column(column), *weight}});
  } else {
    Computed_column note{
        header_.column(column), {}, (candidate_may_be_ & may_be_sum) == 0};
    for (const std::size_t i : header_.layout().homework)
      if (i != column) note.parts.push_back(header_.column(i));
    sink_.take_diagnostic({header_.line(), header_.offset(), std::move(note)});
  }
  fractions_ = fractions_without_candidate_;
}

void Table_notes::release_held() {
  // One at a time, so that the class is not held twice over.
  while (!held_.empty()) {
    sink_.take_student(held_.front());
    held_.pop_front();
  }
  held_candidates_.clear();
}

// Hands a student on, or, for a sink that keeps students, holds it while
// every grade so far lies between 0 and 1, as the class may be one of
// percentages saved as fractions, or while the candidate column may still be
// computed.
void Table_notes::hand_on(const Student_info& s,
                          const std::optional<Computed_candidate>& candidate) {
  see_fractions(s, candidate);
  if (candidate_may_be_ != 0 && candidate) test_candidate(s, *candidate);
  if (sink_.keeps_students() && (fractions_.all || candidate_may_be_ != 0)) {
    held_.push_back(s);
    held_candidates_.push_back(candidate);
    return;
  }
  release_held();
  sink_.take_student(s);
}

}  // namespace failing_students
