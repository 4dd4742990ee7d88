#ifndef FAILING_STUDENTS_WORKBOOK_ARCHIVE_H
#define FAILING_STUDENTS_WORKBOOK_ARCHIVE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// libzip's own types, which its header names zip_source_t and zip_error_t.
struct zip_source;
struct zip_error;

namespace failing_students {

// Why a workbook cannot be read: damaged, hostile, or not what it claims.
class Workbook_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An archive or file that holds something other than a workbook: what, as
// "a Word document".
class Not_a_workbook_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An OLE2 file that holds no Excel 97-2003 workbook, or one protected by a
// password, which may be a protected workbook of any kind.
class Protected_workbook_error : public std::exception {};

// A name from a workbook (a part's, a sheet's) as a message shows it:
// whole where it is at most 100 bytes, else its first 100 and its length,
// so that a message of a few such names stays a line.
std::string shown_name(std::string_view name);

// A ZIP archive held in memory, whose entries are read by name, each
// inflated as a stream.
class Workbook_archive {
 public:
  // Opens the archive that data holds; throws Workbook_error where it is
  // damaged or holds two entries of one name, in one case or another.
  explicit Workbook_archive(std::string data);
  // The same, of the archive in a file, read where it lies.
  enum class File { at_path };
  Workbook_archive(const std::string& path, File);
  ~Workbook_archive();
  Workbook_archive(const Workbook_archive&) = delete;
  Workbook_archive& operator=(const Workbook_archive&) = delete;

  // Whether the archive holds an entry of this name.
  bool holds(std::string_view name) const;

  // Inflates an entry, giving its bytes to take in pieces; throws
  // Workbook_error where it is missing, damaged, or inflates more than
  // 1,000-fold or past 4 GiB, or where the entries read take the archive
  // past 1 GiB inflated.
  void read(std::string_view name,
            const std::function<void(std::string_view)>& take) const;

  // An entry whole, at most limit bytes of it.
  std::string read_whole(std::string_view name, std::size_t limit) const;

 private:
  struct Handle;
  void open(const std::function<::zip_source*(::zip_error*)>& source_of);
  void open_once(const std::function<::zip_source*(::zip_error*)>& source_of);
  std::string data_;
  std::unique_ptr<Handle> handle_;
  mutable std::uint64_t inflated_ = 0;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_ARCHIVE_H
