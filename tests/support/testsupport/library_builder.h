// Builds library files byte by byte for tests: a directory of whole sectors
// and member data behind it, written exactly as the library layout has it.
#pragma once

#include <cstdint>
#include <string>

namespace tevtest {

inline constexpr std::size_t kSector = 128;

// `data` filled with 0x1A up to whole sectors.
inline std::string padded(std::string data) {
  if (data.size() % kSector != 0) data.append(kSector - data.size() % kSector, '\x1A');
  return data;
}

// Names are given as their 11 stored bytes: "FOO     TXT" for foo.txt.
class LibraryBuilder {
 public:
  // A new directory as the slot prompt makes it: slot 0 active with the
  // directory's length, every other slot unused with a blank name.
  explicit LibraryBuilder(std::size_t directory_sectors) : bytes_(directory_sectors * kSector, '\0') {
    for (std::size_t k = 0; k < directory_sectors * 4; ++k) {
      bytes_[k * 32] = '\xFF';
      bytes_.replace(k * 32 + 1, 11, std::string(11, ' '));
    }
    bytes_[0] = '\0';
    set_word(14, static_cast<std::uint16_t>(directory_sectors));
  }

  // Sets slot k's status, 11 stored name bytes, index and length.
  LibraryBuilder& slot(std::size_t k, std::uint8_t status, const std::string& name11, std::uint16_t index,
                       std::uint16_t length) {
    bytes_[k * 32] = static_cast<char>(status);
    bytes_.replace(k * 32 + 1, 11, name11.substr(0, 11));
    set_word(k * 32 + 12, index);
    set_word(k * 32 + 14, length);
    return *this;
  }

  // Appends `data` in whole sectors at the end and describes it in slot k.
  LibraryBuilder& member(std::size_t k, std::uint8_t status, const std::string& name11, const std::string& data) {
    const std::string sectors = padded(data);
    slot(k, status, name11, static_cast<std::uint16_t>(bytes_.size() / kSector),
         static_cast<std::uint16_t>(sectors.size() / kSector));
    bytes_ += sectors;
    return *this;
  }

  // Direct access for odd bytes (reserved bytes, broken fields).
  std::string& bytes() { return bytes_; }
  std::string build() const { return bytes_; }

 private:
  void set_word(std::size_t at, std::uint16_t value) {
    bytes_[at] = static_cast<char>(value & 0xFF);
    bytes_[at + 1] = static_cast<char>(value >> 8);
  }
  std::string bytes_;
};

}  // namespace tevtest
