// The one line the user types: the answer at the slot prompt, read key by key
// with its own echo and editing keys.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "tev/console.h"
#include "tev/output.h"

namespace tev {

inline constexpr std::size_t kAnswerCapacity = 80;

// The characters typed, kept across repeated prompts so that Ctrl-D and
// Ctrl-R can bring back what was erased.
struct AnswerBuffer {
  std::array<char, kAnswerCapacity + 1> text{};
  std::size_t end = 0;  // the end mark

  std::string_view answer() const { return {text.data(), end}; }
};

// Reads one answer, echoing on `screen` what it accepts:
//   0x20-0x7E stored upper-cased at the cursor (bell when 80 are there),
//   0x08 0x7F 0x13 erase one, 0x03 0x15 0x18 0x19 erase all,
//   0x04 brings back one, 0x12 the rest, 0x0D 0x0A 0x1B end the answer,
//   anything else rings the bell.
// The end of input ends the answer like a carriage return once a key has
// come; with no key at all there is no answer. From a terminal, 0x03 with the
// cursor at the start of the answer gives up the prompt.
enum class AnswerEnd { answered, no_input, given_up };
// `prompt` is shown again, with the answer so far, when the keys ask for it.
[[nodiscard]] AnswerEnd read_answer(KeySource& keys, Output& screen, AnswerBuffer& buffer,
                                    std::string_view prompt);

// The number spelled by the answer's leading digits, 0 without any; every
// value above 256 gives 257.
unsigned parse_count(std::string_view answer);

}  // namespace tev
