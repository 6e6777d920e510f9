// The slot prompt on a real terminal: keys read raw without the terminal's
// echo (Ctrl-C is a key, not a signal; Ctrl-\ and Ctrl-Z keep their
// meaning), and the settings restored after.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using TerminalTest = TevTest;

// Reads from the terminal's master side into `seen` until `wanted` has
// appeared or the time is up.
void read_until(int master, std::string& seen, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char buffer[256];
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
}

// tev u new.lbr on a terminal of its own, with the terminal's master side.
struct TerminalRun {
  pid_t pid = -1;
  int master = -1;
  std::string slave_name;
  std::string seen;
};

TerminalRun start_on_terminal(const std::string& folder, const char* command, const char* library) {
  TerminalRun t;
  t.pid = forkpty(&t.master, nullptr, nullptr, nullptr);
  if (t.pid == 0) {
    const rlimit no_core{0, 0};  // a quit leaves no core file in the folder
    setrlimit(RLIMIT_CORE, &no_core);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl(TEV_BIN, TEV_BIN, command, library, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (t.pid > 0) t.slave_name = ptsname(t.master);
  return t;
}

TerminalRun start_update(const std::string& folder) { return start_on_terminal(folder, "u", "new.lbr"); }

// Waits for the end of the run and gives its status and the terminal's
// settings after it.
int finish(TerminalRun& t, termios& after, bool& have_settings) {
  int status = 0;
  // A run that still waits for keys after 10 seconds is ended, so that the
  // test fails instead of waiting for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(t.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(t.pid, SIGKILL);
      waitpid(t.pid, &status, 0);
      break;
    }
    usleep(10000);
  }
  int slave = open(t.slave_name.c_str(), O_RDWR | O_NOCTTY);
  have_settings = slave >= 0 && tcgetattr(slave, &after) == 0;
  if (slave >= 0) close(slave);  // the master still holds the terminal
  close(t.master);
  return status;
}

void expect_restored(const termios& after) {
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(after.c_lflag & ISIG);
}

TEST_F(TerminalTest, SlotPromptReadsRawKeysAndRestoresTheTerminal) {
  TerminalRun t = start_update(disk.path());
  ASSERT_GT(t.pid, 0);
  read_until(t.master, t.seen, "Number of slots to allocate: ");
  const std::string keys = "12\x03" "8\r";
  ASSERT_EQ(write(t.master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  read_until(t.master, t.seen, "8\r");
  termios after{};
  bool have_settings = false;
  const int status = finish(t, after, have_settings);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << t.seen;
  EXPECT_NE(t.seen.find("Number of slots to allocate: 12\b \b\b \b8\r"), std::string::npos) << t.seen;
  EXPECT_EQ(t.seen.find("^C"), std::string::npos);
  EXPECT_EQ(disk.read("new.lbr"), LibraryBuilder(2).build());
  ASSERT_TRUE(have_settings);
  expect_restored(after);
}

// Closing the terminal window (SIGHUP) or ending the run otherwise at the
// prompt puts the terminal back and removes the library that u created.
TEST_F(TerminalTest, EndingTheRunFromOutsideRestoresTheTerminalAndRemovesTheNewLibrary) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    TerminalRun t = start_update(disk.path());
    ASSERT_GT(t.pid, 0);
    read_until(t.master, t.seen, "Number of slots to allocate: ");
    ASSERT_EQ(write(t.master, "12", 2), 2);
    read_until(t.master, t.seen, "12");
    kill(t.pid, sig);
    termios after{};
    bool have_settings = false;
    const int status = finish(t, after, have_settings);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << t.seen;
    ASSERT_TRUE(have_settings);
    expect_restored(after);
    EXPECT_FALSE(disk.exists("new.lbr")) << sig;
  }
}

