// Reads arbitrary XML as a workbook's sheet behind a valid archive: the
// first byte chooses an .xlsx (even) or an .ods (odd); for an .xlsx the rest
// is the sheet's XML, then after a NUL byte the shared strings' XML; for an
// .ods the rest is the content's XML. Checks that the reader ends, without
// a sanitizer's report, in a reading that holds together.

#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "diagnostics/reading_sink.h"
#include "fuzz_check.h"
#include "workbook/workbook_class.h"

using namespace failing_students;

namespace {

constexpr std::string_view ns =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace behind the r: prefix, and as the start of each officeDocument,
// worksheet and sharedStrings relationship type.
constexpr std::string_view rel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view pkg =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// An archive of the entries, stored as they are.
std::string archive_of(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  check(buffer != nullptr);
  // The archive takes over one reference to the buffer and drops it on closing. This second
  // reference keeps the bytes alive so they can be read back afterwards, and is given up by
  // zip_source_free below.
  zip_source_keep(buffer);
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  check(zip != nullptr);
  for (const auto& [name, data] : entries) {
    // The last argument, 0, leaves ownership with entries: the bytes are not copied, and libzip
    // reads them only in zip_close, so entries must stay unchanged until then.
    zip_source_t* s = zip_source_buffer(zip, data.data(), data.size(), 0);
    const zip_int64_t at = zip_file_add(zip, name.c_str(), s, ZIP_FL_OVERWRITE);
    check(at >= 0);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(at), ZIP_CM_STORE,
                             0);
  }
  // The archive is written into the buffer here, so reading it back has to come after this.
  check(zip_close(zip) == 0);
  check(zip_source_open(buffer) == 0);
  std::string bytes;
  char block[1 << 14];
  for (;;) {
    const zip_int64_t got = zip_source_read(buffer, block, sizeof block);
    check(got >= 0);
    if (got == 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// Only the sheet and the shared strings vary. The fixed parts lead the reader to them: the root
// relationships name the workbook, whose sheet has r:id rId1, which the workbook's relationships
// resolve to worksheets/sheet1.xml, relative to xl/.
std::string xlsx_with(std::string sheet, std::string strings) {
  const std::string root_rels =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"" + std::string(pkg) +
      "\"><Relationship Id=\"rId1\" Type=\"" + std::string(rel) +
      "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  const std::string workbook =
      "<?xml version=\"1.0\"?><workbook xmlns=\"" + std::string(ns) +
      "\" xmlns:r=\"" + std::string(rel) +
      "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
      "</workbook>";
  const std::string workbook_rels =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"" + std::string(pkg) +
      "\"><Relationship Id=\"rId1\" Type=\"" + std::string(rel) +
      "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship "
      "Id=\"rId2\" Type=\"" +
      std::string(rel) +
      "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  return archive_of({{"_rels/.rels", root_rels},
                     {"xl/workbook.xml", workbook},
                     {"xl/_rels/workbook.xml.rels", workbook_rels},
                     {"xl/worksheets/sheet1.xml", std::move(sheet)},
                     {"xl/sharedStrings.xml", std::move(strings)}});
}

// OpenDocument wants mimetype as the first entry and uncompressed, so its place in this list
// matters, as does the storing in archive_of.
std::string ods_with(std::string content) {
  return archive_of(
      {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
       {"content.xml", std::move(content)}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // Without a first byte there is no format to choose, and size - 1 would wrap around.
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1,
                              size - 1);
  std::string bytes;
  if (data[0] % 2 == 0) {
    // Only the first NUL divides: after the format byte, "ab", NUL, "c" gives the sheet "ab" and
    // the strings "c". Later NULs stay in the strings. With none, substr(0, npos) takes everything
    // as the sheet.
    const auto nul = text.find('\0');
    bytes = xlsx_with(std::string(text.substr(0, nul)),
                      nul == std::string_view::npos
                          ? std::string()
                          : std::string(text.substr(nul + 1)));
  } else {
    bytes = ods_with(std::string(text));
  }
  // The reader is given the first four bytes apart from the stream, so the stream has to start at
  // the fifth.
  std::stringbuf rest(bytes.substr(4));
  Class_reading reading;
  const std::uintmax_t records =
      read_workbook_class(Input_kind::zip_archive, bytes.substr(0, 4), rest,
                          std::nullopt, reading, {}, std::nullopt);
  // A workbook found damaged part way is one error, whatever was read.
  const bool damaged =
      std::any_of(reading.diagnostics.begin(), reading.diagnostics.end(),
                  [](const Diagnostic& d) {
                    return std::holds_alternative<Unreadable_workbook>(d.what);
                  });
  // There may be more records than students, never fewer: 3 records with 2 students pass, 2 with 3
  // do not. After damage the counts are not compared.
  check(damaged || records >= reading.students.size());
  // Holds for a damaged workbook too: each student handed over has at least one homework grade.
  for (const Student_info& s : reading.students) check(!s.homework.empty());
  return 0;
}
