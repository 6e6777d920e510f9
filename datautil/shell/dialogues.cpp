/*
 * Puts questions on the shell's screen and turns the typed replies into numbers, menu choices and
 * yes/no answers. A reply must pass digit_check() before its value is read, and number_in() then
 * applies the bounds. The menu routines loop until a reply is usable, while retry_or_cancel()
 * leaves by throwing ReturnToMenu, so code after it runs only on an empty reply.
 */
#include "datautil/shell/dialogues.h"

#include <limits>

#include "datautil/files/control.h"
#include "datautil/numbers/decimal.h"
#include "datautil/shell/prompts.h"

namespace datautil {

std::string ask(Shell& shell, std::string_view prompt) { return field_prompt(shell.screen, prompt); }

bool digit_check(std::string_view reply) {
  if (reply.empty()) return false;
  for (char c : reply)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<long> reply_number(std::string_view reply) {
  if (!digit_check(reply)) return std::nullopt;
  // A number typed at a prompt is single precision: 7 significant digits.
  constexpr long kMax = std::numeric_limits<long>::max() / 10 - 9;
  const ReadDecimal read = read_decimal(reply, Precision::kSingle);
  if (read.overflow) return kMax;
  const Decimal& value = read.value;
  long whole = static_cast<long>(value.coefficient);
  // Digits alone spell no fraction, so the exponent is never negative here: "12345678" rounds to
  // coefficient 1234568, exponent 1, and one pass gives 12345680.
  for (int e = 0; e < value.exponent; ++e) {
    // Tested before multiplying, so the product cannot pass kMax or overflow.
    if (whole > kMax / 10) return kMax;
    whole *= 10;
  }
  return whole;
}

std::optional<int> number_in(std::string_view reply, int low, int high) {
  const std::optional<long> value = reply_number(reply);
  if (!value || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<int> read_choice(Shell& shell, std::string_view prompt, int low, int high) {
  for (;;) {
    const std::string reply = ask(shell, prompt);
    if (digit_check(reply)) return number_in(reply, low, high);
    input_error_prompt(shell);
  }
}

int read_menu_choice(Shell& shell, std::string_view prompt, int low, int high) {
  for (;;) {
    // read_choice() has already dealt with non-digit replies, so nothing here means out of bounds,
    // and each bad reply gets one error prompt.
    if (const std::optional<int> choice = read_choice(shell, prompt, low, high)) return *choice;
    input_error_prompt(shell);
  }
}

YesNo yes_no_check(std::string_view answer) {
  if (answer.find_first_of("Nn") != std::string_view::npos) return YesNo::kNo;
  if (answer.find_first_of("Yy") != std::string_view::npos) return YesNo::kYes;
  return YesNo::kNeither;
}

void hit_return(Shell& shell, std::string_view prompt) { ask(shell, prompt); }

void input_error_prompt(Shell& shell) { hit_return(shell, "INPUT ERROR. HIT RETURN TO CONTINUE."); }

void retry_or_cancel(Shell& shell, std::string_view line) {
  shell.screen.line(line);
  if (!ask(shell, "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.").empty()) throw ReturnToMenu{};
}

}  // namespace datautil
