#include "csv/csv_class.h"

#include <cstdint>
#include <istream>
#include <utility>
#include <variant>

#include "csv/csv_decoder.h"
#include "csv/csv_dialect.h"
#include "csv/csv_rows.h"
#include "table/table.h"

namespace failing_students {

namespace {

// Says where UTF-16 did not decode, or why the input could not be read to
// its end; false where it was.
bool say_how_the_input_ended(const Csv_decoder& decoder, Reading_sink& sink) {
  if (const auto byte = decoder.invalid_utf16_byte()) {
    sink.take_diagnostic({0, *byte - 1, Invalid_utf16{*byte}});
    return true;
  }
  if (!decoder.read_error().empty()) {
    sink.take_diagnostic({0, 0, Read_error{decoder.read_error()}});
    return true;
  }
  return false;
}

}  // namespace

std::uintmax_t read_csv_class(std::istream& in, Reading_sink& sink,
                              const Table_options& options) {
  Csv_decoder decoder(in.rdbuf());
  Csv_dialect dialect = read_dialect(decoder);
  if (!dialect.separator) {
    // Lines that a failed read cut short tell nothing of the separator; a
    // first line that names one is whole.
    if (std::holds_alternative<Unknown_separator>(dialect.error->what) ||
        !say_how_the_input_ended(decoder, sink))
      sink.take_diagnostic(std::move(*dialect.error));
    return 0;
  }
  const char separator = *dialect.separator;
  Csv_rows rows(decoder, std::move(dialect.start), separator, dialect.line,
                dialect.offset);
  Table table(sink, separator, options);
  Table_row row;
  try {
    while (rows.read(row)) table.take(row);
  } catch (const Csv_row_beyond_sheet& beyond) {
    table.stop_short();
    sink.take_diagnostic({beyond.line, 0, Row_beyond_sheet{beyond.too_long}});
    return 0;
  }
  table.end_rows();
  // Said once every byte is read, as what a byte further on tells is known
  // only then.
  switch (decoder.encoding()) {
    case Csv_encoding::windows_1252:
    case Csv_encoding::mac_roman:
      sink.take_diagnostic(
          {0, 0,
           Legacy_encoding{decoder.encoding() == Csv_encoding::mac_roman}});
      break;
    case Csv_encoding::mixed:
      sink.take_diagnostic({0, 0, Mixed_encoding{}});
      break;
    case Csv_encoding::utf8:
    case Csv_encoding::utf16:
      break;
  }
  const std::uintmax_t records = table.finish();
  // Where the columns are not known, the error says why nothing was read.
  if (!say_how_the_input_ended(decoder, sink) && !table.unsettled() &&
      records == 0)
    sink.take_diagnostic({0, 0, No_records{}});
  return records;
}

Class_reading read_csv_class(std::istream& in, const Table_options& options) {
  Class_reading reading;
  reading.records = read_csv_class(in, reading, options);
  return reading;
}

}  // namespace failing_students
