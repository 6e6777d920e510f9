// The name of the temporary library that reorganize builds.
#pragma once

#include <string>
#include <string_view>

namespace tev {

// In the library's own folder: the last name component up to its first full
// stop, at most 8 characters of it, then ".tmp" (mylibrary.lbr gives
// mylibrar.tmp, b:abc.lbr gives b:abc.tmp, dir/x.lbr gives dir/x.tmp).
std::string temporary_name(std::string_view library_name);

}  // namespace tev
