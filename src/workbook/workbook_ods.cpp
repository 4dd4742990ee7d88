/*
 * Reads one sheet of an OpenDocument spreadsheet into Sheet_rows. The archive's mimetype part is
 * checked first, then content.xml is parsed as a stream of start, text and end events, from which
 * the handler gathers a cell, then a row, and gives each filled row on as often as it repeats.
 * Table names are collected to the end of the part, even after the chosen table, so that the
 * choice can be reported against them. Repeats are mere counts in the file, so a few bytes may
 * stand for a vast sheet: counts are clamped and sizes announced before copies are made.
 */
#include "workbook/workbook_ods.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/workbook_xml.h"

namespace failing_students {

namespace {

// Elements and attributes are matched by namespace URI, since the prefix is each document's own
// choice.
constexpr std::string_view table_ns =
    "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view office_ns =
    "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view text_ns =
    "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view spreadsheet_type =
    "application/vnd.oasis.opendocument.spreadsheet";

// A repeat count; an absurd one is clamped past any sheet's limits, which
// the rows then say.
std::uintmax_t repeats_of(const char* text) {
  if (text == nullptr) return 1;
  std::uintmax_t n = 0;
  const std::string_view t(text);
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (error == std::errc::result_out_of_range) return UINTMAX_MAX / 4;
  // Both "0" and text that does not start with a digit, such as "-1", count as 1; "3x" gives 3, as
  // what follows the digits is not looked at.
  if (error != std::errc() || n == 0) return 1;
  return std::min<std::uintmax_t>(n, UINTMAX_MAX / 4);
}

// What a cell holds, as its value type says.
enum class Value : unsigned char {
  none,
  number,
  percentage,
  text,
  formula_without_value
};

struct Sheet_cell {
  // Counted from 0, unlike the line numbers given to the rows.
  std::size_t column;
  Value value;
  std::string text;  // the stored number, or the text
};

class Content_handler final : public Xml_handler {
 public:
  Content_handler(Sheet_rows& rows, const Sheet_choice& choice)
      : rows_(rows), choice_(choice) {}

  // The outermost tables in document order; one without a name is kept as an empty string, so that
  // a table's position still gives its number.
  std::vector<std::string> names;
  // Index in names of the table being read or already read; empty until one matches.
  std::optional<std::size_t> read;

  void start(std::string_view ns, std::string_view local,
             Xml_attributes attributes) override {
    if (ns == table_ns) {
      if (local == "table") {
        begin_table(attributes);
      } else if (!reading_) {
        return;
      } else if (local == "table-row") {
        begin_row(attributes);
      } else if (local == "table-cell" || local == "covered-table-cell") {
        // A covered cell lies under a merged one but still takes up its column: skipping it would
        // shift the cells after it.
        begin_cell(attributes);
      } else if (local == "table-column") {
        const char* v = attribute(attributes, table_ns, "visibility");
        if (v != nullptr && std::string_view(v) != "visible") rows_.hidden();
      }
      return;
    }
    if (!in_cell_) return;
    if (ns == office_ns && local == "annotation") {
      // A note attached to the cell has paragraphs of its own, which must not be mixed into the
      // cell's text.
      ++annotation_;
    } else if (annotation_ > 0 || ns != text_ns) {
      return;
    } else if (local == "p") {
      // The line end goes before each paragraph but the first: "a" and "b" become "a", a line end,
      // "b".
      if (paragraphs_++ > 0) append_cell_text(text_, "\n");
    } else if (local == "s") {
      // A run of spaces is stored as a count, 1 if absent; it is checked before the string is
      // made, as it may be anything up to the clamp.
      const std::uintmax_t n = repeats_of(attribute(attributes, text_ns, "c"));
      if (n > longest_cell)
        throw Workbook_error("a cell holds more than 1 MB of text");
      append_cell_text(text_, std::string(static_cast<std::size_t>(n), ' '));
    } else if (local == "tab") {
      append_cell_text(text_, "\t");
    } else if (local == "line-break") {
      append_cell_text(text_, "\n");
    }
  }

  void end(std::string_view ns, std::string_view local) override {
    if (ns == office_ns && local == "annotation" && in_cell_) {
      --annotation_;
      return;
    }
    if (ns != table_ns) return;
    if (local == "table") {
      if (--table_depth_ == 0) reading_ = false;
    } else if (!reading_) {
      return;
    } else if (local == "table-cell" || local == "covered-table-cell") {
      end_cell();
    } else if (local == "table-row") {
      end_row();
    }
  }

  void text(std::string_view piece) override {
    // Characters before the first paragraph are the layout of the XML, not content.
    if (in_cell_ && annotation_ == 0 && paragraphs_ > 0)
      append_cell_text(text_, piece);
  }

 private:
  void begin_table(Xml_attributes attributes) {
    // A table inside a cell is the cell's.
    if (table_depth_++ > 0) return;
    const char* name = attribute(attributes, table_ns, "name");
    names.emplace_back(name != nullptr ? name : "");
    // The first match wins: a later table of the same name is listed but not read.
    if (read || !chosen(names.back(), names.size())) return;
    read = names.size() - 1;
    rows_.begin_sheet(names.back());
    reading_ = true;
    line_ = 0;
  }

  // Whether a table is the one to read: the first, or the one choice names
  // by its name or number.
  bool chosen(const std::string& name, std::size_t number) const {
    if (!choice_) return number == 1;
    // With the choice "2", a table named 2 and the second table both match, and the earlier one is
    // read.
    return name == *choice_ || sheet_number(*choice_) == number;
  }

  void begin_row(Xml_attributes attributes) {
    row_repeats_ =
        repeats_of(attribute(attributes, table_ns, "number-rows-repeated"));
    const char* v = attribute(attributes, table_ns, "visibility");
    if (v != nullptr && std::string_view(v) != "visible") rows_.hidden();
    cells_.clear();
    row_text_ = 0;
    column_ = 0;
  }

