/*
 * Builds a sibling file name by slicing views of the path.
 */
#include "tev/temporary_name.h"

namespace tev {

std::string temporary_name(std::string_view library_name) {
  const std::size_t slash = library_name.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view last = library_name.substr(start);
  // With no full stop, find gives npos and substr keeps everything.
  last = last.substr(0, last.find('.'));
  if (last.size() > 8) last = last.substr(0, 8);
  return std::string(library_name.substr(0, start)) + std::string(last) + ".tmp";
}

}  // namespace tev
