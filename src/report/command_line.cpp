/*
 * Turns the command line into one set of report options and a list of files, then hands both to
 * report and returns its exit status. A single pass over the arguments matches each option against
 * a table, takes its value and fills in the column choices; an argument at fault ends the run
 * there with the usage status. What depends on several options together is checked only after that
 * pass, so --csv may follow the options that need it. Help or version is answered before those
 * checks and before any input is read.
 */
#include "report/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/diagnostics.h"
#include "report/exit_status.h"
#include "report/output_errors.h"
#include "report/report.h"
#include "roles.h"
#include "table/columns.h"
#include "text/number_extraction.h"
#include "text/safe_display.h"
#include "text/shell_word.h"
#include "version.h"

namespace failing_students {

namespace {

// A summary; the manual page has the rules whole.
constexpr std::string_view help_text =
    "Usage: failing-students [--csv] [--check] [--out-of MAX] [FILE]...\n"
    "       failing-students --csv [--check] [--name COLUMN] [--midterm "
    "COLUMN]\n"
    "                        [--final COLUMN] [--homework COLUMN]... "
    "[FILE]...\n"
    "       failing-students [--check] [--sheet SHEET] WORKBOOK...\n"
    "       failing-students --help | --version\n"
    "\n"
    "Reads a class from the FILEs (standard input where there is none, or for\n"
    "-) and writes the students who fail, one line each with the name and the\n"
    "final grade, in name order. A record is a name, a midterm grade, a final\n"
    "exam grade and any number of homework grades, separated by white space.\n"
    "The final grade is 20% of the midterm, 40% of the final exam and 40% of\n"
    "the median homework grade; below 60 fails, decided exactly on the grades\n"
    "as written, so that an exact 60 passes. Diagnostics name the file and\n"
    "line; warnings and notes change neither the report nor the status.\n"
    "\n"
    "Options (a long option may be shortened to any start that names no\n"
    "other; a value may follow '='):\n"
    "  --csv      read spreadsheet exports: CSV with a tab, ';' or ',' "
    "between\n"
    "             cells, columns found by the header's words in seven\n"
    "             languages, rows that are no students left out with a note\n"
    "  --check    write every diagnostic of the class and a count, no report\n"
    "  --name COLUMN, --midterm COLUMN, --final COLUMN, --homework COLUMN\n"
    "             with --csv, the column of a role: a header's text, whole,\n"
    "             or a number from 1; --name twice for a first and a last\n"
    "             name; --homework as often as needed, '*' matching any text\n"
    "  --out-of MAX, --out-of COLUMN=MAX\n"
    "             the maximum of every grade (100 where none is given), or\n"
    "             of one column's (with --csv): each grade is read as its\n"
    "             percentage of it, and one above it is an error\n"
    "  --sheet SHEET\n"
    "             the sheet of a workbook (.xlsx, .ods, .xls, found by its\n"
    "             content) to read: its name, or its number from 1\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 the report was written (for a check: no error and no\n"
    "warning); 1 a record, a row or a file could not be used, memory ran\n"
    "out or the report could not be written (for a check: any error or\n"
    "warning); 2 wrong usage.\n"
    "\n"
    "See failing-students(1) for the rules of every format and diagnostic.\n";

int write_help_or_version(std::string_view request, std::ostream& out,
                          std::ostream& err) {
  // flush_output gives errno as the reason for a failed write, so a value left by an earlier call
  // would be reported as the cause.
  errno = 0;
  if (request == "--help")
    out << help_text;
  else
    out << "failing-students " << FAILING_STUDENTS_VERSION << '\n';
  return flush_output(out, err) ? exit_ok : exit_failure;
}

// Returns the usage status so that a caller can write the message and leave in one return
// statement.
int refuse_usage(const std::string& what, std::ostream& err) {
  write_diagnostic(err, what +
                            "\n"
                            "Try 'failing-students --help' for more "
                            "information.");
  return exit_usage;
}

int refuse_option(std::string_view arg, std::ostream& err) {
  return refuse_usage("unrecognized option '" + safe_display(arg) + "'", err);
}

// The program's options, and whether each takes a value.
struct Option {
  std::string_view name;
  bool takes_value;
};

// A new entry needs its own branch in run. Without one, an option that takes no value is kept as a
// request and answered with the version, and one that takes a value goes on to choose_column. The
// order here is also the order in which the candidates of an ambiguous option are listed.
constexpr Option options_known[] = {{"--csv", false},  {"--check", false},
                                    {"--name", true},  {"--midterm", true},
                                    {"--final", true}, {"--homework", true},
                                    {"--sheet", true}, {"--out-of", true},
                                    {"--help", false}, {"--version", false}};

// The option that an argument names, as GNU tools read one: its name
// whole, or an unambiguous start of it, before any "=value"; where it is
// ambiguous, the candidates, each as " '--name'".
struct Option_match {
  // Null both for an unknown option and for an ambiguous one; candidates is empty for the first
  // and filled for the second, which is how run picks its message.
  const Option* option = nullptr;
  std::string candidates;
};

// With "--c=5" the name is "--c", which begins both --csv and --check: found is 2, so option is
// null and candidates is " '--csv' '--check'". With "--cs" only --csv is left, found is 1, and
// candidates is cleared again.
Option_match match_option(std::string_view arg) {
  const std::string_view name = arg.substr(0, arg.find('='));
  Option_match match;
  std::size_t found = 0;
  for (const Option& o : options_known) {
    // A whole name wins at once, whatever was collected before it, so an option stays usable even
    // if its name begins a longer one.
    if (o.name == name) return {&o, {}};
    if (!o.name.starts_with(name)) continue;
    match.option = &o;
    match.candidates += " '" + std::string(o.name) + "'";
    ++found;
  }
  if (found != 1) match.option = nullptr;
  if (found < 2) match.candidates.clear();
  return match;
}

// A maximum as --out-of gives it: a number above 0, written whole.
std::optional<double> maximum_of(std::string_view text) {
  double x = 0;
  const std::optional<std::size_t> taken = extract_number(text, x);
  // Text left over after the number, as in "20x", makes this no maximum. Writing the test as !(x >
  // 0) turns away NaN as well as zero and negative numbers, since every comparison with NaN is
  // false; infinity passes that test and needs isfinite.
  if (!taken || *taken != text.size() || !(x > 0) || !std::isfinite(x))
    return std::nullopt;
  return x;
}

// Takes --out-of's MAX, or COLUMN=MAX, into choice; false where it is
// neither.
bool choose_maximum(std::string_view value, Column_choice& choice) {
  // The whole value is tried as a number first. A later plain MAX replaces an earlier one, while
  // maxima for columns add up.
  if (const auto all = maximum_of(value)) {
    choice.out_of = all;
    return true;
  }
  // The last '=' divides the value, so a column's text may hold one itself: "a=b=50" gives the
  // column "a=b" a maximum of 50. An '=' at the very start would leave no column and is refused.
  const std::size_t equals = value.rfind('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  const auto one = maximum_of(value.substr(equals + 1));
  if (!one) return false;
  choice.column_out_of.emplace_back(value.substr(0, equals), *one);
  return true;
}

// Takes the column that option names into choice. Returns false where the
// option may not be given again.
bool choose_column(std::string_view option, std::string column,
                   Column_choice& choice) {
  // An option without a role counts as homework here, so options such as --sheet and --out-of must
  // be dealt with before this is called.
  switch (role_of_option(option).value_or(Role::homework)) {
    case Role::name:
      // The third --name is refused before anything is added. A repeated --midterm or --final
      // replaces the earlier column instead, and --homework adds one each time.
      if (choice.name.size() == 2) return false;
      choice.name.push_back(std::move(column));
      break;
    case Role::midterm:
      choice.midterm = std::move(column);
      break;
    case Role::final:
      choice.final = std::move(column);
      break;
    case Role::homework:
    case Role::status:  // which no option names
      choice.homework.push_back(std::move(column));
      break;
  }
  return true;
}

// "--midterm and --final name the same column 'Final'" where two roles are
// given one column by the same text, which would read one grade as both;
// empty where none are.
std::string column_named_twice(const Column_choice& choice) {
  // Pairs of an option and its column, as views into choice, which outlives them. They are
  // gathered in a fixed order, so the message names --midterm before --final however they were
  // given.
  std::vector<std::pair<std::string_view, std::string_view>> named;
  const auto option = [](Role role) { return row_of(role).option; };
  for (const std::string& column : choice.name)
    named.emplace_back(option(Role::name), column);
  if (choice.midterm)
    named.emplace_back(option(Role::midterm), *choice.midterm);
  if (choice.final) named.emplace_back(option(Role::final), *choice.final);
  for (const std::string& column : choice.homework)
    named.emplace_back(option(Role::homework), column);
  // Each pair is compared once, and the first match is returned. Two --name options with the same
  // column are caught too; only homework against homework is let through.
  for (std::size_t i = 0; i < named.size(); ++i)
    for (std::size_t j = i + 1; j < named.size(); ++j) {
      // Homework columns named twice are still homework.
      if (named[i].first == option(Role::homework) &&
          named[j].first == option(Role::homework))
        continue;
      if (same_column_text(named[i].second, named[j].second))
        return std::string(named[i].first) + " and " +
               std::string(named[j].first) + " name the same column '" +
               safe_display(named[j].second) + "'";
    }
  return {};
}

}  // namespace

int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err, Name_display names,
        const Run_hooks& hooks) {
  // Covers the parsing as well as the report, so memory running out in either ends with a message
  // and the failure status. Other exceptions pass through to the caller.
  try {
    std::string_view request;
    Report_options options;
    options.names = names;
    options.hooks = hooks;
    Class_files files;
    bool options_ended = false;
    std::string_view first_column_option;
    for (std::size_t a = 0; a < args.size(); ++a) {
      const std::string_view arg = args[a];
      // A lone "-" is kept as a file name, which report reads as standard input. Files and options
      // may be mixed until "--", after which even "--csv" is a file.
      if (options_ended || arg == "-" || !arg.starts_with('-')) {
        files.push_back(arg);
        continue;
      }
      if (arg == "--") {
        options_ended = true;
        continue;
      }
      // No option has a short form, so a single dash followed by anything is unrecognized.
      if (!arg.starts_with("--")) return refuse_option(arg, err);
      const Option_match match = match_option(arg);
      if (match.option == nullptr) {
        if (match.candidates.empty()) return refuse_option(arg, err);
        return refuse_usage(
            "option '" + safe_display(arg.substr(0, arg.find('='))) +
                "' is ambiguous; possibilities:" + match.candidates,
            err);
      }
      const std::string_view option = match.option->name;
      const auto equals = arg.find('=');
      // As given, for a command a message suggests: the option's whole
      // name, and its value.
      options.given += std::string(option) + ' ';
      if (!match.option->takes_value) {
        if (equals != std::string_view::npos)
          return refuse_usage(
              "option '" + std::string(option) + "' doesn't allow an argument",
              err);
        if (option == "--csv")
          options.format = Class_format::csv;
        else if (option == "--check")
          options.use = Reading_use::check;
        else if (request.empty())
          request = option;
        continue;
      }
      std::string value;
      if (equals != std::string_view::npos) {
        // An '=' with nothing after it gives an empty value and does not reach for the next
        // argument.
        value = arg.substr(equals + 1);
      } else if (a + 1 < args.size()) {
        // The next argument is the value whatever it looks like: after "--name", a "--csv" is
        // taken as the column's text. Advancing a keeps the loop from reading it again as an
        // option or a file.
        value = args[++a];
      } else {
        return refuse_usage(
            "option '" + std::string(option) + "' requires an argument", err);
      }
      // Goes in before the blank that ends given: "--sheet " has 8 characters, and inserting at 7
      // makes "--sheet=Marks " where shell_word gives Marks.
      options.given.insert(options.given.size() - 1, '=' + shell_word(value));
      if (option == "--sheet") {
        options.sheet = std::move(value);
        continue;
      }
      if (option == "--out-of") {
        if (!choose_maximum(value, options.columns))
          return refuse_usage(
              "--out-of takes MAX or COLUMN=MAX, MAX a number "
              "above 0, not '" +
                  safe_display(value) + "'",
              err);
        // Only the COLUMN=MAX form needs --csv. A plain MAX leaves column_out_of as it was, and so
        // is accepted for every format.
        if (!options.columns.column_out_of.empty() &&
            first_column_option.empty())
          first_column_option = "--out-of COLUMN=MAX";
        continue;
      }
      if (!choose_column(option, std::move(value), options.columns))
        return refuse_usage(
            "--name names a column at most twice: the "
            "first and the last name",
            err);
      if (first_column_option.empty()) first_column_option = option;
    }
    // Waits for the end of the loop, so a faulty argument after --help is still refused.
    if (!request.empty()) return write_help_or_version(request, out, err);
    if (!first_column_option.empty() && options.format != Class_format::csv)
      return refuse_usage(std::string(first_column_option) +
                              " names a column of a spreadsheet export, "
                              "and is given only with --csv",
                          err);
    if (const std::string twice = column_named_twice(options.columns);
        !twice.empty())
      return refuse_usage(twice, err);
    return report(files, in, out, err, options);
  } catch (const std::bad_alloc&) {
    write_out_of_memory(err);
    return exit_failure;
  }
}

}  // namespace failing_students
