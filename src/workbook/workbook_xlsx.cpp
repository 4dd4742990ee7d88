#include "workbook/workbook_xlsx.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagnostics/messages.h"
#include "workbook/workbook_xml.h"

namespace failing_students {

namespace {

constexpr std::string_view main_ns =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         text.substr(text.size() - end.size()) == end;
}

// A relationship of a part: its type and the part it points to.
struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

// The part a relationship's target names, from the part whose relationship
// it is: relative to its folder, or from the package's root.
std::string resolve(std::string_view from, std::string_view target) {
  std::vector<std::string> parts;
  std::string_view path = target;
  if (path.starts_with('/')) {
    path.remove_prefix(1);
  } else {
    const auto slash = from.rfind('/');
    std::string_view folder =
        slash == std::string_view::npos ? "" : from.substr(0, slash);
    while (!folder.empty()) {
      const auto at = folder.find('/');
      parts.emplace_back(folder.substr(0, at));
      folder = at == std::string_view::npos ? "" : folder.substr(at + 1);
    }
  }
  while (!path.empty()) {
    const auto at = path.find('/');
    const std::string_view step = path.substr(0, at);
    if (step == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!step.empty() && step != ".") {
      parts.emplace_back(step);
    }
    path = at == std::string_view::npos ? "" : path.substr(at + 1);
  }
  std::string resolved;
  for (const std::string& part : parts) {
    if (!resolved.empty()) resolved += '/';
    resolved += part;
  }
  return resolved;
}

// The part holding the relationships of a part.
std::string relationships_part(std::string_view part) {
  const auto slash = part.rfind('/');
  if (slash == std::string_view::npos)
    return "_rels/" + std::string(part) + ".rels";
  return std::string(part.substr(0, slash)) + "/_rels/" +
         std::string(part.substr(slash + 1)) + ".rels";
}

class Relationships_handler final : public Xml_handler {
 public:
  std::vector<Relationship> found;

  void start(std::string_view, std::string_view local,
             Xml_attributes attributes) override {
    if (local != "Relationship") return;
    const char* id = attribute(attributes, "Id");
    const char* type = attribute(attributes, "Type");
    const char* target = attribute(attributes, "Target");
    const char* mode = attribute(attributes, "TargetMode");
    // A part outside the package is never read.
    if (type == nullptr || target == nullptr ||
        (mode != nullptr && std::string_view(mode) == "External"))
      return;
    found.push_back({id != nullptr ? id : "", type, target});
  }
  void end(std::string_view, std::string_view) override {}
  void text(std::string_view) override {}
};

std::vector<Relationship> relationships_of(const Workbook_archive& archive,
                                           std::string_view part) {
  const std::string rels = relationships_part(part);
  Relationships_handler handler;
  if (archive.holds(rels)) parse_part(archive, rels, handler);
  return std::move(handler.found);
}

struct Sheet_entry {
  std::string name;
  std::string relationship;
};

// The main part: its root, which tells what the document is, and for a
// workbook its sheets.
class Workbook_handler final : public Xml_handler {
 public:
  std::string root;
  std::string root_ns;
  std::vector<Sheet_entry> sheets;
  bool date1904 = false;

  void start(std::string_view ns, std::string_view local,
             Xml_attributes attributes) override {
    if (root.empty()) {
      root = local;
      root_ns = ns;
    }
    if (root != "workbook") return;
    if (local == "sheet") {
      const char* name = attribute(attributes, "name");
      const char* id = attribute(attributes, "id");
      sheets.push_back({name != nullptr ? name : "", id != nullptr ? id : ""});
    } else if (local == "workbookPr") {
      const char* d = attribute(attributes, "date1904");
      date1904 = d != nullptr &&
                 (std::string_view(d) == "1" || std::string_view(d) == "true");
    }
  }
  void end(std::string_view, std::string_view) override {}
  void text(std::string_view) override {}
};

// How a cell's format shows its number.
enum class Shown_as : unsigned char { number, percentage, date };

// How a number format's code shows a number: with '%' a percentage, with a
// year, month, day or time a date; quoted text, escaped characters and
// [colours] aside.
Shown_as shown_by_code(std::string_view code) {
  bool percent = false;
  bool date = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      const auto close = code.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      const auto close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '%') {
      percent = true;
    } else if (std::string_view("yYmMdDhHsS").find(c) !=
               std::string_view::npos) {
      date = true;
    }
  }
  if (code == "General" || code == "general") return Shown_as::number;
  if (percent) return Shown_as::percentage;
  return date ? Shown_as::date : Shown_as::number;
}

// The formats built into every workbook that show percentages or dates.
Shown_as shown_by_builtin(unsigned id) {
  if (id == 9 || id == 10) return Shown_as::percentage;
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) ||
      (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
    return Shown_as::date;
  return Shown_as::number;
}

