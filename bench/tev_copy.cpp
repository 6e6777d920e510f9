// Copy cost of tev against a plain copy of the same bytes: adds an 8 MiB file
// as a member (u), extracts it (e) and reorganizes the library (r), each
// timed against copying the file with read/write in 64 KiB blocks, as cp does.
//
// Usage: tev_copy_bench [path-to-tev]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef TEV_BIN
#define TEV_BIN "build/bin/tev"
#endif

namespace {

// 65535 * 128 is 8388480 bytes, one 128-byte block short of 8 MiB.
constexpr std::size_t kMemberBytes = 65535u * 128u;  // the largest member
constexpr int kRounds = 5;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A new file each time, as tev writes one.
void plain_copy(const char* from, const char* to) {
  // Removing the old copy first makes each round create a fresh file instead of truncating and
  // refilling the one from the round before.
  unlink(to);
  int in = open(from, O_RDONLY);
  int out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> buffer(64 * 1024);
  ssize_t got;
  while ((got = read(in, buffer.data(), buffer.size())) > 0)
    if (write(out, buffer.data(), static_cast<std::size_t>(got)) != got) std::abort();
  close(in);
  close(out);
}

// Runs tev with `args`, `input` on its standard input, output discarded.
void run_tev(const std::string& tev, const std::vector<std::string>& args, const std::string& input) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fds[0], 0);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(pipe_fds[0]);
    // The child must give up its own copy of the write end: while any copy is open, a read of
    // standard input waits for more instead of seeing the end.
    close(pipe_fds[1]);
    std::vector<char*> argv{const_cast<char*>(tev.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(tev.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves without flushing the stdio buffers inherited
    // from the parent, and the 127 makes the parent report the failure.
    _exit(127);
  }
  close(pipe_fds[0]);
  if (write(pipe_fds[1], input.data(), input.size()) < 0) std::abort();
  // This close is what ends tev's input. It comes before waitpid, or a tev that reads to the end
  // of its input would never finish.
  close(pipe_fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A failed run ends the whole benchmark, so no time of a failed run reaches the report.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "tev failed\n");
    std::exit(1);
  }
}

template <class Step>
double best_of(Step step) {
  // Starts above any real time, so the first round replaces it. Keeping the minimum drops rounds
  // slowed down by other work on the machine.
  double best = 1e9;
  for (int k = 0; k < kRounds; ++k) {
    auto start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, seconds_since(start));
  }
  return best;
}

void report(const char* what, double tev_seconds, double copy_seconds) {
  const double mib = static_cast<double>(kMemberBytes) / (1024.0 * 1024.0);
  // The ratio is time over time, so above 1 tev is the slower. With 0.010 s for tev and 0.004 s
  // for the copy, the line shows 800.0 and 2000.0 MiB/s and a ratio of 2.50.
  std::printf("%-28s tev %7.1f MiB/s   plain copy %7.1f MiB/s   ratio %.2f\n", what, mib / tev_seconds,
              mib / copy_seconds, tev_seconds / copy_seconds);
}

}  // namespace

int main(int argc, char** argv) {
  // Made absolute before the chdir below, since a relative path would no longer lead to tev from
  // the temporary folder.
  const std::string tev = std::filesystem::absolute(argc > 1 ? argv[1] : TEV_BIN).string();
  char folder[] = "/tmp/tev-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 1;
  {
    std::vector<char> data(kMemberBytes);
    for (std::size_t k = 0; k < data.size(); ++k) data[k] = static_cast<char>(k * 7 + k / 251);
    FILE* f = std::fopen("big.dat", "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  const double copy = best_of([] { plain_copy("big.dat", "copy.dat"); });
  const double add = best_of([&] {
    // Without this, rounds after the first would update a library that already holds big.dat. The
    // last round leaves lib.lbr in place for the t, e and r runs below.
    std::filesystem::remove("lib.lbr");
    run_tev(tev, {"u", "lib.lbr", "big.dat"}, "4\r");
  });
  report("u (add a member)", add, copy);
  // Serves as the estimate of the process start alone. It is printed at the end and not subtracted
  // from the other times.
  const double start_up = best_of([&] { run_tev(tev, {"t", "lib.lbr"}, ""); });
  const double extract = best_of([&] { run_tev(tev, {"e", "lib.lbr"}, ""); });
  report("e (extract it)", extract, copy);
  const double reorganize = best_of([&] { run_tev(tev, {"r", "lib.lbr"}, "4\r"); });
  report("r (reorganize the library)", reorganize, copy);
  std::printf("(each tev time includes starting the process: %.2f ms)\n", start_up * 1000);
  std::filesystem::remove_all(folder);
  return 0;
}
