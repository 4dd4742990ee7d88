#include "diagnostics/diagnostics.h"

#include <ostream>
#include <string>
#include <variant>

#include "text/safe_display.h"

namespace failing_students {

namespace {

// Where a diagnostic is: "class.txt:3: " as compilers and GNU tools write
// it, so that an editor can go there; "line 3: " on standard input.
std::string place(const Input_name& input, std::uintmax_t line) {
  if (input) {
    std::string at = input->empty() ? "''" : safe_display(*input);
    if (line != 0) at += ':' + std::to_string(line);
    return at + ": ";
  }
  return line != 0 ? "line " + std::to_string(line) + ": " : std::string();
}

}  // namespace

void write_diagnostic(std::ostream& err, std::string_view message) {
  // One write, so that the line cannot be torn apart by other writers of the
  // same terminal or log.
  std::string line = "failing-students: ";
  line += message;
  line += '\n';
  err.write(line.data(), static_cast<std::streamsize>(line.size()));
  err.flush();
}

void write_out_of_memory(std::ostream& err) {
  constexpr std::string_view message = out_of_memory_line;
  err.write(message.data(), static_cast<std::streamsize>(message.size()));
  err.flush();
}

void write_diagnostic(std::ostream& err, const Diagnostic& d,
                      const Input_name& input, Reading_use use) {
  write_diagnostic(err, place(input, d.line) + message_text(d, input, use));
  const auto* stop = std::get_if<Reading_stop>(&d.what);
  if (stop != nullptr && stop->looks_like_export)
    write_diagnostic(err, place(input, 0) +
                              "the input looks like a spreadsheet export; "
                              "read it with --csv");
}

}  // namespace failing_students
