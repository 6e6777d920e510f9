// Library files whose directory cannot be read, each with the fatal message
// it gives: the directory reader and every command end with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tevtest {

// `size` zero bytes whose slot 0 gives the directory `sectors` sectors.
inline std::string with_directory_length(std::uint16_t sectors, std::size_t size) {
  std::string bytes(size, '\0');
  if (size >= 16) {
    bytes[14] = static_cast<char>(sectors & 0xFF);
    bytes[15] = static_cast<char>(sectors >> 8);
  }
  return bytes;
}

struct UnreadableDirectory {
  std::string bytes;
  const char* message;  // everything the run prints
};

inline std::vector<UnreadableDirectory> unreadable_directories() {
  const char* const no_directory = "TEV: No directory\n\n";
  const char* const no_library = "TEV: Can't read directory - is it a library?\n";
  return {
      {"", no_directory},
      {std::string(20, 'x'), no_directory},
      {std::string(31, '\0'), no_directory},
      {with_directory_length(2, 128), no_library},     // the second sector is missing
      {with_directory_length(1, 127), no_library},     // the first is cut
      {with_directory_length(0, 4096), no_library},    // no sector at all
      {with_directory_length(65, 65 * 128), no_library},  // more than 64
      {with_directory_length(0xFFFF, 8192), no_library},
  };
}

}  // namespace tevtest
