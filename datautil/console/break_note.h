// The break note: a SIGINT (the host's Ctrl-Break), a hang-up or a SIGTERM
// is only noted when it arrives; the next keyboard read acts on it.
#pragma once

namespace datautil {

// Installs the handlers of SIGINT, SIGHUP and SIGTERM that note the signal,
// and ignores the signals of failed writes (ignore_write_signals).
void install_break_note();

// Ignores SIGPIPE and SIGXFSZ: a closed output pipe (EPIPE) and a file size
// limit (EFBIG) are failed writes, instead of the process dying mid-write
// with its files unfinished.
void ignore_write_signals();

// True when a break was noted since the last call; clears the note.
bool take_break_note();

// Throws BreakKey when a break was noted (and clears the note): the keyboard
// reads, and every file operation, so that a long record pass ends at its
// next record or block like a request broken off at a prompt.
void act_on_break_note();

}  // namespace datautil
