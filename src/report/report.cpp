#include "report/report.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <istream>
#include <iterator>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "Student_info.h"
#include "csv/csv_class.h"
#include "diagnostics/diagnostics.h"
#include "grading/extract_fails.h"
#include "grading/grade.h"
#include "input/file_buffer.h"
#include "input/file_state.h"
#include "input/input_kind.h"
#include "report/exit_status.h"
#include "report/output_errors.h"
#include "report/record_prefetch.h"
#include "text/safe_display.h"
#include "words/read_class.h"
#include "workbook/workbook_class.h"

namespace failing_students {

namespace {

Table_options csv_options(const Report_options& options) {
  return {options.use == Reading_use::check ? Header_note::always
                                            : Header_note::where_guessed,
          options.columns, false, options.given};
}

// A class as it is read: the students kept for the report (none for a
// check, whose memory does not grow with the class), and every diagnostic
// written at once and counted.
class Report_sink final : public Reading_sink {
 public:
  Report_sink(std::ostream& err, const Report_options& options)
      : err_(err), options_(options) {}

  // Diagnostics from here on are of input.
  void begin_input(const Input_name& input) {
    end_input();
    input_ = input;
    last_row_line_ = 0;
    rows_ = options_.format == Class_format::csv;
  }

  // The input is read as a table of rows, as a workbook is whatever the
  // format asked.
  void read_as_rows() { rows_ = true; }

  void take_student(const Student_info& s) override {
    if (options_.use != Reading_use::report) return;
    students_.push_back(s);
    if (options_.hooks.after_student != nullptr) options_.hooks.after_student();
  }

  bool keeps_students() const override {
    return options_.use == Reading_use::report;
  }

  // Says how many diagnostics of the input were not written, by cause.
  void end_input() {
    for (const auto& [cause, alike] : alike_)
      if (alike.unsaid > 0)
        write_diagnostic(err_,
                         {0, 0, More_alike{alike.unsaid, alike.last_line}},
                         input_, options_.use);
    alike_.clear();
  }

  void take_diagnostic(Diagnostic d) override {
    if (says(d)) write_diagnostic(err_, d, input_, options_.use);
    switch (kind_of(d)) {
      case Diagnostic_kind::error:
        ++errors_;
        break;
      case Diagnostic_kind::warning:
        ++warnings_;
        break;
      case Diagnostic_kind::note:
        ++notes_;
        break;
    }
    switch (effect_of(d)) {
      case Report_effect::none:
        break;
      case Report_effect::refuse:
        refused_ = true;
        break;
      case Report_effect::no_homework:
        refused_ = true;
        ++refusal_.students_without_homework;
        if (rows_) ++refusal_.unusable_rows;
        break;
      case Report_effect::unusable_row:
        refused_ = true;
        // A row's errors come together, and rows begin on lines of their
        // own.
        if (d.line != last_row_line_) ++refusal_.unusable_rows;
        last_row_line_ = d.line;
        break;
      case Report_effect::unreadable_input:
        // Standard input that cannot be read to its end leaves the
        // students before; one that changed leaves none, as a file.
        if (!input_ && !std::holds_alternative<File_changed>(d.what)) break;
        refused_ = true;
        ++refusal_.unreadable_files;
        break;
    }
  }

  std::list<Student_info>& students() { return students_; }
  bool refused() const { return refused_; }
  const Report_refusal& refusal() const { return refusal_; }
  std::uintmax_t errors() const { return errors_; }
  std::uintmax_t warnings() const { return warnings_; }
  std::uintmax_t notes() const { return notes_; }
  // Counts a note written of the run as a whole.
  void count_note() { ++notes_; }

 private:
  // The most diagnostics of one cause that an input says: past them, a
  // file of a million faulty rows would bury the first under megabytes of
  // the same line. The rest count as any other, and are said in one line
  // at the input's end.
  static constexpr std::uintmax_t most_alike = 100;
  struct Alike {
    std::uintmax_t said = 0;
    std::uintmax_t unsaid = 0;
    std::uintmax_t last_line = 0;
  };

