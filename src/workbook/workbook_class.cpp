#include "workbook/workbook_class.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "input/file_state.h"
#include "workbook/workbook_archive.h"
#include "workbook/workbook_ods.h"
#include "workbook/workbook_xls.h"
#include "workbook/workbook_xlsx.h"

namespace failing_students {

namespace {

// Reads what is left of an input, after the bytes taken; a failed read is
// thrown as std::ios_base::failure, as the file's buffer throws it. The
// block is on the heap: under a tight limit of address space a stack that
// cannot grow would end the process where the heap says it is full.
std::string whole_input(std::string taken, std::streambuf& rest) {
  std::string data = std::move(taken);
  std::vector<char> block(std::size_t{1} << 16);
  for (;;) {
    const auto got =
        rest.sgetn(block.data(), static_cast<std::streamsize>(block.size()));
    if (got <= 0) break;
    data.append(block.data(), static_cast<std::size_t>(got));
  }
  return data;
}

// A copy of an input in a temporary file, for a library that reads only
// files. Its name is removed as soon as it is made, before a byte of the
// class is written to it: a crash or a signal leaves no copy of the class
// behind, and the file goes when its descriptor is closed.
class Spooled_input {
 public:
  explicit Spooled_input(const std::string& data) {
    const char* dir = std::getenv("TMPDIR");
    std::string path =
        std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") +
        "/failing-students.XXXXXX";
    // mkstemp makes the file for its owner alone (mode 0600).
    fd_ = ::mkstemp(path.data());
    if (fd_ < 0) fail(errno, path);
    if (::unlink(path.c_str()) != 0) fail(errno, path);
    std::size_t written = 0;
    while (written < data.size()) {
      const ssize_t n =
          ::write(fd_, data.data() + written, data.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) fail(n < 0 ? errno : ENOSPC, path);
      written += static_cast<std::size_t>(n);
    }
  }
  ~Spooled_input() {
    if (fd_ >= 0) ::close(fd_);
  }
  Spooled_input(const Spooled_input&) = delete;
  Spooled_input& operator=(const Spooled_input&) = delete;

  int descriptor() const { return fd_; }

 private:
  // A constructor that throws runs no destructor: the file goes here.
  [[noreturn]] void fail(int error, const std::string& path) {
    if (fd_ >= 0) {
      ::unlink(path.c_str());
      ::close(fd_);
      fd_ = -1;
    }
    throw std::system_error(error, std::generic_category(),
                            "cannot copy the workbook to " + path);
  }

  int fd_ = -1;
};

bool read_sheet(Input_kind kind, std::string taken, std::streambuf& rest,
                std::optional<int> file, const Sheet_choice& choice,
                Xls_reader* xls, Sheet_rows& rows) {
  if (kind == Input_kind::zip_archive) {
    const Workbook_archive archive =
        file ? Workbook_archive(descriptor_path(*file),
                                Workbook_archive::File::at_path)
             : Workbook_archive(whole_input(std::move(taken), rest));
    if (archive.holds("_rels/.rels"))
      return read_xlsx_sheet(archive, choice, rows);
    if (archive.holds("mimetype")) return read_ods_sheet(archive, choice, rows);
    throw Not_a_workbook_error("a ZIP archive");
  }
  std::optional<Spooled_input> copy;
  if (!file)
    file = copy.emplace(whole_input(std::move(taken), rest)).descriptor();
  if (xls != nullptr) return xls->read(*file, choice, rows);
  return read_xls_sheet(*file, choice, rows);
}

}  // namespace

std::uintmax_t read_workbook_class(Input_kind kind, std::string taken,
                                   std::streambuf& rest,
                                   std::optional<int> file, Reading_sink& sink,
                                   const Table_options& options,
                                   const Sheet_choice& choice,
                                   Xls_reader* xls) {
  Table_options sheet_options = options;
  sheet_options.cells_named = true;
  // A sheet has no separator: a decimal comma in a text cell is read as a
  // point, as in an export whose separator is not a comma.
  Table table(sink, '\0', sheet_options);
  Sheet_rows rows(table, sink);
  // Where the workbook cannot be read on, the rows before are read first:
  // what is said comes in the order of the input.
  std::optional<Diagnostic> failure;
  try {
    if (!read_sheet(kind, std::move(taken), rest, file, choice, xls, rows))
      return 0;
  } catch (const Not_a_workbook_error& e) {
    failure = Diagnostic{0, 0, Not_a_workbook{e.what()}};
  } catch (const Protected_workbook_error&) {
    failure = Diagnostic{0, 0, Protected_workbook{}};
  } catch (const Workbook_error& e) {
    failure = Diagnostic{0, 0, Unreadable_workbook{e.what()}};
  } catch (const std::ios_base::failure& e) {
    std::string reason = e.code().message();
    if (reason.empty()) reason = "read error";
    failure = Diagnostic{0, 0, Read_error{reason}};
  } catch (const std::system_error& e) {
    // A library that opens a file, short of memory for it, says so.
    if (e.code() == std::errc::not_enough_memory) throw std::bad_alloc();
    failure = Diagnostic{0, 0, Read_error{e.what()}};
  }
  if (failure) {
    table.stop_short();
    sink.take_diagnostic(std::move(*failure));
    return 0;
  }
  table.end_rows();
  rows.say_sheet_notes();
  const std::uintmax_t records = table.finish();
  if (!table.unsettled() && records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

}  // namespace failing_students
