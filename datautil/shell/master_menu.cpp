#include "datautil/shell/master_menu.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "datautil/files/control.h"
#include "datautil/shell/dialogues.h"
#include "datautil/console/rule.h"

namespace datautil {

namespace {

constexpr std::string_view kSeparator = rule(63);

constexpr std::string_view kChoices[] = {
    "1. LIST FILE NAMES",
    "2. LIST DATA DICTIONARY FOR A DATA FILE",
    "3. LIST DATA FROM A DATA FILE",
    "4. PRODUCE A SUBSET OF A DATA FILE (VERTICAL AND/OR HORIZONTAL)",
    "5. COMBINE TWO INPUT FILES INTO ONE OUTPUT FILE (VERTICAL)",
    "6. PRODUCE COPY OF FILE WITH AREA NAMES AND CODES ADDED.",
    "7. FINISHED WITH UTILITY PROGRAM",
};

// The last choice, after the requests, ends the program.
constexpr int kFinished = kRequests + 1;
static_assert(std::size(kChoices) == kFinished);

void show_menu(Shell& shell) {
  shell.screen.clear();
  shell.files.close_all();
  shell.screen.line("MASTER MENU");
  shell.screen.line(kSeparator);
  for (std::string_view choice : kChoices) shell.screen.line(choice);
  shell.screen.line(kSeparator);
  shell.screen.line("");
}

}  // namespace

void run_master_menu(Shell& shell, const RequestTable& requests) {
  for (;;) {
    // Whatever abandons a request, also a late write error while the menu
    // closes its files, comes back here and starts the menu afresh.
    try {
      show_menu(shell);
      const std::optional<int> choice = read_choice(shell, "ENTER NUMBER : ", 1, kFinished);
      if (!choice) {
        hit_return(shell, "INPUT OUT OF RANGE. HIT RETURN TO CONTINUE");
        continue;
      }
      if (*choice == kFinished) {
        if (!shell.screen.at_line_start()) shell.screen.end_line();
        shell.files.close_all();
        return;
      }
      const auto& request = requests[static_cast<std::size_t>(*choice - 1)];
      if (request) request();
    } catch (const ReturnToMenu&) {
    }
  }
}

}  // namespace datautil