// Ctrl-C on an empty answer gives the prompt up (status 1), Ctrl-\ quits;
// either way the terminal is restored, and neither a new library nor a
// temporary library is left.
TEST_F(TerminalTest, SlotPromptCanBeGivenUpOrQuit) {
  const std::string library = LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").build();
  const struct {
    const char* command;
    const char* keys;
    int signal;  // 0: exit status 1
    const char* echo;
  } cases[] = {
      {"u", "12\x03\x03", 0, "12\b \b\b \b\r\r\n"},  // the terminal's LF gets a CR of its own
      {"r", "\x03", 0, "allocate: \r\r\n"},
      {"u", "1\x1c", SIGQUIT, "allocate: "},  // a quit may drop keys not yet read
      {"r", "\x1c", SIGQUIT, "allocate: "},
  };
  for (const auto& c : cases) {
    disk.write("lib", library);
    const char* name = c.command[0] == 'u' ? "new.lbr" : "lib";
    TerminalRun t = start_on_terminal(disk.path(), c.command, name);
    ASSERT_GT(t.pid, 0);
    read_until(t.master, t.seen, "Number of slots to allocate: ");
    ASSERT_EQ(write(t.master, c.keys, std::strlen(c.keys)), static_cast<ssize_t>(std::strlen(c.keys)));
    read_until(t.master, t.seen, c.echo);
    termios after{};
    bool have_settings = false;
    const int status = finish(t, after, have_settings);

    if (c.signal == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.command << " " << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.command << " " << status;
    }
    EXPECT_NE(t.seen.find(c.echo), std::string::npos) << c.command << " " << t.seen;
    ASSERT_TRUE(have_settings);
    expect_restored(after);
    EXPECT_FALSE(disk.exists("new.lbr")) << c.command << " " << c.keys;
    EXPECT_FALSE(disk.exists("lib.tmp")) << c.command << " " << c.keys;
    EXPECT_EQ(disk.read("lib"), library);
  }
}

// Ctrl-Z suspends the run with the terminal as the user had it; when the run
// goes on, the prompt shows again and reads raw keys. A small job-controlling parent
// stands in for the user's shell: it reports the stop and continues the run.
TEST_F(TerminalTest, CtrlZSuspendsWithTheTerminalRestored) {
  TerminalRun t;
  t.pid = forkpty(&t.master, nullptr, nullptr, nullptr);
  if (t.pid == 0) {
    if (chdir(disk.path().c_str()) != 0) _exit(126);
    signal(SIGTTOU, SIG_IGN);  // this parent hands the terminal back and forth
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      execl(TEV_BIN, TEV_BIN, "u", "new.lbr", static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) _exit(90);
    termios now{};
    tcgetattr(STDIN_FILENO, &now);
    const bool restored = (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
    const char* note = restored ? "[stopped, terminal restored]\r\n" : "[stopped, terminal raw]\r\n";
    if (write(STDOUT_FILENO, note, std::strlen(note)) < 0) _exit(91);
    tcsetpgrp(STDIN_FILENO, job);
    kill(job, SIGCONT);
    waitpid(job, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 92);
  }
  ASSERT_GT(t.pid, 0);
  t.slave_name = ptsname(t.master);
  read_until(t.master, t.seen, "Number of slots to allocate: ");
  ASSERT_EQ(write(t.master, "12", 2), 2);
  read_until(t.master, t.seen, "12");
  ASSERT_EQ(write(t.master, "\x1a", 1), 1);
  read_until(t.master, t.seen, "[stopped");
  // Going on, the prompt shows again with the answer so far.
  read_until(t.master, t.seen, "\nNumber of slots to allocate: 12");
  ASSERT_EQ(write(t.master, "\r", 1), 1);
  termios after{};
  bool have_settings = false;
  const int status = finish(t, after, have_settings);

  const std::size_t stop = t.seen.find("[stopped, terminal restored]");
  ASSERT_NE(stop, std::string::npos) << t.seen;
  EXPECT_NE(t.seen.find("\nNumber of slots to allocate: 12", stop), std::string::npos) << t.seen;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << t.seen;
  EXPECT_EQ(disk.read("new.lbr"), LibraryBuilder(3).build());
  ASSERT_TRUE(have_settings);
  expect_restored(after);
}

// A library's names cannot send control sequences to the terminal.
TEST_F(TerminalTest, NamesOfControlBytesShowAsQuestionMarks) {
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "\x1B]0;\x7F\x07\x9B TXT", "a").build());
  TerminalRun t = start_on_terminal(disk.path(), "t", "lib");
  ASSERT_GT(t.pid, 0);
  read_until(t.master, t.seen, "unused");
  termios after{};
  bool have_settings = false;
  finish(t, after, have_settings);
  EXPECT_NE(t.seen.find("?]0;???.txt     1         1"), std::string::npos) << t.seen;
  EXPECT_EQ(t.seen.find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace tevtest
