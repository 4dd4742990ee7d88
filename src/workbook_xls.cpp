/*
 * Pulls one worksheet out of an .xls file through FreeXL and hands it to a Sheet_rows row by row.
 * The open workbook belongs to an Xls_handle for the length of the read, so an exception closes it
 * too, and check turns FreeXL's status codes into exceptions. The order of calls matters: the
 * sheet must be made active before it is measured and read, since FreeXL answers both for the
 * active sheet.
 */
#include "workbook_xls.h"

#include <freexl.h>

#include <cerrno>
#include <new>
#include <system_error>
#include <vector>

#include "workbook_archive.h"

namespace failing_students {

namespace {

// FreeXL's handle, closed whatever happens.
class Xls_handle {
 public:
  // A failed open does not throw here; the caller must look at status() before using get().
  explicit Xls_handle(const std::string& path) {
    // Cleared first, so that an error left by an earlier call is not taken for this one's.
    errno = 0;
    status_ = freexl_open(path.c_str(), &handle_);
    open_error_ = errno;
  }
  ~Xls_handle() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  // A copy would close the same handle a second time.
  Xls_handle(const Xls_handle&) = delete;
  Xls_handle& operator=(const Xls_handle&) = delete;

  int status() const { return status_; }
  // Why the file could not be opened, where the system said.
  int open_error() const { return open_error_; }
  const void* get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
  int status_ = FREEXL_OK;
  int open_error_ = 0;
};

// The text in doing completes "FreeXL could not ...". FreeXL's error codes are negative, so a
// status of -5 is written as error 5.
void check(int status, const char* doing) {
  if (status == FREEXL_OK) return;
  if (status == FREEXL_INSUFFICIENT_MEMORY) throw std::bad_alloc();
  throw Workbook_error(std::string("FreeXL could not ") + doing + " (error " +
                       std::to_string(-status) + ")");
}

}  // namespace

bool read_xls_sheet(const std::string& path, const Sheet_choice& choice,
                    Sheet_rows& rows) {
  const Xls_handle xls(path);
  switch (xls.status()) {
    case FREEXL_OK:
      break;
    case FREEXL_INSUFFICIENT_MEMORY:
      throw std::bad_alloc();
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
      throw Protected_workbook_error();
    case FREEXL_FILE_NOT_FOUND:
      // The file was there a moment ago: the system refused to open it
      // again (no descriptor left, say).
      if (xls.open_error() != 0)
        throw std::system_error(xls.open_error(), std::generic_category());
      // With no system error to tell, this throws, as the status is not FREEXL_OK; the break is
      // never reached.
      check(xls.status(), "open the workbook");
      break;
    default:
      check(xls.status(), "read the workbook");
  }
  unsigned password = 0;
  if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &password) ==
          FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED)
    throw Protected_workbook_error();
  unsigned count = 0;
  check(freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count),
        "count the sheets");
  std::vector<std::string> names;
  // FreeXL takes the index as an unsigned short: without the bound, 65536 would wrap to sheet 0.
  for (unsigned i = 0; i < count && i < 65536; ++i) {
    const char* name = nullptr;
    check(freexl_get_worksheet_name(xls.get(), static_cast<unsigned short>(i),
                                    &name),
          "name a sheet");
    // A sheet without a name still takes its place, so that an index into names stays FreeXL's
    // index.
    names.emplace_back(name != nullptr ? name : "");
  }
  const auto chosen = rows.choose(names, choice);
  if (!chosen) return false;
  rows.begin_sheet(names[*chosen]);
  check(freexl_select_active_worksheet(xls.get(),
                                       static_cast<unsigned short>(*chosen)),
        "select the sheet");
  unsigned height = 0;
  unsigned short width = 0;
  check(freexl_worksheet_dimensions(xls.get(), &height, &width),
        "measure the sheet");
  for (unsigned r = 0; r < height; ++r) {
    rows.begin_row(r + 1);
    for (unsigned short c = 0; c < width; ++c) {
      FreeXL_CellValue cell;
      check(freexl_get_cell_value(xls.get(), r, c, &cell), "read a cell");
      switch (cell.type) {
        case FREEXL_CELL_INT:
          rows.number(c, static_cast<double>(cell.value.int_value));
          break;
        case FREEXL_CELL_DOUBLE:
          rows.number(c, cell.value.double_value);
          break;
        // FreeXL gives dates and times as text already formatted, so they go the way of strings.
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          if (cell.value.text_value != nullptr)
            rows.text(c, cell.value.text_value);
          break;
        // An empty cell is passed over; the column number given with the others keeps them in
        // place.
        default:
          break;
      }
    }
    rows.end_row();
  }
  return true;
}

}  // namespace failing_students
