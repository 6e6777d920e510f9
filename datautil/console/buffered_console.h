// What the two console devices share: buffered output, the beep (BEL) and
// their own bytes for a line end and a clear screen.
#pragma once

#include <string_view>

#include "datautil/console/console.h"
#include "datautil/console/console_io.h"

namespace datautil {

class BufferedConsole : public Console {
 public:
  BufferedConsole(int out_fd, std::string_view line_end, std::string_view clear,
                  std::size_t capacity = OutputBuffer::kDefaultCapacity)
      : out_(out_fd, capacity), line_end_(line_end), clear_(clear) {}

  void write(std::string_view bytes) override { out_.append(bytes); }
  void line_end() override { out_.append(line_end_); }
  // The bytes as write() here takes them: a device whose write() changes
  // them writes its lines through it.
  void write_line(std::string_view a, std::string_view b) override {
    out_.append(a, b, line_end_);
  }
  void clear_screen() override { out_.append(clear_); }
  void beep() override { out_.append("\a"); }
  void flush() override { out_.flush(); }
  bool output_failed() const override { return out_.failed(); }
  bool output_closed() const override { return out_.closed(); }

 protected:
  // Sends the output; once a write to standard output has failed, the run
  // ends at the keyboard read that calls this (OutputFailed).
  void send() {
    out_.flush();
    if (out_.failed()) throw OutputFailed{};
  }

  OutputBuffer out_;

 private:
  std::string_view line_end_;
  std::string_view clear_;
};

}  // namespace datautil
