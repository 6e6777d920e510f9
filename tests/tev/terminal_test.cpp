// The slot prompt on a real terminal: keys read raw without the terminal's
// echo (Ctrl-C is a key, not a signal), and the settings restored after.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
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

TEST_F(TerminalTest, SlotPromptReadsRawKeysAndRestoresTheTerminal) {
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(disk.path().c_str()) != 0) _exit(126);
    execl(TEV_BIN, TEV_BIN, "u", "new.lbr", static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string slave_name = ptsname(master);
  std::string seen;
  read_until(master, seen, "Number of slots to allocate: ");
  const std::string keys = "12\x03" "8\r";
  ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  read_until(master, seen, "8\r");
  int status = 0;
  waitpid(pid, &status, 0);
  int slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  termios after{};
  const bool have_settings = slave >= 0 && tcgetattr(slave, &after) == 0;
  if (slave >= 0) close(slave);  // the master still holds the terminal
  close(master);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
  EXPECT_NE(seen.find("Number of slots to allocate: 12\b \b\b \b8\r"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("^C"), std::string::npos);
  EXPECT_EQ(disk.read("new.lbr"), LibraryBuilder(2).build());
  ASSERT_TRUE(have_settings);
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(after.c_lflag & ISIG);
}

}  // namespace
}  // namespace tevtest