// The index that text writes in decimal digits alone; none where it holds
// anything else (a sign, a space, a letter) or is past any table's size.
std::optional<std::size_t> index_of(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

// A piece of a workbook shown in a message: its first 20 bytes.
std::string shown(std::string_view text) {
  return std::string(text.substr(0, 20));
}

unsigned to_unsigned(const char* text) {
  if (text == nullptr) return 0;
  unsigned n = 0;
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
    n = n * 10 + static_cast<unsigned>(*c - '0');
    if (n > 100000000) break;
  }
  return n;
}

class Styles_handler final : public Xml_handler {
 public:
  // By the cell format's index, as a cell's s attribute gives it.
  std::vector<Shown_as> formats;

  void start(std::string_view, std::string_view local,
             Xml_attributes attributes) override {
    if (local == "numFmt") {
      const char* code = attribute(attributes, "formatCode");
      codes_.insert_or_assign(to_unsigned(attribute(attributes, "numFmtId")),
                              shown_by_code(code != nullptr ? code : ""));
    } else if (local == "cellXfs") {
      in_cell_formats_ = true;
    } else if (local == "xf" && in_cell_formats_) {
      const unsigned id = to_unsigned(attribute(attributes, "numFmtId"));
      // Looked up, not searched: a workbook may hold many formats.
      const auto code = codes_.find(id);
      formats.push_back(code != codes_.end() ? code->second
                                             : shown_by_builtin(id));
    }
  }
  void end(std::string_view, std::string_view local) override {
    if (local == "cellXfs") in_cell_formats_ = false;
  }
  void text(std::string_view) override {}

 private:
  // By the format's id; the last of an id given twice.
  std::unordered_map<unsigned, Shown_as> codes_;
  bool in_cell_formats_ = false;
};

