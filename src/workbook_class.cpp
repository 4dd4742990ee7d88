/*
 * Reads one chosen sheet of a workbook into a table that reports to a sink, and returns the count
 * the table finishes with. A ZIP archive is told apart by the entries it holds, and any other kind
 * goes to the .xls reader, which takes a path, so input without one is first spooled to a
 * temporary file. The readers signal failure by throwing; the outermost function turns the
 * exceptions it names into one diagnostic and a count of 0.
 */
#include "workbook_class.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <new>
#include <system_error>

#include "workbook_archive.h"
#include "workbook_ods.h"
#include "workbook_xls.h"
#include "workbook_xlsx.h"

namespace failing_students {

namespace {

// Reads what is left of an input, after the bytes taken; a failed read is
// thrown as std::ios_base::failure, as the file's buffer throws it.
std::string whole_input(std::string taken, std::streambuf& rest) {
  std::string data = std::move(taken);
  std::array<char, 1 << 16> block{};
  for (;;) {
    // A short count does not end the loop, only a count of zero does: 100,000 bytes arrive as
    // 65,536, then 34,464, then 0.
    const auto got = rest.sgetn(block.data(), block.size());
    if (got <= 0) break;
    data.append(block.data(), static_cast<std::size_t>(got));
  }
  return data;
}

// A copy of standard input in a temporary file, removed at the end.
class Spooled_input {
 public:
  explicit Spooled_input(const std::string& data) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") +
            "/failing-students.XXXXXX";
    // mkstemp overwrites the six X's in place, so path_ holds the real name from here on.
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) fail();
    // Set only once the file exists, so that a failed mkstemp leads to no unlink.
    created_ = true;
    std::size_t written = 0;
    while (written < data.size()) {
      const ssize_t n =
          ::write(fd, data.data() + written, data.size() - written);
      // A signal that interrupts the write before any byte is taken is no failure; the same range
      // is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int error = errno;
        ::close(fd);
        // close may change errno, and fail() reports whatever errno holds.
        errno = error;
        fail();
      }
      written += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so the copy counts as complete only
    // after this.
    if (::close(fd) != 0) fail();
  }
  ~Spooled_input() {
    if (created_) ::unlink(path_.c_str());
  }
  Spooled_input(const Spooled_input&) = delete;
  Spooled_input& operator=(const Spooled_input&) = delete;

  const std::string& path() const { return path_; }

 private:
  // A constructor that throws runs no destructor: the file goes here.
  [[noreturn]] void fail() const {
    // Saved first, as unlink and building the message may both change errno.
    const int error = errno;
    if (created_) ::unlink(path_.c_str());
    throw std::system_error(error, std::generic_category(),
                            "cannot copy standard input to " + path_);
  }

  std::string path_;
  bool created_ = false;
};

bool read_sheet(Input_kind kind, std::string taken, std::streambuf& rest,
                std::optional<std::string_view> path,
                const Sheet_choice& choice, Sheet_rows& rows) {
  if (kind == Input_kind::zip_archive) {
    const Workbook_archive archive =
        path ? Workbook_archive(std::string(*path),
                                Workbook_archive::File::at_path)
             : Workbook_archive(whole_input(std::move(taken), rest));
    // Tested before "mimetype", so an archive that holds both entries is read as xlsx.
    if (archive.holds("_rels/.rels"))
      return read_xlsx_sheet(archive, choice, rows);
    if (archive.holds("mimetype")) return read_ods_sheet(archive, choice, rows);
    throw Not_a_workbook_error("a ZIP archive");
  }
  if (path) return read_xls_sheet(std::string(*path), choice, rows);
  // Named, not a temporary within the call, so the file stays until the reader has returned, or
  // thrown.
  const Spooled_input copy(whole_input(std::move(taken), rest));
  return read_xls_sheet(copy.path(), choice, rows);
}

}  // namespace

std::uintmax_t read_workbook_class(Input_kind kind, std::string taken,
                                   std::streambuf& rest,
                                   std::optional<std::string_view> path,
                                   Reading_sink& sink,
                                   const Csv_options& options,
                                   const Sheet_choice& choice) {
  Csv_options sheet_options = options;
  sheet_options.cells_named = true;
  // A sheet has no separator: a decimal comma in a text cell is read as a
  // point, as in an export whose separator is not a comma.
  Csv_table table(sink, '\0', sheet_options);
  Sheet_rows rows(table, sink);
  try {
    if (!read_sheet(kind, std::move(taken), rest, path, choice, rows)) return 0;
  } catch (const Not_a_workbook_error& e) {
    sink.take_diagnostic({0, 0, Not_a_workbook{e.what()}});
    return 0;
  } catch (const Protected_workbook_error&) {
    sink.take_diagnostic({0, 0, Protected_workbook{}});
    return 0;
  } catch (const Workbook_error& e) {
    sink.take_diagnostic({0, 0, Unreadable_workbook{e.what()}});
    // Must stand before the std::system_error handler: std::ios_base::failure derives from it and
    // would be caught there.
    return 0;
  } catch (const std::ios_base::failure& e) {
    std::string reason = e.code().message();
    if (reason.empty()) reason = "read error";
    sink.take_diagnostic({0, 0, Read_error{reason}});
    return 0;
  } catch (const std::system_error& e) {
    sink.take_diagnostic({0, 0, Read_error{e.what()}});
    return 0;
  }
  // Reached only when a sheet was read; each failure above returns with the table left unfinished.
  table.end_rows();
  rows.say_sheet_notes();
  const std::uintmax_t records = table.finish();
  if (!table.unsettled() && records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

}  // namespace failing_students
