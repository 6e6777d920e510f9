// Runs on a host that works against them: other runs on the same library at
// the same time, a file size limit, a closed pipe, a library of another user.
// None of them costs a member that a run reported added, or leaves a
// temporary file.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using HostileRunTest = TevTest;

// Runs a shell script in the fixture folder; "$0" in it is the program.
RunResult shell(const std::string& folder, const std::string& script) {
  return testsupport::run_program("/bin/sh", {"-c", script, TEV_BIN}, folder, "");
}

// A member's data: its own name, then bytes that depend on it.
std::string member_data(const std::string& name) {
  std::string data = name + "\n";
  data.append(100 + (name.size() * 37 + static_cast<unsigned char>(name.back()) * 11) % 400, name.back());
  return data;
}

// The names that a log of runs reports added by a run that ended well:
// "Adding new file NAME" and, after the run, "status 0".
std::set<std::string> reported_added(const std::string& log) {
  std::set<std::string> added, pending;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Adding new file ", 0) == 0) pending.insert(line.substr(16));
    if (line == "status 0") added.insert(pending.begin(), pending.end());
    if (line.rfind("status ", 0) == 0) pending.clear();
  }
  return added;
}

// Every name is a member of the library, with its own bytes.
void expect_members(const testsupport::TempDir& disk, const std::string& library, const std::set<std::string>& names) {
  disk.mkdir("out");
  RunResult r = testsupport::run_tev(disk / "out", {"e", "../" + library});
  ASSERT_EQ(r.status, 0) << r.out;
  for (const std::string& name : names) {
    ASSERT_TRUE(disk.exists("out/" + name)) << name << " is not in the library";
    EXPECT_EQ(disk.read("out/" + name), padded(member_data(name))) << name;
  }
}

std::string loop(const std::string& prefix, int runs) {
  return "i=0; while [ $i -lt " + std::to_string(runs) + " ]; do i=$((i+1)); n=" + prefix +
         "$i; \"$0\" u ../lib.lbr $n >> log; echo \"status $?\" >> log; done";
}

// Two updates and a reorganize on one library at once: every run waits for
// the one before it, and an update that waited for a reorganize goes on
// with the new library.
TEST_F(HostileRunTest, RunsAtOnceOnOneLibraryLoseNoMember) {
  disk.write("lib.lbr", LibraryBuilder(64).build());
  std::set<std::string> names;
  for (const char* prefix : {"a", "b"})
    for (int k = 1; k <= 30; ++k) {
      names.insert(prefix + std::to_string(k));
      disk.write(prefix + std::to_string(k), member_data(prefix + std::to_string(k)));
    }
  disk.mkdir("a");
  disk.mkdir("b");
  disk.mkdir("r");
  const std::string reorganize =
      "i=0; while [ $i -lt 15 ]; do i=$((i+1)); echo 256 | \"$0\" r ../lib.lbr > /dev/null; "
      "echo \"status $?\" >> log; done";
  RunResult r = shell(disk.path(), "(cd a && " + loop("../a", 30) + ") & (cd b && " + loop("../b", 30) +
                                       ") & (cd r && " + reorganize + ") & wait");
  ASSERT_EQ(r.status, 0) << r.err;
  std::set<std::string> added;
  for (const char* folder : {"a", "b"})
    for (const std::string& name : reported_added(disk.read(std::string(folder) + "/log")))
      added.insert(name.substr(3));  // "../a1" is stored as a1
  EXPECT_EQ(added, names);
  EXPECT_EQ(disk.read("r/log").find("status 1"), std::string::npos);
  EXPECT_FALSE(disk.exists("lib.tmp"));
  expect_members(disk, "lib.lbr", added);
}

// Updates that all find no library: one creates it, the others add to it.
TEST_F(HostileRunTest, UpdatesCreatingOneLibraryAtOnceLoseNoMember) {
  std::set<std::string> names;
  std::string script;
  for (int k = 1; k <= 8; ++k) {
    const std::string name = "m" + std::to_string(k);
    names.insert(name);
    disk.write(name, member_data(name));
    script += "(echo 64 | \"$0\" u new.lbr " + name + " > log." + name + "; echo \"status $?\" >> log." + name +
              ") & ";
  }
  RunResult r = shell(disk.path(), script + "wait");
  ASSERT_EQ(r.status, 0) << r.err;
  std::set<std::string> added;
  for (const std::string& name : names)
    for (const std::string& found : reported_added(disk.read("log." + name))) added.insert(found);
  EXPECT_EQ(added, names);
  expect_members(disk, "new.lbr", added);
}

