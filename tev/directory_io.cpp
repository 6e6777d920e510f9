#include "tev/directory_io.h"

#include <array>
#include <cstring>

#include "tev/run_end.h"

namespace tev {

namespace {
constexpr const char* kCantRead = "Can't read directory - is it a library?";
constexpr const char* kCantWrite = "Can't write directory - library may be botched";
}

void read_directory(RunState& run, Stream& library) {
  std::array<std::uint8_t, kMaxSlots * kSlotSize> bytes{};
  if (!library.seek(0)) fatal(run, "No directory\n");
  ReadResult head = library.read(bytes.data(), kSlotSize);
  if (head.count < kSlotSize) fatal(run, "No directory\n");
  Slot first;
  std::memcpy(first.bytes.data(), bytes.data(), kSlotSize);
  // A length of 0 would give no slot at all, above 64 more than the image holds.
  const std::size_t sectors = first.length();
  if (sectors == 0 || sectors > kMaxDirectorySectors) fatal(run, kCantRead);
  const std::size_t count = sectors * kSlotsPerSector;
  const std::size_t rest = (count - 1) * kSlotSize;
  ReadResult tail = library.read(bytes.data() + kSlotSize, rest);
  if (tail.count < rest) fatal(run, kCantRead);
  for (std::size_t k = 0; k < count; ++k)
    std::memcpy(run.directory.slots[k].bytes.data(), bytes.data() + k * kSlotSize, kSlotSize);
  run.directory.slot_count = static_cast<std::uint16_t>(count);
}

void write_directory(RunState& run, Stream& library) {
  std::array<std::uint8_t, kMaxSlots * kSlotSize> bytes{};
  const std::size_t count = run.directory.slot_count;
  for (std::size_t k = 0; k < count; ++k)
    std::memcpy(bytes.data() + k * kSlotSize, run.directory.slots[k].bytes.data(), kSlotSize);
  const std::size_t size = count * kSlotSize;
  if (!library.seek(0) || library.write(bytes.data(), size) < size)
    fatal(run, kCantWrite);
}

void write_directory_durably(RunState& run, Stream& library) {
  write_directory(run, library);
  if (!library.sync()) fatal(run, kCantWrite);
}

}  // namespace tev
