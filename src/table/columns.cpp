#include "table/columns.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "table/column_words.h"
#include "table/maxima.h"
#include "text/letter_folding.h"

namespace failing_students {

namespace {

using Words = std::vector<std::string>;

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text fits pattern, without case, '*' in it matching any text.
bool fits(std::string_view text, std::string_view pattern) {
  // The classic walk: on a mismatch, let the last '*' take one more byte.
  std::size_t t = 0;
  std::size_t p = 0;
  std::optional<std::size_t> star;
  std::size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && lower(pattern[p]) == lower(text[t])) {
      ++p;
      ++t;
    } else if (star) {
      p = *star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Settles the roles one by one, each column taken at most once.
class Layout_maker {
 public:
  Layout_maker(const std::vector<std::string>& header,
               const Column_choice& choice, std::size_t row_width)
      : header_(header),
        choice_(choice),
        width_(header.empty() ? row_width : header.size()) {
    for (const std::string& cell : header_)
      words_.push_back(read_column_words(cell));
    // A column weighted in its label beside one of the same words without
    // the weight is the weighted part of that one ("Homework (40%)" beside
    // "Homework"): computed.
    for (std::size_t i = 0; i < header_.size(); ++i) {
      if (!holds_weight(header_[i])) continue;
      const std::vector<std::string> words = words_of(header_[i]);
      for (std::size_t j = 0; j < header_.size(); ++j)
        if (j != i && !holds_weight(header_[j]) &&
            words_of(header_[j]) == words)
          words_[i].computed = true;
    }
    role_.assign(header_.size(), false);
  }

  std::variant<Column_layout, Layout_error> make() {
    if (!take_chosen() || !take_chosen_maxima()) return std::move(*error_);
    // A column that says whether the student is still enrolled holds no
    // grade, whatever its place.
    for (std::size_t i = 0; i < header_.size(); ++i)
      if (words_[i].status && !has_role(i)) {
        layout_.status = i;
        give_role(i);
        break;
      }
    if (!settle_name() || !settle_exams() || !settle_homework())
      return std::move(*error_);
    for (const std::size_t i : layout_.homework) give_role(i);
    for (std::size_t i = 0; i < header_.size(); ++i)
      if (!has_role(i)) layout_.unused.push_back(i);
    return std::move(layout_);
  }

 private:
  bool has_header() const { return !header_.empty(); }

  Column column(std::size_t i) const {
    return {i + 1, i < header_.size() && !header_[i].empty()
                       ? std::optional(excerpt_of(header_[i]))
                       : std::nullopt};
  }

  bool has_role(std::size_t i) const { return i < role_.size() && role_[i]; }

  void give_role(std::size_t i) {
    if (i >= role_.size()) role_.resize(i + 1, false);
    role_[i] = true;
  }

  // Free for a role found by its place: a column of no role whose words
  // say nothing else.
  bool free_at(std::size_t i) const {
    if (has_role(i)) return false;
    if (!has_header()) return true;
    if (i >= header_.size()) return false;
    const Column_words& w = words_[i];
    return !w.computed && !w.homework && !w.full_name && !w.first_name &&
           !w.last_name && !w.midterm && !w.final;
  }

  bool fail(Layout_error error) {
    error_ = std::move(error);
    return false;
  }

  bool unsettled(Role role, std::vector<std::size_t> columns) {
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    Unsettled_column error{role, {}};
    for (const std::size_t i : columns) error.candidates.push_back(column(i));
    return fail(error);
  }

  bool unmatched(std::optional<Role> role, const std::string& named) {
    Unmatched_column error{role, excerpt_of(named), {}, width_};
    for (std::size_t i = 0; i < header_.size(); ++i)
      error.header.push_back(column(i));
    return fail(error);
  }

  // The columns named: by the whole text of their header, without case
  // ('*' matching any text where wildcards is set), else by number.
  std::vector<std::size_t> columns_named(std::string_view named,
                                         bool wildcards) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < header_.size(); ++i)
      if (wildcards ? fits(header_[i], named)
                    : same_column_text(header_[i], named))
        found.push_back(i);
    if (!found.empty()) return found;
    if (named.empty() ||
        named.find_first_not_of("0123456789") != std::string_view::npos)
      return found;
    // Beyond any column there is, or any a row could hold.
    if (named.size() > 9) return found;
    const std::size_t number = std::stoul(std::string(named));
    if (number >= 1 && number <= width_) found.push_back(number - 1);
    return found;
  }

