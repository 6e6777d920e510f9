// The break note: a SIGINT (the host's Ctrl-Break), a hang-up or a SIGTERM
// is only noted when it arrives; the next keyboard read acts on it.
#pragma once

namespace datautil {

// Installs the handlers of SIGINT, SIGHUP and SIGTERM that note the signal,
// and ignores SIGPIPE and SIGXFSZ (a closed output or a file size limit is a
// failed write).
void install_break_note();

// True when a break was noted since the last call; clears the note.
bool take_break_note();

}  // namespace datautil
