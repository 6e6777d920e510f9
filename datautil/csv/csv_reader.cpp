#include "datautil/csv/csv_reader.h"

#include <csv.h>

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace datautil {
namespace {

constexpr std::size_t kReadSize = 256 * 1024;
// A line that the buffer's end cuts is read on after it when it is no
// longer than this; a longer one is parsed in pieces.
constexpr std::size_t kHeldMax = 4096;

// libcsv's parser states in which no field has begun (a row not begun, or a
// field not begun after a separator).
constexpr int kLastStateBeforeField = 1;
constexpr int kRowNotBegun = 0;

// Blanks are data: nothing is trimmed.
int no_space(unsigned char) { return 0; }

class Reader {
 public:
  Reader(ByteSource& source, CsvRowHandler& handler, char separator)
      : source_(source), handler_(handler), separator_(separator) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    csv_set_space_func(&parser_, no_space);
  }
  ~Reader() { csv_free(&parser_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  CsvFault run() {
    std::unique_ptr<char[]> buffer(new char[kReadSize]);
    bool first = true;
    std::size_t held = 0;  // the start of a line that the buffer's end cut, moved to its start
    for (;;) {
      std::size_t size = held;
      // The first read takes at least the three bytes of a byte order mark,
      // and the header row whole when the separator is to be found in it.
      bool line_end = false;
      do {
        const BytesRead got = source_.read(buffer.get() + size, kReadSize - size);
        if (got.error != 0) return read_failed(got.error);
        if (got.size == 0) break;
        line_end = line_end || std::memchr(buffer.get() + size, '\n', got.size) != nullptr;
        size += got.size;
      } while (first && (size < 3 || (separator_ == 0 && !line_end && size < kReadSize)));
      const bool ended = size == held;
      if (ended) {
        // A last line without a line end.
        if (held > 0 && !parse(buffer.get(), buffer.get() + held)) return std::move(fault_);
        break;
      }
      held = 0;
      const char* p = buffer.get();
      const char* const end = p + size;
      if (first && size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
      if (first) {
        if (separator_ == 0) separator_ = sniff_separator(std::string_view(p, static_cast<std::size_t>(end - p)));
        csv_set_delim(&parser_, static_cast<unsigned char>(separator_));
        handler_.use_separator(separator_);
      }
      first = false;
      // One line at a time, so that every field knows its line.
      while (p != end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lf == nullptr && static_cast<std::size_t>(end - p) <= kHeldMax) {
          held = static_cast<std::size_t>(end - p);
          std::memmove(buffer.get(), p, held);
          break;
        }
        const char* stop = lf ? lf + 1 : end;
        if (lf == nullptr || !take_line(p, lf)) {
          if (!parse(p, stop)) return std::move(fault_);
        }
        if (lf) ++line_;
        p = stop;
      }
    }
    const int finished = csv_fini(&parser_, on_field, on_row, this);
    if (thrown_) std::rethrow_exception(thrown_);
    if (finished != 0) {
      if (fault_.set) return std::move(fault_);
      return parse_failed("quoted field not closed");
    }
    return std::move(fault_);
  }

 private:
  // Offers the line [from, lf) to the handler when it starts a row; true
  // when the handler took it.
  bool take_line(const char* from, const char* lf) {
    if (parser_.pstate != kRowNotBegun) return false;
    const char* to = lf != from && lf[-1] == '\r' ? lf - 1 : lf;
    return handler_.take_line({from, static_cast<std::size_t>(to - from)}, line_);
  }

  bool parse(const char* from, const char* to) {
    if (parser_.pstate <= kLastStateBeforeField) field_line_ = line_;
    const auto size = static_cast<std::size_t>(to - from);
    const std::size_t taken = csv_parse(&parser_, from, size, on_field, on_row, this);
    if (thrown_) std::rethrow_exception(thrown_);
    if (fault_.set) return false;
    if (taken != size) {
      if (csv_error(&parser_) == CSV_EPARSE) {
        field_line_ = line_;
        parse_failed("quote out of place");
        return false;
      }
      throw std::bad_alloc();
    }
    if (parser_.entry_pos > kCsvFieldMax) {
      parse_failed(too_long());
      return false;
    }
    return true;
  }

  static std::string too_long() { return "field longer than " + std::to_string(kCsvFieldMax) + " bytes"; }
  CsvFault parse_failed(std::string what) {
    refuse(fault_, field_line_, columns_ + 1, std::move(what));
    fault_.header = handler_.header_of(columns_ + 1);
    return fault_;
  }
  CsvFault read_failed(int error) {
    refuse(fault_, 0, 0, std::string("cannot read: ") + std::strerror(error));
    return std::move(fault_);
  }

  // libcsv's callbacks. An exception of the handler (a failed write, a
  // break) is held until libcsv has returned, and thrown from there.
  static void on_field(void* text, std::size_t size, void* self) {
    auto& r = *static_cast<Reader*>(self);
    if (r.fault_.set || r.thrown_) return;
    try {
      r.take_field(std::string_view(static_cast<const char*>(text), size));
    } catch (...) {
      r.thrown_ = std::current_exception();
    }
  }
  static void on_row(int, void* self) {
    auto& r = *static_cast<Reader*>(self);
    if (r.fault_.set || r.thrown_) return;
    try {
      if (!r.handler_.row_end(r.columns_, r.row_line_, r.fault_)) r.fault_.set = true;
    } catch (...) {
      r.thrown_ = std::current_exception();
    }
    r.columns_ = 0;
  }
  void take_field(std::string_view field) {
    if (field.size() > kCsvFieldMax) {
      parse_failed(too_long());
      return;
    }
    ++columns_;
    if (columns_ == 1) row_line_ = field_line_;
    if (!handler_.field(field, columns_, field_line_, fault_)) fault_.set = true;
    // A field that follows a separator starts on the line of that separator.
    field_line_ = line_;
  }

  ByteSource& source_;
  CsvRowHandler& handler_;
  char separator_;
  csv_parser parser_{};
  CsvFault fault_;
  std::exception_ptr thrown_;
  long line_ = 1;        // the line being parsed
  long field_line_ = 1;  // the line the current field starts on
  long row_line_ = 1;    // the line the current row starts on
  int columns_ = 0;      // fields of the current row so far
};

}  // namespace

bool refuse(CsvFault& fault, long line, int column, std::string what) {
  fault.set = true;
  fault.line = line;
  fault.column = column;
  fault.what = std::move(what);
  return false;
}

char sniff_separator(std::string_view head) {
  bool quoted = false;
  for (char c : head) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == ',' || c == ';' || c == '\t') return c;
      if (c == '\n' || c == '\r') break;
    }
  }
  return ',';
}

CsvFault read_csv(ByteSource& source, CsvRowHandler& handler, char separator) {
  Reader reader(source, handler, separator);
  return reader.run();
}

}  // namespace datautil