  // The columns of the maxima the user gives (--out-of COLUMN=MAX).
  bool take_chosen_maxima() {
    for (const auto& [named, maximum] : choice_.column_out_of) {
      const std::vector<std::size_t> found = columns_named(named, false);
      if (found.empty()) return unmatched(std::nullopt, named);
      for (const std::size_t i : found)
        layout_.chosen_maxima.emplace_back(i, maximum);
    }
    return true;
  }

  bool take_one(Role role, const std::string& named, std::size_t& taken) {
    const std::vector<std::size_t> found = columns_named(named, false);
    if (found.empty()) return unmatched(role, named);
    taken = found.front();
    for (const auto& [at, first] : chosen_)
      if (at == taken)
        return fail(Column_named_twice{first, role, column(taken)});
    chosen_.emplace_back(taken, role);
    give_role(taken);
    return true;
  }

  // The columns the command line names come first: the words find the
  // other roles among the rest.
  bool take_chosen() {
    for (const std::string& named : choice_.name) {
      std::size_t i = 0;
      if (!take_one(Role::name, named, i)) return false;
      if (chosen_name_.empty()) layout_.name.clear();
      chosen_name_.push_back(i);
      layout_.name.push_back(i);
    }
    if (choice_.midterm &&
        !take_one(Role::midterm, *choice_.midterm, layout_.midterm))
      return false;
    if (choice_.final && !take_one(Role::final, *choice_.final, layout_.final))
      return false;
    return true;
  }

  bool settle_name() {
    if (!chosen_name_.empty()) {
      // Joined as given; a last name first is followed by a comma.
      layout_.last_name_first = chosen_name_.size() > 1 && has_header() &&
                                chosen_name_[0] < words_.size() &&
                                words_[chosen_name_[0]].last_name;
      return true;
    }
    std::vector<std::size_t> full;
    std::vector<std::size_t> first;
    std::vector<std::size_t> last;
    for (std::size_t i = 0; i < header_.size(); ++i) {
      if (has_role(i)) continue;
      if (words_[i].full_name) full.push_back(i);
      if (words_[i].first_name) first.push_back(i);
      if (words_[i].last_name) last.push_back(i);
    }
    // "Nom" beside "Prénom" is the last name, "Nombre" beside "Apellidos"
    // the first.
    const bool any_first = !first.empty();
    const bool any_last = !last.empty();
    std::erase_if(full, [&](std::size_t i) {
      if (any_first && words_[i].last_name_beside_first) {
        last.push_back(i);
        return true;
      }
      if (any_last && words_[i].first_name_beside_last) {
        first.push_back(i);
        return true;
      }
      return false;
    });
    if (full.size() > 1) return unsettled(Role::name, full);
    if (full.size() == 1) {
      layout_.name = full;
    } else if (first.size() > 1 || last.size() > 1) {
      first.insert(first.end(), last.begin(), last.end());
      return unsettled(Role::name, first);
    } else if (!first.empty() || !last.empty()) {
      layout_.name = first;
      layout_.name.insert(layout_.name.end(), last.begin(), last.end());
      std::sort(layout_.name.begin(), layout_.name.end());
      layout_.last_name_first =
          !first.empty() && !last.empty() && last.front() < first.front();
    } else if (!has_role(0) && (!has_header() ||
                                (!words_[0].midterm && !words_[0].final &&
                                 !words_[0].homework && !words_[0].computed))) {
      // The first column, as in an export without a header, where its
      // words do not say it holds grades.
      layout_.name = {0};
      layout_.name_by_place = has_header();
    } else {
      return unsettled(Role::name, {});
    }
    for (const std::size_t i : layout_.name) give_role(i);
    return true;
  }

  // The columns whose words name an exam, and the computed ones among
  // them, which are only candidates.
  void exam_columns(bool midterm, std::vector<std::size_t>& found,
                    std::vector<std::size_t>& computed) const {
    for (std::size_t i = 0; i < header_.size(); ++i) {
      const Column_words& w = words_[i];
      if (!(midterm ? w.midterm : w.final)) continue;
      if (w.computed)
        computed.push_back(i);
      else if (!has_role(i))
        found.push_back(i);
    }
  }

