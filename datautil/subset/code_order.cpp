/*
 * Compares bytes as unsigned over the length both codes share, and lets the sizes decide only when
 * that whole stretch is equal.
 */
#include "datautil/subset/code_order.h"

namespace datautil {

int compare_codes(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace datautil