  // A diagnostic's cause: its kind of message, and a row's fault.
  static std::size_t cause_of(const Diagnostic& d) {
    if (const auto* row = std::get_if<Row_error>(&d.what))
      return std::variant_size_v<decltype(d.what)> + row->fault.index();
    return d.what.index();
  }

  // Whether d is written, which is counted.
  bool says(const Diagnostic& d) {
    Alike& alike = alike_[cause_of(d)];
    if (alike.said == most_alike) {
      ++alike.unsaid;
      return false;
    }
    ++alike.said;
    alike.last_line = d.line;
    return true;
  }

  std::ostream& err_;
  const Report_options& options_;
  std::map<std::size_t, Alike> alike_;
  Input_name input_;
  std::list<Student_info> students_;
  bool refused_ = false;
  Report_refusal refusal_;
  std::uintmax_t last_row_line_ = 0;
  bool rows_ = false;
  std::uintmax_t errors_ = 0;
  std::uintmax_t warnings_ = 0;
  std::uintmax_t notes_ = 0;
};

std::uintmax_t read_text(std::istream& in, Report_sink& sink,
                         const Report_options& options) {
  if (options.format == Class_format::csv)
    return read_csv_class(in, sink, csv_options(options));
  return read_class(
      in, sink,
      options.use == Reading_use::check ? After_stop::resume : After_stop::end,
      options.columns.out_of.value_or(100));
}

// Reads an input, where it lies where it is the regular file open at
// descriptor file: a workbook, found by its first bytes whatever its name
// and the format asked, or text.
std::uintmax_t read_input(std::istream& in, std::optional<int> file,
                          Report_sink& sink, const Report_options& options,
                          bool& workbook) {
  std::string taken;
  Input_kind kind = Input_kind::text;
  bool ended = false;
  try {
    kind = identify_input(*in.rdbuf(), taken, ended);
  } catch (const std::ios_base::failure& e) {
    // Said here: a read that fails once and then works (a device's error
    // that passes) would leave the readers below a class that reads whole.
    std::string reason = e.code().message();
    if (reason.empty()) reason = "read error";
    sink.take_diagnostic({0, 0, Read_error{reason}});
    return 0;
  }
  if (kind != Input_kind::text) {
    workbook = true;
    sink.read_as_rows();
    return read_workbook_class(kind, std::move(taken), *in.rdbuf(), file, sink,
                               csv_options(options), options.sheet,
                               options.hooks.xls);
  }
  if (taken.empty() && !ended) return read_text(in, sink, options);
  Replay_buffer replay(std::move(taken), *in.rdbuf(), ended);
  std::istream text(&replay);
  return read_text(text, sink, options);
}

// Reads one file named on the command line; one that cannot be opened is
// named with the system's reason.
std::uintmax_t read_file(std::string_view name, Report_sink& sink,
                         const Report_options& options, bool& workbook) {
  const int fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    sink.take_diagnostic({0, 0, Read_error{std::strerror(errno)}});
    return 0;
  }
  File_buffer buffer(fd, true);
  std::istream file(&buffer);
  const std::optional<File_state> before = state_of_file(fd);
  // A failed read is told by the reader, as an exception from the buffer.
  // A workbook in a pipe, a FIFO or a device is read from what it gives,
  // as a library that opened it again would find nothing there.
  const std::uintmax_t records =
      read_input(file, before ? std::optional<int>(fd) : std::nullopt, sink,
                 options, workbook);
  // A file cut short or written to while it was read gives records that
  // are not the file's, or a record half written.
  if (before && changed_while_read(fd, *before, buffer.met_end()))
    sink.take_diagnostic({0, 0, File_changed{}});
  return records;
}

// Reads standard input; a regular file there that changes while it is read
// is said as a named file is.
std::uintmax_t read_standard_input(std::istream& in, Report_sink& sink,
                                   const Report_options& options,
                                   bool& workbook) {
  const int fd = options.hooks.input_descriptor;
  const std::optional<File_state> before =
      fd >= 0 ? state_of_file(fd) : std::nullopt;
  const std::uintmax_t records =
      read_input(in, std::nullopt, sink, options, workbook);
  // A caller's own stream buffer cannot say where it met the end.
  const auto* buffer = dynamic_cast<const File_buffer*>(in.rdbuf());
  if (before &&
      changed_while_read(fd, *before, buffer != nullptr && buffer->met_end()))
    sink.take_diagnostic({0, 0, File_changed{}});
  return records;
}

}  // namespace

