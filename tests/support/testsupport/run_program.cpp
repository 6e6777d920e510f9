/*
 * Starts a program with fork and execv and exchanges bytes with it from a single thread through
 * non-blocking descriptors. Queued input, output and error output all move in one poll step, pump,
 * which typing, waiting and finishing call, so a child that fills its output pipe while input is
 * still queued cannot lock up the test. A closed descriptor becomes -1, which is how pump and
 * finish know that a stream has ended. The free functions at the end wrap one start, feed and
 * finish.
 */
#include "testsupport/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testsupport {

namespace {

// The other status flags are kept. Without O_NONBLOCK, a write larger than the pipe's free room
// would block inside pump even after poll reported room.
void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Monotonic time, so that a change of the wall clock cannot move a deadline.
double now_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// After a poll that saw `events` on `fd`: appends what it holds to `into`,
// and closes it at its end.
void read_into(short events, int& fd, std::string& into) {
  if (events == 0) return;
  char buffer[65536];
  const ssize_t r = read(fd, buffer, sizeof buffer);
  if (r > 0) {
    into.append(buffer, static_cast<std::size_t>(r));
  } else if (r == 0 || errno != EAGAIN) {
    // Linux reports the end of a pseudo-terminal as a failed read (EIO) on the master side, so
    // errors other than EAGAIN count as the end too.
    close_fd(fd);
  }
}

}  // namespace

Process::Process(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                 StartOptions options) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  int master = -1;
  int terminal = -1;
  if (options.terminal) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (openpty(&master, &terminal, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The parent notes a closed input pipe as a failed write; the child starts
  // with the default action.
  ::signal(SIGPIPE, SIG_IGN);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Only a session leader without a controlling terminal can take one, so this must come before
    // TIOCSCTTY.
    setsid();
    ::signal(SIGPIPE, SIG_DFL);
    if (terminal >= 0) {
      ioctl(terminal, TIOCSCTTY, 0);
      dup2(terminal, 0);
      dup2(terminal, 1);
    } else {
      dup2(in[0], 0);
      dup2(options.stdout_fd >= 0 ? options.stdout_fd : out[1], 1);
    }
    // Error output stays on its pipe even with a terminal, so it never mixes with the screen.
    dup2(err[1], 2);
    // A child still holding in[1] would never see the end of its own input. Descriptors 0 to 2 are
    // spared because they are now the standard streams.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], master, terminal})
      if (fd > 2) close(fd);
    // Set after the fork, so the limits bind the child and not the test.
    if (options.address_space != 0) {
      rlimit limit{options.address_space, options.address_space};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (options.file_size != 0) {
      rlimit limit{options.file_size, options.file_size};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The child cannot report by throwing: 126 means the folder failed, 127 the program. _exit
    // leaves the stdio buffers copied from the parent unflushed.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent gives up the child's ends; while it held out[1] or err[1], those pipes would never
  // reach their end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  if (options.stdout_fd >= 0) close_fd(out_);
  if (terminal >= 0) {
    // Typed keys and the screen both go through the terminal's master side.
    close(terminal);
    close_fd(in_);
    close_fd(out_);
    // Two descriptors for one master, so that each can be closed on its own.
    in_ = dup(master);
    out_ = master;
  }
  for (int fd : {in_, out_, err_})
    if (fd >= 0) set_nonblocking(fd);
}

Process::~Process() {
  // finish sets pid_ to -1 after reaping, so a finished process is not signalled or waited for
  // again.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int* fd : {&in_, &out_, &err_}) close_fd(*fd);
}

void Process::type(std::string_view bytes) {
  input_.append(bytes);
  // Passes on what the pipe takes at once; the rest goes out in later pumps.
  pump(0);
}

void Process::type(const std::vector<std::string>& replies) {
  for (const auto& reply : replies) {
    input_ += reply;
    input_ += '\n';
  }
  pump(0);
}

void Process::end_input() {
  close_input_ = true;
  pump(0);
}

bool Process::wait_for(const std::string& text, int timeout_seconds) {
  const double deadline = now_seconds() + timeout_seconds;
  // The whole of `out` is searched, so text that came before the call ends the wait at once.
  while (out.find(text) == std::string::npos) {
    const int remaining_ms = static_cast<int>((deadline - now_seconds()) * 1000);
    if (remaining_ms <= 0 || !pump(remaining_ms)) return out.find(text) != std::string::npos;
  }
  return true;
}

void Process::signal(int sig) { kill(pid_, sig); }

void Process::close_output() { close_fd(out_); }

int Process::finish(int timeout_seconds) {
  end_input();
  const double deadline = now_seconds() + timeout_seconds;
  bool killed = false;
  // Both outputs are drained before waitpid, since a child blocked on a full pipe would never
  // exit.
  while (out_ >= 0 || err_ >= 0) {
    const int remaining_ms = static_cast<int>((deadline - now_seconds()) * 1000);
    if (remaining_ms <= 0) {
      kill(pid_, SIGKILL);
      killed = true;
      break;
    }
    pump(remaining_ms);
  }
  for (int* fd : {&in_, &out_, &err_}) close_fd(*fd);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  if (killed) return -2;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // For example, a child ended by SIGTERM (15) gives 143.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

bool Process::pump(int timeout_ms) {
  // With nothing left to write, the input is left out of the poll below, so an end asked for after
  // the last write must be handled here.
  if (in_ >= 0 && written_ == input_.size() && close_input_) close_fd(in_);
  // Slot 0 the input, 1 the output, 2 the error output; -1 is left out.
  pollfd fds[3] = {{in_ >= 0 && written_ < input_.size() ? in_ : -1, POLLOUT, 0},
                   {out_, POLLIN, 0},
                   {err_, POLLIN, 0}};
  if (fds[0].fd < 0 && fds[1].fd < 0 && fds[2].fd < 0) return false;
  // An interrupted poll counts as a step; callers work out the remaining time anew.
  if (poll(fds, 3, timeout_ms) < 0) return errno == EINTR;
  if (fds[0].revents != 0) {
    const ssize_t w = write(in_, input_.data() + written_, input_.size() - written_);
    if (w > 0) written_ += static_cast<std::size_t>(w);
    // A child that closed its input reads no more: drop the rest.
    if (w < 0 && errno != EAGAIN) written_ = input_.size();
    if (written_ == input_.size() && close_input_) close_fd(in_);
  }
  read_into(fds[1].revents, out_, out);
  read_into(fds[2].revents, err_, err);
  return true;
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& cwd, const std::string& input, int timeout_seconds) {
  Process process(program, args, cwd);
  process.type(std::string_view(input));
  RunResult result;
  result.status = process.finish(timeout_seconds);
  result.out = std::move(process.out);
  result.err = std::move(process.err);
  return result;
}

RunResult run_datautil(const std::string& cwd, const std::vector<std::string>& replies) {
  std::string input;
  for (const auto& r : replies) input += r + "\n";
  return run_program(DATAUTIL_BIN, {}, cwd, input);
}

RunResult run_tev(const std::string& cwd, const std::vector<std::string>& args, const std::string& input) {
  return run_program(TEV_BIN, args, cwd, input);
}

}  // namespace testsupport
