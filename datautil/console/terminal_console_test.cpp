#include "datautil/console/terminal_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "datautil/console/break_note.h"

namespace datautil {
namespace {

// A pseudo-terminal: the test types on the master side, the console runs on
// the slave side.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    install_break_note();
    take_break_note();
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything the console has written so far.
  std::string screen() {
    std::string out;
    char buffer[4096];
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, 20) > 0) {
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  // Reads what the console writes until more than `bytes` bytes have come
  // (or ten seconds pass), and returns them: a wait for the console to act.
  std::string shown_beyond(std::size_t bytes) {
    std::string out;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (out.size() <= bytes && std::chrono::steady_clock::now() < deadline) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  bool same_as_before() {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
           now.c_lflag == before_.c_lflag && now.c_cflag == before_.c_cflag;
  }

  int master_ = -1;
  int slave_ = -1;
  termios before_{};
};

TEST_F(PseudoTerminal, RawModeWhileTheConsoleLivesAndRestoredAfter) {
  {
    TerminalConsole console(slave_, slave_);
    termios now{};
    tcgetattr(slave_, &now);
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(now.c_oflag & OPOST, 0u);
    console.restore();
    EXPECT_TRUE(same_as_before());
    console.restore();  // twice is harmless
  }
  EXPECT_TRUE(same_as_before());
  { TerminalConsole console(slave_, slave_); }
  EXPECT_TRUE(same_as_before());
}

TEST_F(PseudoTerminal, OutputIsBufferedAndSentAtFlush) {
  TerminalConsole console(slave_, slave_);
  console.clear_screen();
  console.write("MASTER MENU");
  console.line_end();
  console.beep();
  EXPECT_EQ(screen(), "");
  console.flush();
  EXPECT_EQ(screen(), "\x1b[H\x1b[2JMASTER MENU\r\n\a");
}

TEST_F(PseudoTerminal, ControlBytesInTextAreShownAsText) {
  // A name read from a file must not act on the terminal: ESC, CR, BS, tab,
  // form feed and DEL each show as "?" in one column.
  TerminalConsole console(slave_, slave_);
  console.write("AB\x1b]0;x\a\r\b\t\f\x7f" "C\x80");
  console.line_end();
  // Also in a line of two items, as a record's code and its note.
  console.write_line("\x1b[2J", "\b SELECTED");
  console.flush();
  EXPECT_EQ(screen(), "AB?]0;x??????C\x80\r\n?[2J? SELECTED\r\n");
}

struct TypedCase {
  const char* name;
  std::string typed;
  std::string line;
  int beeps;
};

TEST_F(PseudoTerminal, EditsTheReplyWithTheKeysOfTheTerminal) {
  const std::string left = "\x1b[D";
  const TypedCase cases[] = {
      {"plain", "abc\r", "abc", 0},
      {"LF ends too", "abc\n", "abc", 0},
      {"overwrite", "abcd" + left + left + "X\r", "abXd", 0},
      {"Ins", "abcd" + left + left + "\x1b[2~XY\r", "abXYcd", 0},
      {"Ctrl-R", "abcd" + left + left + "\x12XY\r", "abXYcd", 0},
      {"insert ends at a move", "abcd" + left + "\x12X\x1bOD" "Z\r", "abcZd", 0},
      {"Backspace 7F", "abc\x7f\r", "ab", 0},
      {"Backspace 08", "abcd" + left + "\x08\r", "abd", 0},
      {"Del", "abcd" + left + left + "\x1b[3~\r", "abd", 0},
      {"right", "abcd" + left + left + "\x1b[C\x1bOCe\r", "abcde", 0},
      {"End", "abcd" + left + left + "\x1b[Fe\r", "abcde", 0},
      {"End 4~", "abcd" + left + left + "\x1b[4~e\r", "abcde", 0},
      {"End O F", "abcd" + left + left + "\x1bOFe\r", "abcde", 0},
      {"Ctrl-N", "abcd" + left + left + "\x0e" "e\r", "abcde", 0},
      {"Ctrl-End", "abcd" + left + left + "\x1b[1;5F\r", "ab", 0},
      {"Ctrl-E", "abcd" + left + left + "\x05\r", "ab", 0},
      {"Tab", "a\tb\r", "a  b", 0},  // typing starts at column 5
      {"refused keys", "a\x1b[Ab\x1b[B\x1b[H\x1b[1~\x1bOH\x1b[1;5H\x1b[1;5D\x1b[1;5C\x01\x1a" "c\r",
       "abc", 10},
      {"Alt key refused", "a\x1bxb\r", "ab", 1},
      {"non-ASCII beeps once", "a\xc3\xa9" "b\r", "ab", 1},
  };
  TerminalConsole console(slave_, slave_);
  for (const auto& c : cases) {
    screen();
    type(c.typed);
    std::string line;
    console.read_line(5, line);
    EXPECT_EQ(line, c.line) << c.name;
    console.flush();
    std::string shown = screen();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\a'), c.beeps) << c.name;
  }
}

TEST_F(PseudoTerminal, CrLfIsOneEnter) {
  TerminalConsole console(slave_, slave_);
  type("ab\r\ncd\r");
  std::string line;
  console.read_line(0, line);
  EXPECT_EQ(line, "ab");
  console.read_line(0, line);
  EXPECT_EQ(line, "cd");
}

TEST_F(PseudoTerminal, LoneEscErasesTheLine) {
  TerminalConsole console(slave_, slave_);
  std::thread typist([this] {
    type("abc\x1b");
    // The echo of "abc", then the erase once the wait after the Esc is over.
    shown_beyond(3);
    type("de\r");
  });
  std::string line;
  console.read_line(0, line);
  typist.join();
  EXPECT_EQ(line, "de");
}

TEST_F(PseudoTerminal, EchoShowsTheTypedLine) {
  TerminalConsole console(slave_, slave_);
  console.write("ENTER NUMBER : ");
  type("12" "\x1b[D" "\x1b[D" "3\r");
  std::string line;
  console.read_line(15, line);
  EXPECT_EQ(line, "32");
  console.flush();
  EXPECT_EQ(screen(), "ENTER NUMBER : 12\b\b3\x1b[C");
}

TEST_F(PseudoTerminal, TheLimitIs255) {
  TerminalConsole console(slave_, slave_);
  type(std::string(260, 'z') + "\r");
  std::string line;
  console.read_line(0, line);
  EXPECT_EQ(line, std::string(255, 'z'));
  std::string shown = screen();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\a'), 5);
}

TEST_F(PseudoTerminal, BreaksEndTheRead) {
  TerminalConsole console(slave_, slave_);
  std::string line;
  type("ab\x03");
  EXPECT_THROW(console.read_line(0, line), BreakKey);
  // A Ctrl-C inside the wait after a lone Esc, or inside a sequence, is
  // still a Break.
  type("ab\x1b\x03");
  EXPECT_THROW(console.read_line(0, line), BreakKey);
  type("ab\x1b[1\x03" "cd\r");
  EXPECT_THROW(console.read_line(0, line), BreakKey);
  console.read_line(0, line);  // what followed the Break is read afresh
  EXPECT_EQ(line, "cd");
  std::raise(SIGTERM);  // a shutdown is a Break too
  type("ok\r");
  EXPECT_THROW(console.read_line(0, line), BreakKey);
  console.read_line(0, line);
  EXPECT_EQ(line, "ok");

  std::raise(SIGINT);  // noted, acted on at the next read
  type("ok\r");
  EXPECT_THROW(console.read_line(0, line), BreakKey);
  console.read_line(0, line);  // the note is taken once
  EXPECT_EQ(line, "ok");

  // While waiting for a key: the prompt is sent as the read starts.
  screen();
  console.write("WAIT");
  std::thread interrupter([this] {
    shown_beyond(0);
    std::raise(SIGINT);
  });
  EXPECT_THROW(console.read_line(0, line), BreakKey);
  interrupter.join();
}

TEST_F(PseudoTerminal, HangUpIsABreak) {
  TerminalConsole console(slave_, slave_);
  close(master_);
  master_ = -1;
  std::string line;
  EXPECT_THROW(console.read_line(0, line), BreakKey);
}

TEST_F(PseudoTerminal, RestoredWhenATerminatingSignalEndsTheProgram) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    TerminalConsole console(slave_, slave_);
    std::raise(SIGQUIT);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGQUIT);
  EXPECT_TRUE(same_as_before());
}

}  // namespace
}  // namespace datautil
