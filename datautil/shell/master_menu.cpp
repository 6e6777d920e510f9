#include "datautil/shell/master_menu.h"

#include <optional>
#include <string>
#include <string_view>

#include "datautil/files/control.h"
#include "datautil/shell/dialogues.h"
#include "datautil/console/rule.h"

namespace datautil {

namespace {

constexpr std::string_view kSeparator = rule(63);

// The label of the last choice, after the requests, that ends the program.
constexpr std::string_view kFinishedLabel = "FINISHED WITH UTILITY PROGRAM";

void menu_line(Shell& shell, int choice, std::string_view label) {
  std::string line = std::to_string(choice);
  line += ". ";
  line += label;
  shell.screen.line(line);
}

void show_menu(Shell& shell, std::span<const Request> requests, std::string_view note) {
  shell.screen.clear();
  // Whatever a request left open did not finish: its outputs are dropped.
  shell.files.close_all_quietly();
  if (!note.empty()) {
    shell.screen.line(note);
    shell.screen.line("");
  }
  shell.screen.line("MASTER MENU");
  shell.screen.line(kSeparator);
  int choice = 0;
  for (const Request& request : requests) menu_line(shell, ++choice, request.label);
  menu_line(shell, ++choice, kFinishedLabel);
  shell.screen.line(kSeparator);
  shell.screen.line("");
}

}  // namespace

void run_master_menu(Shell& shell, std::span<const Request> requests, std::string_view first_note) {
  const int finished = static_cast<int>(requests.size()) + 1;
  std::string_view note = first_note;
  for (;;) {
    // Whatever abandons a request, also a late write error while the menu
    // closes its files, comes back here and starts the menu afresh.
    try {
      show_menu(shell, requests, note);
      note = {};
      const std::optional<int> choice = read_choice(shell, "ENTER NUMBER : ", 1, finished);
      if (!choice) {
        hit_return(shell, "INPUT OUT OF RANGE. HIT RETURN TO CONTINUE");
        continue;
      }
      if (*choice == finished) {
        if (!shell.screen.at_line_start()) shell.screen.end_line();
        shell.files.close_all();
        return;
      }
      const Request& request = requests[static_cast<std::size_t>(*choice - 1)];
      if (request.run) request.run();
    } catch (const ReturnToMenu&) {
    }
  }
}

}  // namespace datautil