int report(const Class_files& files, std::istream& in, std::ostream& out,
           std::ostream& err, const Report_options& options) {
  Report_sink sink(err, options);
  std::uintmax_t records = 0;
  bool workbook = false;
  if (files.empty()) {
    sink.begin_input(std::nullopt);
    records = read_standard_input(in, sink, options, workbook);
  }
  for (const std::string_view name : files) {
    if (name == "-") {
      sink.begin_input(std::nullopt);
      records += read_standard_input(in, sink, options, workbook);
    } else {
      sink.begin_input(name);
      records += read_file(name, sink, options, workbook);
    }
  }
  sink.end_input();
  // An option that changed nothing is said, as a slip in it would be.
  if (options.sheet && !workbook) {
    write_diagnostic(err, sheet_not_used_text());
    sink.count_note();
  }

  if (options.use == Reading_use::check) {
    write_diagnostic(err, check_summary_text(records, sink.errors(),
                                             sink.warnings(), sink.notes()));
    // A script refuses a file that a check found anything to mend in.
    return sink.errors() + sink.warnings() > 0 ? exit_failure : exit_ok;
  }
  if (sink.refused()) {
    const std::string why = no_report_text(sink.refusal());
    if (!why.empty()) write_diagnostic(err, why);
    return exit_failure;
  }

  std::list<Student_info>& vs = sink.students();
  vs.sort(compare);
  std::list<Student_info> fails = extract_fails(vs);

  errno = 0;
  print_fails(out, fails, options.names);
  const bool written = flush_output(out, err);
  // Releasing a large class node by node takes several percent of a run; a
  // caller that ends the process at once keeps it instead.
  if (std::list<Student_info>* keep = options.hooks.keep) {
    keep->splice(keep->end(), vs);
    keep->splice(keep->end(), fails);
  }
  if (!written) return exit_failure;
  return sink.errors() > 0 ? exit_failure : exit_ok;
}

void print_fails(std::ostream& out, const std::list<Student_info>& fails,
                 Name_display names) {
  // Everything a line needs is made before the first byte is written:
  // grading allocates (the exact path through GMP too), and running out of
  // memory half-way would leave part of a report that passes for whole.
  std::vector<double> grades;
  grades.reserve(fails.size());
  for (auto at = fails.begin(); at != fails.end(); ++at) {
    prefetch_ahead(std::next(at), fails.end());
    grades.push_back(shown_grade(*at));
  }
  // A terminal would act on control characters in a name, as ls knows of
  // file names; a file or a pipe gets the name as read.
  std::vector<std::string> shown_names;
  if (names == Name_display::escaped) {
    shown_names.reserve(fails.size());
    for (const Student_info& s : fails)
      shown_names.push_back(safe_display(s.name));
  }
  std::size_t i = 0;
  for (auto at = fails.begin(); at != fails.end(); ++at, ++i) {
    const Student_info& s = *at;
    prefetch_ahead(std::next(at), fails.end());
    const double g = grades[i];
    if (names == Name_display::escaped)
      out << shown_names[i];
    else
      out << s.name;
    // As a stream writes a double by default, printf's %g with six digits,
    // which to_chars writes without the stream's trip through printf.
    std::array<char, 32> line{};
    line[0] = ' ';
    const auto written =
        std::to_chars(line.data() + 1, line.data() + line.size() - 1, g,
                      std::chars_format::general, 6);
    *written.ptr = '\n';
    out.write(line.data(), written.ptr + 1 - line.data());
  }
}

}  // namespace failing_students
