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
  // The install puts the samples at the same place beside the program's own
  // folder for every prefix; a build tree has none there.
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const std::filesystem::path samples = (program.parent_path() / kSamplesFromProgramDir).lexically_normal();
  if (!std::filesystem::is_directory(samples / "A", failed)) return {};
  return samples.string();
}

}  // namespace datautil
