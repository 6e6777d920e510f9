// The library layout: 128-byte sectors, a directory of 32-byte slots at the
// start, and the one in-memory directory image of a run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tev {

inline constexpr std::size_t kSectorSize = 128;
inline constexpr std::size_t kSlotSize = 32;
inline constexpr std::size_t kSlotsPerSector = kSectorSize / kSlotSize;
inline constexpr std::size_t kMaxDirectorySectors = 64;
inline constexpr std::size_t kMaxSlots = kMaxDirectorySectors * kSlotsPerSector;  // 256
inline constexpr std::uint8_t kFill = 0x1A;  // fills the last sector of a member
// The largest index or length a slot's 16-bit fields hold.
inline constexpr std::uint32_t kMaxSectorField = 0xFFFF;

inline constexpr std::uint8_t kActive = 0x00;
inline constexpr std::uint8_t kDeleted = 0xFE;
inline constexpr std::uint8_t kUnused = 0xFF;

inline constexpr std::size_t kNameWidth = 8;
inline constexpr std::size_t kExtensionWidth = 3;

// One 32-byte slot, kept as its bytes so that every byte a command does not
// set (reserved bytes, odd status values) goes back to the file unchanged.
// Layout: status byte, 8 name bytes, 3 extension bytes, index and length
// (16-bit little-endian), 16 reserved bytes.
struct Slot {
  std::array<std::uint8_t, kSlotSize> bytes{};

  std::uint8_t status() const { return bytes[0]; }
  void set_status(std::uint8_t value) { bytes[0] = value; }

  // Name (positions 0 to 7) and extension (8 to 10) as one 11-byte field.
  std::uint8_t* name_field() { return bytes.data() + 1; }
  const std::uint8_t* name_field() const { return bytes.data() + 1; }
  const std::uint8_t* extension_field() const { return bytes.data() + 1 + kNameWidth; }

  std::uint16_t index() const { return word(12); }
  void set_index(std::uint16_t value) { set_word(12, value); }
  std::uint16_t length() const { return word(14); }
  void set_length(std::uint16_t value) { set_word(14, value); }

 private:
  std::uint16_t word(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
  }
  void set_word(std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
};

// All 256 slots, zero at start; slots at and beyond the slot count keep their
// bytes for the whole run (reorganize builds a new directory over an old one).
struct DirectoryImage {
  std::array<Slot, kMaxSlots> slots{};
  std::uint16_t slot_count = 0;
};

}  // namespace tev
