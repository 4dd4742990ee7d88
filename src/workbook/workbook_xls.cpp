/*
 * Reads one sheet of an .xls workbook through FreeXL and gives its cells, row by row, to a
 * Sheet_cells. read_xls_sheet opens the workbook by its descriptor's path, lets the receiver
 * choose among the sheet names, selects that sheet and walks its rows and columns. Opening and
 * selecting are each tried a second time after a Workbook_error; once cells are being given, a
 * failure ends the reading. check turns FreeXL's status codes into exceptions, and the handle is
 * closed on the way out.
 */
#include "workbook/workbook_xls.h"

#include <freexl.h>

#include <cerrno>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

#include "input/file_state.h"
#include "workbook/workbook_archive.h"

namespace failing_students {

namespace {

// FreeXL's handle, closed whatever happens.
class Xls_handle {
 public:
  explicit Xls_handle(const std::string& path) {
    // Cleared first, because a successful call need not reset errno and an old value would pass
    // for this open's reason. It is copied right after the call, before anything else can change
    // it.
    errno = 0;
    status_ = freexl_open(path.c_str(), &handle_);
    open_error_ = errno;
  }
  ~Xls_handle() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  // A copy would close the same handle twice.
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

void check(int status, const char* doing) {
  if (status == FREEXL_OK) return;
  // Kept apart from damage: a bad_alloc is not caught by the retries in read_xls_sheet. FreeXL's
  // error codes are negative, so the message shows them without the sign.
  if (status == FREEXL_INSUFFICIENT_MEMORY) throw std::bad_alloc();
  throw Workbook_error(std::string("FreeXL could not ") + doing + " (error " +
                       std::to_string(-status) + ")");
}

}  // namespace

namespace {

// A workbook opened and its sheets named.
struct Opened_xls {
  Xls_handle handle;
  std::vector<std::string> names;
  explicit Opened_xls(const std::string& path) : handle(path) {}
};

std::unique_ptr<Opened_xls> open_xls(const std::string& path) {
  auto xls = std::make_unique<Opened_xls>(path);
  switch (xls->handle.status()) {
    case FREEXL_OK:
      break;
    case FREEXL_INSUFFICIENT_MEMORY:
      throw std::bad_alloc();
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
      throw Protected_workbook_error();
    case FREEXL_FILE_NOT_FOUND:
      // The file was there a moment ago: the system refused to open it
      // again (no descriptor left, say).
      if (xls->handle.open_error() != 0)
        throw std::system_error(xls->handle.open_error(),
                                std::generic_category());
      // The status is not FREEXL_OK here, so check throws.
      check(xls->handle.status(), "open the workbook");
      break;
    default:
      check(xls->handle.status(), "read the workbook");
  }
  unsigned password = 0;
  if (freexl_get_info(xls->handle.get(), FREEXL_BIFF_PASSWORD, &password) ==
          FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED)
    throw Protected_workbook_error();
  unsigned count = 0;
  check(freexl_get_info(xls->handle.get(), FREEXL_BIFF_SHEET_COUNT, &count),
        "count the sheets");
  // FreeXL takes the index as an unsigned short; stopping at 65536 keeps the cast from wrapping
  // round to sheet 0.
  for (unsigned i = 0; i < count && i < 65536; ++i) {
    const char* name = nullptr;
    check(freexl_get_worksheet_name(xls->handle.get(),
                                    static_cast<unsigned short>(i), &name),
          "name a sheet");
    // A sheet without a name keeps its place, so that an index into names is also FreeXL's index.
    xls->names.emplace_back(name != nullptr ? name : "");
  }
  return xls;
}

// The sheet's size, once it is selected.
struct Sheet_size {
  unsigned height = 0;
  unsigned short width = 0;
};

Sheet_size select_sheet(const Opened_xls& xls, std::size_t sheet) {
  // FreeXL measures and reads the active sheet, so this must come before the dimensions and any
  // cell.
  check(freexl_select_active_worksheet(xls.handle.get(),
                                       static_cast<unsigned short>(sheet)),
        "select the sheet");
  Sheet_size size;
  check(
      freexl_worksheet_dimensions(xls.handle.get(), &size.height, &size.width),
      "measure the sheet");
  return size;
}

}  // namespace

bool read_xls_sheet(int workbook, const Sheet_choice& choice,
                    Sheet_cells& cells) {
  const std::string path = descriptor_path(workbook);
  // FreeXL, short of memory inside, may call a good workbook damaged: a
  // verdict stands only where a second try gives it too. Nothing is given
  // to cells before the sheet is selected, but the choice, once.
  std::unique_ptr<Opened_xls> xls;
  try {
    xls = open_xls(path);
  } catch (const Workbook_error&) {
    xls = open_xls(path);
  }
  const auto chosen = cells.choose(xls->names, choice);
  if (!chosen) return false;
  cells.begin_sheet(xls->names[*chosen]);
  Sheet_size size;
  try {
    size = select_sheet(*xls, *chosen);
  } catch (const Workbook_error&) {
    // The choice is not made again: the index found in the first workbook is used on the reopened
    // one. The old workbook is closed only once the new one has opened.
    xls = open_xls(path);
    size = select_sheet(*xls, *chosen);
  }
  for (unsigned r = 0; r < size.height; ++r) {
    // FreeXL counts rows from 0 and Sheet_cells from 1; both count columns from 0. Empty rows are
    // begun and ended too.
    cells.begin_row(r + 1);
    for (unsigned short c = 0; c < size.width; ++c) {
      FreeXL_CellValue cell;
      check(freexl_get_cell_value(xls->handle.get(), r, c, &cell),
            "read a cell");
      switch (cell.type) {
        case FREEXL_CELL_INT:
          cells.number(c, static_cast<double>(cell.value.int_value));
          break;
        case FREEXL_CELL_DOUBLE:
          cells.number(c, cell.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        // FreeXL gives dates and times as text already, so they take the same path as strings.
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          if (cell.value.text_value != nullptr)
            cells.text(c, cell.value.text_value);
          break;
        // An empty cell is not given at all; the receiver sees only a gap in the columns.
        default:
          break;
      }
    }
    cells.end_row();
  }
  return true;
}

}  // namespace failing_students
