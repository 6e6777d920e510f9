#include "datautil/shell/dialogues.h"

#include <limits>

#include "datautil/shell/control.h"
#include "datautil/shell/decimal.h"
#include "datautil/shell/prompts.h"

namespace datautil {

void ask(Shell& shell, std::string_view prompt) { field_prompt(shell.screen, prompt, shell.reply); }

bool digit_check(Shell& shell) {
  shell.error_flag() = 0;
  if (shell.reply.empty()) {
    shell.error_flag() = 1;
    return false;
  }
  for (char c : shell.reply) {
    if (c < '0' || c > '9') {
      shell.error_flag() = 1;
      return false;
    }
  }
  return true;
}

long reply_value(const Shell& shell) {
  // A number typed at a prompt is single precision: 7 significant digits.
  constexpr long kMax = std::numeric_limits<long>::max() / 10 - 9;
  const ReadDecimal read = read_decimal(shell.reply, Precision::kSingle);
  if (read.overflow) return kMax;
  const Decimal& value = read.value;
  long whole = static_cast<long>(value.coefficient);
  for (int e = 0; e < value.exponent; ++e) {
    if (whole > kMax / 10) return kMax;
    whole *= 10;
  }
  return whole;
}

int yes_no_check(Shell& shell) {
  const std::string& a = shell.yes_no_answer;
  bool no = a.find_first_of("Nn") != std::string::npos;
  bool yes = a.find_first_of("Yy") != std::string::npos;
  shell.error_flag() = no ? 1 : yes ? 0 : -1;
  return shell.error_flag();
}

void hit_return(Shell& shell, std::string_view prompt) { ask(shell, prompt); }

void input_error_prompt(Shell& shell) { hit_return(shell, "INPUT ERROR. HIT RETURN TO CONTINUE."); }

void retry_or_cancel(Shell& shell, std::string_view line) {
  shell.screen.line(line);
  ask(shell, "HIT RETURN TO TRY AGAIN. HIT 'X' THEN RETURN TO CANCEL REQUEST.");
  if (!shell.reply.empty()) throw ReturnToMenu{};
}

void missing_data_file_dialogue(Shell& shell) {
  retry_or_cancel(shell, "DATA FILE NOT AVAILABLE ON DRIVE INDICATED.");
}

void missing_dictionary_dialogue(Shell& shell) {
  retry_or_cancel(shell, "DICTIONARY FILE NOT FOUND ON DRIVE INDICATED");
}

bool has_extension(std::string_view name) { return name.find('.') != std::string_view::npos; }

void extension_notice(Shell& shell) {
  shell.screen.line("DO NOT USE EXTENSION.");
  hit_return(shell);
}

void extension_prompt(Shell& shell) { hit_return(shell, "DO NOT USE EXTENSION. HIT RETURN TO CONTINUE."); }

void write_protect_notice(Shell& shell) {
  if (shell.trap.last_error != 70) return;
  shell.screen.line("DISK TO RECEIVE OUTPUT FILE IS WRITE PROTECTED.");
  hit_return(shell);
}

}  // namespace datautil
