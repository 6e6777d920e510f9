#include "tev/slot_prompt.h"

#include <algorithm>

#include "tev/answer_input.h"
#include "tev/directory_io.h"
#include "tev/run_end.h"

namespace tev {

namespace {

// Asks until the answer is 1 to 256; 0 when the input ends before any key
// of an answer.
unsigned asked_slots(RunState& run) {
  AnswerBuffer buffer;
  std::unique_ptr<KeySource> keys = run.console.open_keys();
  for (;;) {
    Output& screen = run.console.screen();
    constexpr std::string_view kPrompt = "Number of slots to allocate: ";
    screen.print(kPrompt);
    const AnswerEnd end = read_answer(*keys, screen, buffer, kPrompt);
    screen.print("\r\n");
    // A prompt on standard output that cannot be written (a closed pipe)
    // ends the run before anything is built on the answer.
    if (&screen == &run.out && !screen.flush()) fatal(run, "write error (stdout)");
    if (end == AnswerEnd::no_input) return 0;
    if (end == AnswerEnd::given_up) interrupted(run);
    const unsigned requested = parse_count(buffer.answer());
    if (requested < 1) {
      run.out.print("Must have at least one!\n");
    } else if (requested > kMaxSlots) {
      run.out.print("Too many slots\n");
    } else {
      return requested;
    }
  }
}

}  // namespace

bool allocate_directory(RunState& run, Stream& library, std::string_view failure) {
  // An answer given on the command line (-s) is not asked for.
  const unsigned requested = run.options.slots != 0 ? run.options.slots : asked_slots(run);
  if (requested == 0) return false;
  // Answers 1 to 3 would round down to no directory at all: one sector then.
  const std::size_t sectors = std::max<std::size_t>(1, requested / kSlotsPerSector);
  DirectoryImage& dir = run.directory;
  dir.slot_count = static_cast<std::uint16_t>(sectors * kSlotsPerSector);
  for (std::size_t k = 0; k < dir.slot_count; ++k) {
    Slot& slot = dir.slots[k];
    slot.set_status(kUnused);
    std::fill_n(slot.name_field(), kNameWidth + kExtensionWidth, ' ');
  }
  dir.slots[0].set_status(kActive);
  dir.slots[0].set_length(static_cast<std::uint16_t>(sectors));
  write_directory(run, library, failure);
  return true;
}

}  // namespace tev
