/*
 * Moves the directory between the start of a library file and the run's in-memory image. Reading
 * takes slot 0 first, because its length, in sectors, tells how many slots follow; writing relies
 * on the slot count already in the image. Each direction goes through a local buffer large enough
 * for the biggest directory.
 */
#include "tev/directory_io.h"

#include <array>
#include <cstring>

#include "tev/run_end.h"

namespace tev {

namespace {
constexpr const char* kCantRead = "Can't read directory - is it a library?";
}

void read_directory(RunState& run, Stream& library) {
  std::array<std::uint8_t, kMaxSlots * kSlotSize> bytes{};
  if (!library.seek(0)) fatal(run, "No directory\n");
  const Transfer head = library.read(bytes.data(), kSlotSize);
  if (head.count < kSlotSize) fatal(run, "No directory\n");
  Slot first;
  std::memcpy(first.bytes.data(), bytes.data(), kSlotSize);
  // A length of 0 would give no slot at all, above 64 more than the image holds.
  const std::size_t sectors = first.length();
  if (sectors == 0 || sectors > kMaxDirectorySectors) fatal(run, kCantRead);
  const std::size_t count = sectors * kSlotsPerSector;
  // A length of 2 gives 8 slots; slot 0 is already in the buffer, so 7 * 32 = 224 bytes remain.
  const std::size_t rest = (count - 1) * kSlotSize;
  const Transfer tail = library.read(bytes.data() + kSlotSize, rest);
  if (tail.count < rest) fatal(run, kCantRead);
  // The image changes only after the whole directory has arrived; a short file ends the run with
  // it untouched.
  for (std::size_t k = 0; k < count; ++k)
    std::memcpy(run.directory.slots[k].bytes.data(), bytes.data() + k * kSlotSize, kSlotSize);
  run.directory.slot_count = static_cast<std::uint16_t>(count);
}

void write_directory(RunState& run, Stream& library, std::string_view failure) {
  std::array<std::uint8_t, kMaxSlots * kSlotSize> bytes{};
  const std::size_t count = run.directory.slot_count;
  for (std::size_t k = 0; k < count; ++k)
    std::memcpy(bytes.data() + k * kSlotSize, run.directory.slots[k].bytes.data(), kSlotSize);
  const std::size_t size = count * kSlotSize;
  if (!library.seek(0) || library.write(bytes.data(), size).failed()) fatal(run, failure);
}

void write_directory_durably(RunState& run, Stream& library) {
  write_directory(run, library);
  if (!library.sync()) fatal(run, kCantWriteDirectory);
}

}  // namespace tev
