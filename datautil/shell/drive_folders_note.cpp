#include "datautil/shell/drive_folders_note.h"

#include <filesystem>
#include <system_error>

#include "install_paths.h"

namespace datautil {

std::string no_drive_folders_line(std::string_view samples) {
  std::string line = "datautil: no drive folders here; drive A: is the folder A of the folder datautil starts in";
  if (!samples.empty()) {
    line += "; sample diskettes: ";
    line += samples;
  }
  line += '\n';
  return line;
}

std::string installed_samples() {
  std::error_code failed;
  if (!std::filesystem::equivalent("/proc/self/exe", kInstalledDatautil, failed) || failed) return {};
  return kInstalledSamples;
}

}  // namespace datautil
