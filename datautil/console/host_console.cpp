/*
 * Picks the console device for the process: the terminal device needs both standard descriptors to
 * be terminals, so redirecting either one selects the transcript.
 */
#include "datautil/console/host_console.h"

#include <unistd.h>

#include "datautil/console/break_note.h"
#include "datautil/console/terminal_console.h"
#include "datautil/console/transcript_console.h"

namespace datautil {

std::unique_ptr<Console> make_console() {
  install_break_note();
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
  return std::make_unique<TranscriptConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace datautil
