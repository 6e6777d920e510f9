// Reading CSV (RFC 4180) forward once, row by row, with libcsv: quoted
// fields (inner quotes doubled, separators and line ends inside), CR LF or LF
// line ends, a comma, semicolon or tab as the separator, a last line without a line end, a UTF-8 byte order mark at the
// start. Fields are taken exactly as they stand: no blank is dropped. Empty
// lines hold no row. Every field is handed over with the line it starts on,
// so that a fault names the line and column where it lies.
//
// Memory stays constant: the read buffer, and libcsv's buffer of the
// current field, which may not grow beyond kCsvFieldMax bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace datautil {

constexpr std::size_t kCsvFieldMax = 4096;

// What is wrong with a CSV, and where: line 0 names no line, column 0 no
// column.
struct CsvFault {
  bool set = false;
  long line = 0;
  int column = 0;
  std::string what;
  std::string header;  // the column's header, when it is known
};

// Sets `fault` and returns false, for the handlers' refusals.
bool refuse(CsvFault& fault, long line, int column, std::string what);

// Where the bytes come from.
struct BytesRead {
  std::size_t size = 0;  // 0 at the end
  int error = 0;         // errno of a failed read
};
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual BytesRead read(char* buffer, std::size_t size) = 0;
};

// Receives the rows. A false return stops the reading at once; the handler
// has set `fault`. An exception that the handler throws stops it too and
// reaches the caller of read_csv().
class CsvRowHandler {
 public:
  virtual ~CsvRowHandler() = default;
  // Field `column` (counted from 1) of the current row, starting on `line`.
  virtual bool field(std::string_view text, int column, long line, CsvFault& fault) = 0;
  // The end of a row of `columns` fields, whose first starts on `line`.
  virtual bool row_end(int columns, long line, CsvFault& fault) = 0;
  // The header of `column` as a message names it ("" when it has none).
  virtual std::string header_of(int) const { return ""; }
  // A whole line (without its line end) on which a row starts, offered
  // before it is parsed: true when the handler has taken it as the row it
  // holds; it is then passed over. A line it does not take is parsed.
  virtual bool take_line(std::string_view, long) { return false; }
  // The separator between the fields, told once before the first row.
  virtual void use_separator(char) {}
};

// The separator that the first row of `head` (the first bytes of a CSV)
// uses: of comma, semicolon and tab the one that stands leftmost outside
// quotes before the row's end; a comma when it holds none.
char sniff_separator(std::string_view head);

// Reads every row of `source` into `handler`, with `separator` between the
// fields (',', ';' or '\t'; 0: the one that the header row uses); the fault
// that stopped it, if any: the handler's, a quote out of place, a quoted
// field not closed, a field too long or a failed read.
CsvFault read_csv(ByteSource& source, CsvRowHandler& handler, char separator = ',');

}  // namespace datautil