  bool settle_exams() {
    std::vector<std::size_t> midterms;
    std::vector<std::size_t> computed_midterms;
    std::vector<std::size_t> finals;
    std::vector<std::size_t> computed_finals;
    exam_columns(true, midterms, computed_midterms);
    exam_columns(false, finals, computed_finals);
    // Of two with a role's word, one with an exam's word is the exam
    // ("Final exam" over "Final project").
    for (std::vector<std::size_t>* found : {&midterms, &finals}) {
      std::vector<std::size_t> exams;
      for (const std::size_t i : *found)
        if (words_[i].exam) exams.push_back(i);
      if (found->size() > 1 && exams.size() == 1) *found = exams;
    }
    // An exam of no kind said is the final where no column says final, and
    // the midterm where one does and none says midterm.
    std::vector<std::size_t> exams;
    for (std::size_t i = 0; i < header_.size(); ++i) {
      const Column_words& w = words_[i];
      if (w.exam && !w.midterm && !w.final && !w.homework && !w.computed &&
          !has_role(i))
        exams.push_back(i);
    }
    if (exams.size() == 1 && !choice_.final && finals.empty() &&
        computed_finals.empty()) {
      finals = exams;
    } else if (exams.size() == 1 && !choice_.midterm && midterms.empty() &&
               computed_midterms.empty() &&
               (finals.size() == 1 || choice_.final)) {
      midterms = exams;
    }
    // Two exams of no kind, where no column says which is which: the
    // midterm and the final in their order, never a column by its place.
    if (exams.size() == 2 && !choice_.midterm && !choice_.final &&
        midterms.empty() && finals.empty() && computed_midterms.empty() &&
        computed_finals.empty()) {
      midterms = {exams[0]};
      finals = {exams[1]};
      layout_.exams_by_order = true;
    }
    // More, and none can be told from the others.
    if (exams.size() > 2 && !choice_.final && midterms.empty() &&
        finals.empty() && computed_midterms.empty() && computed_finals.empty())
      return unsettled(Role::final, exams);
    const auto unsettled_exam = [&](Role role, std::vector<std::size_t> found,
                                    const std::vector<std::size_t>& computed) {
      found.insert(found.end(), computed.begin(), computed.end());
      return unsettled(role, std::move(found));
    };
    bool midterm = choice_.midterm.has_value();
    bool final = choice_.final.has_value();
    if (!midterm && midterms.size() > 1)
      return unsettled_exam(Role::midterm, midterms, computed_midterms);
    if (!final && finals.size() > 1)
      return unsettled_exam(Role::final, finals, computed_finals);
    if (!midterm && midterms.size() == 1) {
      layout_.midterm = midterms.front();
      give_role(layout_.midterm);
      midterm = true;
    }
    if (!final && !finals.empty()) {
      if (has_role(finals.front()))
        return unsettled_exam(Role::final, finals, computed_finals);
      layout_.final = finals.front();
      give_role(layout_.final);
      final = true;
    }
    // One exam found where an export without words has it gives the place
    // of the other; one found elsewhere leaves the other unknown.
    if (midterm && !final) {
      if (layout_.midterm != 1 || !free_at(2))
        return unsettled(Role::final, computed_finals);
      layout_.final = 2;
      layout_.final_by_place = true;
    } else if (final && !midterm) {
      if (layout_.final != 2 || !free_at(1))
        return unsettled(Role::midterm, computed_midterms);
      layout_.midterm = 1;
      layout_.midterm_by_place = true;
    } else if (!midterm && !final) {
      if (!free_at(1)) return unsettled(Role::midterm, computed_midterms);
      if (!free_at(2)) return unsettled(Role::final, computed_finals);
      layout_.midterm = 1;
      layout_.final = 2;
      layout_.midterm_by_place = has_header();
      layout_.final_by_place = has_header();
    }
    give_role(layout_.midterm);
    give_role(layout_.final);
    return true;
  }