// Strings kept end to end.
class Shared_strings {
 public:
  void add(std::string_view s) {
    text_ += s;
    ends_.push_back(text_.size());
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// The shared strings: each <si>'s text, its rich text runs joined, its
// phonetic guides left out.
class Strings_handler final : public Xml_handler {
 public:
  // One text for them all, as a workbook may share millions of short ones.
  Shared_strings strings;

  void start(std::string_view, std::string_view local,
             Xml_attributes) override {
    if (local == "si") {
      current_.clear();
    } else if (local == "rPh") {
      ++phonetic_;
    } else if (local == "t" && phonetic_ == 0) {
      in_text_ = true;
    }
  }
  void end(std::string_view, std::string_view local) override {
    if (local == "si") {
      strings.add(current_);
    } else if (local == "rPh") {
      --phonetic_;
    } else if (local == "t") {
      in_text_ = false;
    }
  }
  void text(std::string_view piece) override {
    if (in_text_) append_cell_text(current_, piece);
  }

 private:
  std::string current_;
  int phonetic_ = 0;
  bool in_text_ = false;
};

// A cell's reference ("C7") as its column from 0 and its row.
struct Reference {
  std::size_t column;
  std::uintmax_t row;
};

std::optional<Reference> reference_of(std::string_view r) {
  std::size_t column = 0;
  std::size_t i = 0;
  for (; i < r.size() && r[i] >= 'A' && r[i] <= 'Z'; ++i) {
    if (i >= 3) return std::nullopt;
    column = column * 26 + static_cast<std::size_t>(r[i] - 'A' + 1);
  }
  if (i == 0 || i == r.size()) return std::nullopt;
  std::uintmax_t row = 0;
  for (; i < r.size(); ++i) {
    if (r[i] < '0' || r[i] > '9' || row > sheet_rows) return std::nullopt;
    row = row * 10 + static_cast<std::uintmax_t>(r[i] - '0');
  }
  return Reference{column - 1, row};
}

// A date's serial number as its day, yyyy-mm-dd.
std::string date_text(double serial, bool date1904) {
  if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return "a date";
  auto days = static_cast<long>(std::floor(serial));
  // Day 0 is 1899-12-30 (the 1900 system, which counts a 29 February 1900
  // that was not), or 1904-01-01.
  if (date1904)
    days += 1462;
  else if (days < 61 && days > 0)
    ++days;
  // Days from 1970-01-01, then the civil date.
  const long z = days - 25569 + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  const auto two = [](long n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
  };
  return std::to_string(y) + '-' + two(m) + '-' + two(d);
}

// The sheet, streamed: each row given as its cells end.
class Sheet_handler final : public Xml_handler {
 public:
  Sheet_handler(Sheet_rows& rows, const Shared_strings& strings,
                const std::vector<Shown_as>& formats, bool date1904,
                std::string_view part)
      : rows_(rows),
        strings_(strings),
        formats_(formats),
        date1904_(date1904),
        part_(shown_name(part)) {}

  void start(std::string_view ns, std::string_view local,
             Xml_attributes attributes) override {
    if (!rooted_) {
      // The part a relationship calls a sheet may be any part of the
      // archive: only a worksheet's rows are a sheet's.
      if (local != "worksheet" || ns != main_ns)
        throw Workbook_error("the part '" + part_ +
                             "' that holds the sheet is no worksheet");
      rooted_ = true;
    }
    if (local == "c" && in_row_) {
      begin_cell(attributes);
    } else if (local == "v" && in_cell_) {
      // Two values would be read as one, their texts joined.
      if (values_++ > 0)
        throw Workbook_error("the cell " + here() + " holds two values");
      in_value_ = true;
    } else if (local == "t" && inline_ && phonetic_ == 0) {
      // An inline string's text outside its phonetic guide.
      in_value_ = true;
    } else if (local == "f" && in_cell_) {
      formula_ = true;
    } else if (local == "is" && in_cell_) {
      inline_ = true;
    } else if (local == "rPh") {
      ++phonetic_;
    } else if (local == "row") {
      begin_row(attributes);
    } else if (local == "col") {
      if (is_true(attribute(attributes, "hidden"))) rows_.hidden();
    }
  }

  void end(std::string_view, std::string_view local) override {
    if (local == "c" && in_cell_) {
      end_cell();
    } else if (local == "v" || local == "t") {
      in_value_ = false;
    } else if (local == "is") {
      inline_ = false;
    } else if (local == "rPh") {
      --phonetic_;
    } else if (local == "row" && in_row_) {
      rows_.end_row();
      in_row_ = false;
    }
  }

  void text(std::string_view piece) override {
    if (in_value_) append_cell_text(value_, piece);
  }

 private:
  static bool is_true(const char* value) {
    return value != nullptr && (std::string_view(value) == "1" ||
                                std::string_view(value) == "true");
  }

  // The cell being read, as a message names it: its reference and part.
  std::string here() const {
    return cell_reference(column_ + 1, line_) + " in '" + part_ + "'";
  }

  void begin_row(Xml_attributes attributes) {
    const char* r = attribute(attributes, "r");
    const std::uintmax_t before = line_;
    // Rows without a number follow the one before.
    line_ = r != nullptr ? to_unsigned(r) : line_ + 1;
    if (r != nullptr && std::string_view(r).size() > 8) line_ = sheet_rows + 1;
    // A row given twice, or above one given before it, would give its
    // cells to another row or read the rows out of their order.
    if (line_ <= before && line_ != 0)
      throw Workbook_error("row " + std::to_string(line_) + " in '" + part_ +
                           "' comes after row " + std::to_string(before));
    rows_.begin_row(line_);
    if (is_true(attribute(attributes, "hidden"))) rows_.hidden();
    in_row_ = true;
    column_ = 0;
  }

  void begin_cell(Xml_attributes attributes) {
    const char* r = attribute(attributes, "r");
    if (r != nullptr) {
      const auto ref = reference_of(r);
      if (!ref || ref->row != line_) {
        if (ref && ref->row > sheet_rows)
          throw Workbook_error("the cell reference '" +
                               std::string(std::string_view(r).substr(0, 20)) +
                               "' lies past the sheet's last row");
        if (!ref)
          throw Workbook_error("the cell reference '" +
                               std::string(std::string_view(r).substr(0, 20)) +
                               "' is not one a sheet has");
        throw Workbook_error("the cell " + shown(r) + " stands in row " +
                             std::to_string(line_));
      }
      // A cell given twice, or left of one given before it, would take
      // another cell's place.
      if (ref->column < column_)
        throw Workbook_error("the cell " + shown(r) + " in '" + part_ +
                             "' comes after " + cell_reference(column_, line_) +
                             " in its row");
      column_ = ref->column;
    }
    Sheet_rows::check_column(column_, line_);
    const char* t = attribute(attributes, "t");
    type_ = t != nullptr ? t : "n";
    shown_ = Shown_as::number;
    if (const char* s = attribute(attributes, "s")) {
      // A style the workbook does not hold would show the number by
      // another cell's format; a workbook without styles has only the
      // first.
      const auto style = index_of(s);
      if (!style ||
          (*style >= formats_.size() && !(formats_.empty() && *style == 0)))
        throw Workbook_error("the cell " + here() + " has the style '" +
                             shown(s) + "', which the workbook does not hold");
      if (*style < formats_.size()) shown_ = formats_[*style];
    }
    values_ = 0;
    value_.clear();
    formula_ = false;
    inline_ = false;
    in_cell_ = true;
  }

  void end_cell() {
    in_cell_ = false;
    in_value_ = false;
    const std::size_t column = column_++;
    if (type_ == "inlineStr") {
      rows_.text(column, value_);
      return;
    }
    if (value_.empty() && type_ != "str") {
      if (formula_) rows_.formula_without_value(column);
      return;
    }
    if (type_ == "s") {
      // An index written otherwise than in digits ("-1", "2abc", " 1")
      // would be read as another string's, and a grade moved to another
      // student.
      const auto index = index_of(value_);
      if (!index)
        throw Workbook_error("the cell " + cell_reference(column + 1, line_) +
                             " in '" + part_ + "' names a shared string by '" +
                             shown(value_) + "', which is no index");
      if (*index >= strings_.size())
        throw Workbook_error("the cell " + cell_reference(column + 1, line_) +
                             " names a shared string that the workbook does "
                             "not hold");
      rows_.text(column, strings_[*index]);
    } else if (type_ == "str" || type_ == "e" || type_ == "d") {
      // A formula's text, an error (#DIV/0!), an ISO date: text.
      rows_.text(column, value_);
    } else if (type_ == "b") {
      rows_.text(column, value_ == "1" ? "TRUE" : "FALSE");
    } else if (shown_ == Shown_as::percentage) {
      rows_.percentage(column, rows_.stored_number(column, value_));
    } else if (shown_ == Shown_as::date) {
      rows_.text(column,
                 date_text(rows_.stored_number(column, value_), date1904_));
    } else {
      rows_.number(column, value_);
    }
  }

  Sheet_rows& rows_;
  const Shared_strings& strings_;
  const std::vector<Shown_as>& formats_;
  bool date1904_;
  std::string part_;
  bool rooted_ = false;
  int values_ = 0;
  std::uintmax_t line_ = 0;
  std::size_t column_ = 0;
  std::string type_;
  Shown_as shown_ = Shown_as::number;
  std::string value_;
  bool in_row_ = false;
  bool in_cell_ = false;
  bool in_value_ = false;
  bool formula_ = false;
  bool inline_ = false;
  int phonetic_ = 0;
};

}  // namespace

bool read_xlsx_sheet(const Workbook_archive& archive,
                     const Sheet_choice& choice, Sheet_rows& rows) {
  // The package's relationships name its main part, whose root tells what
  // the document is.
  std::string main_part;
  for (const Relationship& r : relationships_of(archive, "")) {
    if (ends_with(r.type, "/officeDocument")) {
      if (r.type.starts_with("http://purl.oclc.org/"))
        throw Workbook_error(
            "it is saved in Strict Open XML; save it as an Excel Workbook "
            "(.xlsx) instead");
      main_part = resolve("", r.target);
    }
  }
  if (main_part.empty() || !archive.holds(main_part))
    throw Not_a_workbook_error("an Office Open XML package without a document");
  Workbook_handler workbook;
  parse_part(archive, main_part, workbook);
  if (workbook.root == "document")
    throw Not_a_workbook_error("a Word document");
  if (workbook.root == "presentation")
    throw Not_a_workbook_error("a PowerPoint presentation");
  if (workbook.root != "workbook")
    throw Not_a_workbook_error("an Office Open XML document");
  if (workbook.root_ns != main_ns)
    throw Workbook_error(
        "it is saved in Strict Open XML; save it as an Excel Workbook "
        "(.xlsx) instead");
  std::string strings_part;
  std::string styles_part;
  const std::vector<Relationship> parts = relationships_of(archive, main_part);
  for (const Relationship& r : parts) {
    if (ends_with(r.type, "/sharedStrings"))
      strings_part = resolve(main_part, r.target);
    else if (ends_with(r.type, "/styles"))
      styles_part = resolve(main_part, r.target);
  }
  std::vector<std::string> names;
  for (const Sheet_entry& sheet : workbook.sheets) names.push_back(sheet.name);
  const auto chosen = rows.choose(names, choice);
  if (!chosen) return false;
  rows.begin_sheet(names[*chosen]);
  std::string sheet_part;
  for (const Relationship& r : parts)
    if (r.id == workbook.sheets[*chosen].relationship)
      sheet_part = resolve(main_part, r.target);
  if (sheet_part.empty() || !archive.holds(sheet_part))
    throw Workbook_error("the part of the sheet '" +
                         shown_name(names[*chosen]) + "' is missing");

  Styles_handler styles;
  if (!styles_part.empty() && archive.holds(styles_part))
    parse_part(archive, styles_part, styles);
  Strings_handler strings;
  if (!strings_part.empty() && archive.holds(strings_part))
    parse_part(archive, strings_part, strings);
  Sheet_handler sheet(rows, strings.strings, styles.formats, workbook.date1904,
                      sheet_part);
  parse_part(archive, sheet_part, sheet);
  return true;
}

}  // namespace failing_students