  void begin_cell(Xml_attributes attributes) {
    in_cell_ = true;
    paragraphs_ = 0;
    annotation_ = 0;
    text_.clear();
    cell_repeats_ =
        repeats_of(attribute(attributes, table_ns, "number-columns-repeated"));
    const char* type = attribute(attributes, office_ns, "value-type");
    const char* formula = attribute(attributes, table_ns, "formula");
    const std::string_view t = type != nullptr ? type : "";
    stored_.clear();
    if (t == "float" || t == "currency" || t == "percentage") {
      const char* v = attribute(attributes, office_ns, "value");
      stored_ = v != nullptr ? v : "";
      value_ = t == "percentage" ? Value::percentage : Value::number;
      // A number without its stored value falls back on the text its paragraphs show.
      if (stored_.empty()) value_ = Value::text;
    } else if (t == "boolean") {
      const char* v = attribute(attributes, office_ns, "boolean-value");
      stored_ =
          v != nullptr && std::string_view(v) == "true" ? "TRUE" : "FALSE";
      value_ = Value::text;
    } else if (t == "date" || t == "time") {
      const char* v = attribute(attributes, office_ns,
                                t == "date" ? "date-value" : "time-value");
      // Without a stored value the word "date" or "time" stands in, so that the cell does not pass
      // for an empty one.
      stored_ = v != nullptr ? v : t;
      value_ = Value::text;
    } else if (t.empty() && formula != nullptr) {
      value_ = Value::formula_without_value;
    } else {
      // A string, or a cell whose paragraphs alone hold its text.
      value_ = t.empty() ? Value::none : Value::text;
    }
  }

  void end_cell() {
    in_cell_ = false;
    if (value_ == Value::none && paragraphs_ > 0) {
      value_ = Value::text;
    }
    Sheet_cell cell{column_, value_, {}};
    // The stored value goes before the displayed text, which depends on the cell's format; a
    // string has no stored value here and takes its paragraphs.
    if (value_ == Value::text)
      cell.text = stored_.empty() ? text_ : stored_;
    else
      cell.text = stored_;
    if (value_ == Value::none || (value_ == Value::text && cell.text.empty())) {
      // Empty cells, however many, only move the column on.
      column_ += std::min<std::uintmax_t>(cell_repeats_, sheet_columns);
      return;
    }
    // A repeated cell stands for its copies, each of them text the row
    // holds, before one is made.
    if (cell_repeats_ > sheet_columns)
      Sheet_rows::check_column(sheet_columns, line_ + 1);
    // Counts every copy: "abc" repeated 5 times adds 15 bytes to the row.
    const std::uintmax_t text = cell.text.size() * cell_repeats_;
    rows_.expect_row_text(row_text_ + text);
    row_text_ += text;
    for (std::uintmax_t i = 0; i < cell_repeats_; ++i) {
      Sheet_rows::check_column(column_, line_ + 1);
      cell.column = column_++;
      cells_.push_back(cell);
    }
  }

  void end_row() {
    if (cells_.empty()) {
      // Empty rows, however many, only move the line on, to the sheet's
      // last row at most: never wrapping round to a row inside it.
      line_ = std::min(line_ + std::min(row_repeats_, sheet_rows), sheet_rows);
      return;
    }
    // A repeated row stands for its copies: the cells and text of them all
    // are counted before the first is given.
    const std::uintmax_t copies = std::min(row_repeats_, sheet_rows + 1);
    rows_.expect(cells_.size() * copies, row_text_ * copies);
    for (std::uintmax_t i = 0; i < row_repeats_; ++i) {
      rows_.begin_row(++line_);
      for (const Sheet_cell& cell : cells_) {
        switch (cell.value) {
          case Value::number:
            rows_.number(cell.column, cell.text);
            break;
          case Value::percentage:
            rows_.percentage(cell.column,
                             rows_.stored_number(cell.column, cell.text));
            break;
          case Value::text:
            rows_.text(cell.column, cell.text);
            break;
          case Value::formula_without_value:
            rows_.formula_without_value(cell.column);
            break;
          case Value::none:
            break;
        }
      }
      rows_.end_row();
    }
  }

  Sheet_rows& rows_;
  const Sheet_choice& choice_;
  int table_depth_ = 0;
  bool reading_ = false;
  // Rows passed so far in the table, repeats included; the row being gathered is therefore line_ +
  // 1.
  std::uintmax_t line_ = 0;
  std::uintmax_t row_repeats_ = 1;
  std::vector<Sheet_cell> cells_;
  std::uintmax_t row_text_ = 0;
  std::size_t column_ = 0;
  bool in_cell_ = false;
  int annotation_ = 0;
  int paragraphs_ = 0;
  std::uintmax_t cell_repeats_ = 1;
  Value value_ = Value::none;
  // The value taken from the cell's attributes; empty where the paragraphs are to be used.
  std::string stored_;
  std::string text_;
};

}  // namespace

// Returns false where no table matched the choice; the names and the outcome are reported either
// way, after parsing, when the list is complete.
bool read_ods_sheet(const Workbook_archive& archive, const Sheet_choice& choice,
                    Sheet_rows& rows) {
  std::string type = archive.read_whole("mimetype", 256);
  if (type != spreadsheet_type &&
      type != std::string(spreadsheet_type) + "-template")
    throw Not_a_workbook_error("an OpenDocument file of the type '" + type +
                               "'");
  Content_handler content(rows, choice);
  parse_part(archive, "content.xml", content);
  rows.say_sheets(content.names, content.read, choice);
  return content.read.has_value();
}

}  // namespace failing_students
