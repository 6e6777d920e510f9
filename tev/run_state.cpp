/*
 * Binds a run's state to the caller's objects, which must outlive it.
 */
#include "tev/run_state.h"

namespace tev {

namespace {
constexpr std::size_t kCopyBufferSize = 512 * kSectorSize;  // 64 KiB
}

RunState::RunState(Output& out_, Console& console_, FileSystem& files_, ByteSink* standard_error_)
    : out(out_), standard_error(standard_error_), console(console_), files(files_), copy_buffer(kCopyBufferSize) {
  // Up to 256 names are added without moving earlier entries.
  names.reserve(kMaxFileNames);
}

}  // namespace tev
