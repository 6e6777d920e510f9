// The rules of hyphens that menus and listings draw above and below their
// lines, each as wide as its screen asks.
#pragma once

#include <cstddef>
#include <string_view>

namespace datautil {

// A rule of `width` hyphens, at most a screen line (80) wide.
consteval std::string_view rule(std::size_t width) {
  constexpr std::string_view kHyphens =
      "--------------------------------------------------------------------------------";
  static_assert(kHyphens.size() == 80);
  return kHyphens.substr(0, width);
}

}  // namespace datautil