// A file size limit makes a write fail: the run says which and cleans up
// instead of ending without a word.
TEST_F(HostileRunTest, FileSizeLimitIsAFailedWrite) {
  const std::string big(3000, 'x');
  const std::string library = LibraryBuilder(1).member(1, 0x00, "BIG        ", big).build();
  const struct {
    std::vector<std::string> args;
    const char* input;
    const char* output;
  } cases[] = {
      {{"u", "lib", "big"}, "", "Adding new file big\nTEV: write error (fcopy)\n"},
      {{"e", "lib"}, "", "Extracting big.\nTEV: write error (acopy)\n"},
      {{"r", "lib"}, "4\r", "Old library has 4 slots\nCopying: BIG     .   \nTEV: write error (copyentry)\n"},
  };
  for (const auto& c : cases) {
    const std::string before = c.args[0] == "u" ? LibraryBuilder(1).build() : library;
    disk.write("lib", before);
    disk.write("big", c.args[0] == "e" ? "the user's big" : big);
    std::string script = "ulimit -f 2; exec \"$0\"";  // 1024 bytes
    for (const std::string& arg : c.args) script += " " + arg;
    RunResult r = testsupport::run_program("/bin/sh", {"-c", script, TEV_BIN}, disk.path(), c.input);
    const std::string prompt_free = c.args[0] == "r" ? r.out.substr(0, r.out.find("Number")) +
                                                           r.out.substr(r.out.find("\r\n") + 2)
                                                     : r.out;
    EXPECT_EQ(prompt_free, c.output) << c.args[0];
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_FALSE(disk.exists("lib.tmp"));
    if (c.args[0] == "e") {
      EXPECT_EQ(disk.read("big"), "the user's big");
    }
    // u cuts off the data it appended before the limit.
    EXPECT_EQ(disk.read("lib"), before) << c.args[0];
  }
}

// Runs tev with standard output a pipe that nobody reads any more and
// standard input the file `input`; gives the wait status.
int run_into_closed_pipe(const std::string& folder, const std::vector<std::string>& args, const std::string& input) {
  std::vector<char*> argv{const_cast<char*>(TEV_BIN)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  close(pipe_ends[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // no terminal: the slot prompt goes to standard output too
    signal(SIGPIPE, SIG_DFL);  // as a shell starts a program, whatever this test process does
    const int in = open(input.c_str(), O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(pipe_ends[1], 1);
    dup2(null, 2);
    execv(TEV_BIN, argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// A closed pipe is a failed write to standard output: status 1, and no
// library or temporary library that later runs would refuse. The slot prompt
// that cannot be shown ends the run before a library is built on its answer.
TEST_F(HostileRunTest, ClosedPipeIsAFailedWrite) {
  const std::string library = LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").build();
  disk.write("answer", "4\r");
  disk.write("a.txt", "a");
  for (const char* command : {"u", "r", "t"}) {
    disk.write("lib", library);
    const std::string name = command[0] == 'u' ? "new.lbr" : "lib";
    const int status = run_into_closed_pipe(disk.path(), {command, name, "a.txt"}, disk / "answer");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command << " " << status;
    EXPECT_FALSE(disk.exists("new.lbr")) << command;
    EXPECT_FALSE(disk.exists("lib.tmp")) << command;
    EXPECT_EQ(disk.read("lib"), library) << command;
  }
}

// Reorganize run by the superuser on a user's library leaves it the user's.
TEST_F(HostileRunTest, ReorganizeKeepsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a file away";
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").build());
  ASSERT_EQ(chown((disk / "lib").c_str(), 4242, 4343), 0);
  ASSERT_EQ(chmod((disk / "lib").c_str(), 0640), 0);
  RunResult r = tev({"r", "lib"}, "8\r");
  ASSERT_EQ(r.status, 0) << r.out;
  struct stat st {};
  ASSERT_EQ(stat((disk / "lib").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4242u);
  EXPECT_EQ(st.st_gid, 4343u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_size, 3 * 128);  // the new library of 8 slots
}

}  // namespace
}  // namespace tevtest
