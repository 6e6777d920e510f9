// Squeezed members of a library expanded on their way out (-x): the header
// read from the start of a member's sectors, and the bit stream after it
// expanded into any sink.
#pragma once

#include <string_view>

#include "tev/directory_image.h"
#include "tev/host_files.h"
#include "tev/run_state.h"
#include "tev/unsqueeze.h"

namespace tev {

// Reads the start of the member that `slot` describes: squeezed (its header
// in `header`), plain, or cut short inside its header. Fatal: "Can't read"
// when the library ends before the bytes it looks at.
[[nodiscard]] SqueezeForm read_member_header(RunState& run, Stream& library, const Slot& slot,
                                             SqueezeHeader& header);

// Expands the squeezed member whose header read_member_header gave into
// `target`; false for bad squeezed data (some of it may have reached the
// target). The sectors after the stop code are not read. Fatal: "Can't
// read" when the library ends first, `write_failure` when a write fails.
[[nodiscard]] bool expand_member(RunState& run, Stream& library, const Slot& slot, const SqueezeHeader& header,
                                 Unsqueezer& unsqueezer, ByteSink& target, std::string_view write_failure);

}  // namespace tev