  bool settle_homework() {
    std::vector<std::size_t>& homework = layout_.homework;
    if (!choice_.homework.empty()) {
      layout_.every_other_column_is_homework = false;
      for (const std::string& named : choice_.homework) {
        bool any = false;
        for (const std::size_t i : columns_named(named, true)) {
          // Named whole, a column of a role named too is named twice; a
          // pattern leaves it to its role.
          if (named.find('*') == std::string::npos)
            for (const auto& [at, first] : chosen_)
              if (at == i)
                return fail(
                    Column_named_twice{first, Role::homework, column(i)});
          if (has_role(i)) continue;
          homework.push_back(i);
          any = true;
        }
        if (!any) return unmatched(Role::homework, named);
      }
      std::sort(homework.begin(), homework.end());
      homework.erase(std::unique(homework.begin(), homework.end()),
                     homework.end());
      return true;
    }
    if (!has_header()) return true;
    layout_.every_other_column_is_homework = false;
    std::vector<std::size_t> computed;
    for (std::size_t i = 0; i < header_.size(); ++i) {
      const Column_words& w = words_[i];
      if (has_role(i) || !w.homework) continue;
      if (w.computed)
        computed.push_back(i);
      else if (!w.midterm && !w.final)
        homework.push_back(i);
    }
    if (!homework.empty()) {
      // A weight in a label says more than words unlike the others'.
      find_weighted();
      if (!layout_.maybe_computed) find_maybe_computed();
      return true;
    }
    if (layout_.midterm != 1 || layout_.final != 2)
      return unsettled(Role::homework, computed);
    // After exams at their places, the columns that follow are homework
    // where their headers tell them apart by numbers alone.
    for (std::size_t i = layout_.final + 1; i < header_.size(); ++i)
      if (!has_role(i) && !words_[i].computed) homework.push_back(i);
    layout_.homework_by_place = true;
    const bool alike =
        !homework.empty() &&
        std::all_of(homework.begin(), homework.end(), [&](std::size_t i) {
          return words_[i].without_numbers ==
                 words_[homework.front()].without_numbers;
        });
    if (alike) return true;
    // One column unlike the others, which are alike, may be their sum or
    // mean ("Labs" after "Lab 1", "Lab 2"): the rows tell, and where it is
    // not, the homework is as unsettled as here.
    find_maybe_computed();
    if (layout_.maybe_computed) return true;
    computed.insert(computed.end(), homework.begin(), homework.end());
    return unsettled(Role::homework, computed);
  }

  // The first homework column, beside others, whose label carries a weight
  // ("Homework (40%)"): the rows tell whether it is the weighted part.
  void find_weighted() {
    const std::vector<std::size_t>& homework = layout_.homework;
    if (homework.size() < 2) return;
    for (const std::size_t i : homework)
      if (const auto weight = weight_in_label(header_[i])) {
        layout_.maybe_computed = i;
        layout_.computed_weight = weight;
        return;
      }
  }

  // The one homework column whose words, numbers aside, differ from those
  // the others, two at least, all share.
  void find_maybe_computed() {
    const std::vector<std::size_t>& homework = layout_.homework;
    if (homework.size() < 3) return;
    // Where one column alone differs, two of the first three share the
    // others' words: one pass then finds it, as an export may have
    // thousands of columns.
    const auto words = [&](std::size_t k) -> const Words& {
      return words_[homework[k]].without_numbers;
    };
    const Words& shared =
        words(0) == words(1) || words(0) == words(2) ? words(0) : words(1);
    std::optional<std::size_t> odd;
    for (const std::size_t i : homework) {
      if (words_[i].without_numbers == shared) continue;
      if (odd) return;
      odd = i;
    }
    if (odd) layout_.maybe_computed = *odd;
  }

  const std::vector<std::string>& header_;
  const Column_choice& choice_;
  std::vector<Column_words> words_;
  std::vector<bool> role_;
  // Up to the header's last column, or without one the first row's.
  std::size_t width_;
  std::vector<std::size_t> chosen_name_;
  // Each column the command line names, and for what.
  std::vector<std::pair<std::size_t, Role>> chosen_;
  Column_layout layout_;
  std::optional<Layout_error> error_;
};

}  // namespace

bool same_column_text(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

bool names_name_column(std::string_view cell) {
  const Column_words w = read_column_words(cell);
  return w.full_name || w.first_name || w.last_name;
}

bool holds_column_word(std::string_view cell) {
  return read_column_words(cell).any;
}

std::variant<Column_layout, Layout_error> lay_out_columns(
    const std::vector<std::string>& header, const Column_choice& choice,
    std::size_t row_width) {
  return Layout_maker(header, choice, row_width).make();
}

}  // namespace failing_students
