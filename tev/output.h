// A buffered writer for messages and console text.
//
// Two writers that share one screen (standard output and the terminal) are
// made partners: each flushes the other before it takes bytes, so that
// everything appears in the order it was produced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tev/host_files.h"

namespace tev {

class Output : public ByteSink {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  explicit Output(ByteSink& target);
  ~Output() override;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void set_partner(Output* partner) { partner_ = partner; }

  // Where the bytes go.
  ByteSink& target() const { return *target_; }
  // Hands over what is buffered, then sends everything to `target` instead.
  HostStatus redirect(ByteSink& target);

  // Takes all `size` bytes (buffered); gives fewer only when an earlier
  // flush to the target failed.
  Transfer write(const std::uint8_t* data, std::size_t size) override;
  void print(std::string_view text);
  // Prints a name read from a library. On a terminal every byte below the
  // blank or above 126 shows as "?", so that a library cannot send control
  // sequences to the screen; elsewhere the name goes as stored.
  void print_name(std::string_view name);
  // Hands everything buffered to the target; a failure when that or an
  // earlier hand-over failed.
  HostStatus flush();

 private:
  ByteSink* target_;
  Output* partner_ = nullptr;
  std::vector<std::uint8_t> buffer_;
  int error_ = 0;  // the reason of the first failed hand-over
};

}  // namespace tev
