// CSV paths that are not regular files, as whole processes: a FIFO that
// another process reads, a character device and a socket are written
// directly and stay what they are; a symbolic link is followed, its target
// replaced through a temporary in the target's folder and the link kept; a
// folder is refused; import reads through links and from FIFOs.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "tests/datautil/command_runs.h"
#include "testsupport/temp_dir.h"

using testsupport::as_written;
using testsupport::run_command;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kCsv = "code,POP\n01001,12\n01002,7\n";

void put_data_set(const TempDir& disk) {
  disk.write("A/POP.TXT", as_written("01001, 0 , 12 \n01002, 0 , 7 \n"));
  disk.write("A/POP.DCT", as_written("POP\n"));
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every byte that comes out of the descriptor until its end.
std::string drain(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return bytes;
}

// Names in `folder` that begin with ".": temporaries left behind.
int hidden_files(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".")) ++count;
  return count;
}

TEST(CsvPaths, AFifoIsWrittenDirectlyWhileAnotherProcessReadsIt) {
  TempDir disk;
  put_data_set(disk);
  const fs::path fifo = disk / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::future<std::string> read = std::async(std::launch::async, [&] { return drain(::open(fifo.c_str(), O_RDONLY)); });
  const auto run = run_command(disk.path(), {"export", "A:POP", "pipe"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read.get(), kCsv);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(hidden_files(disk.path()), 0);
}

TEST(CsvPaths, ASocketIsWrittenDirectly) {
  TempDir disk;
  put_data_set(disk);
  const fs::path path = disk / "sock";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  std::future<std::string> read = std::async(std::launch::async, [&] { return drain(::accept(listener, nullptr, nullptr)); });
  const auto run = run_command(disk.path(), {"export", "A:POP", "sock"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read.get(), kCsv);
  ::close(listener);
  EXPECT_TRUE(fs::is_socket(path));
}

TEST(CsvPaths, ACharacterDeviceOfTheTestsOwnStaysADevice) {
  TempDir disk;
  put_data_set(disk);
  const fs::path null = disk / "null";
  // The null device's numbers, under a node of this test's own.
  if (::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "mknod needs root";
  if (const int fd = ::open(null.c_str(), O_WRONLY); fd < 0) {
    GTEST_SKIP() << "devices cannot be opened here (nodev)";
  } else {
    ::close(fd);
  }
  const auto run = run_command(disk.path(), {"export", "A:POP", "null", "--flags"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_character_file(null));
  EXPECT_EQ(hidden_files(disk.path()), 0);
}

TEST(CsvPaths, ALinkIsFollowedAndKept) {
  TempDir disk;
  put_data_set(disk);
  fs::create_directory(disk / "real");
  disk.write("real/old.csv", "old");
  fs::create_symlink("real/old.csv", disk / "out.csv");
  // A link to a link, and a link to a name that nothing holds yet.
  fs::create_symlink("out.csv", disk / "twice.csv");
  fs::create_symlink("real/new.csv", disk / "fresh.csv");
  for (const char* name : {"out.csv", "twice.csv", "fresh.csv"}) {
    SCOPED_TRACE(name);
    const auto run = run_command(disk.path(), {"export", "A:POP", name, "--replace"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(disk / name));
  }
  EXPECT_EQ(file_bytes(disk / "real/old.csv"), kCsv);
  EXPECT_EQ(file_bytes(disk / "real/new.csv"), kCsv);
  EXPECT_EQ(fs::read_symlink(disk / "out.csv"), "real/old.csv");
  EXPECT_EQ(hidden_files(disk.path()) + hidden_files(disk / "real"), 0);
  // A link to a folder is a folder.
  fs::create_directory_symlink("real", disk / "folder");
  const auto refused = run_command(disk.path(), {"export", "A:POP", "folder"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "datautil: folder: cannot create: Is a directory\n");
}

TEST(CsvPaths, ALinkToTheStandardOutputsDescriptorWritesThePipeItLeadsTo) {
  TempDir disk;
  put_data_set(disk);
  fs::create_symlink("/proc/self/fd/1", disk / "out");
  const auto run = run_command(disk.path(), {"export", "A:POP", "out"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kCsv);
  EXPECT_TRUE(fs::is_symlink(disk / "out"));
  EXPECT_EQ(hidden_files(disk.path()), 0);
}

TEST(CsvPaths, ImportReadsThroughALinkAndFromAFifo) {
  TempDir disk;
  put_data_set(disk);
  fs::create_directory(disk / "B");
  disk.write("in.csv", kCsv);
  fs::create_symlink("in.csv", disk / "linked.csv");
  const auto linked = run_command(disk.path(), {"import", "linked.csv", "B:LINKED"});
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_EQ(file_bytes(disk / "B/LINKED.TXT"), file_bytes(disk / "A/POP.TXT"));

  const fs::path fifo = disk / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::future<void> fed = std::async(std::launch::async, [&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    EXPECT_EQ(::write(fd, kCsv.data(), kCsv.size()), static_cast<ssize_t>(kCsv.size()));
    ::close(fd);
  });
  const auto piped = run_command(disk.path(), {"import", "pipe", "B:PIPED"});
  fed.get();
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(file_bytes(disk / "B/PIPED.TXT"), file_bytes(disk / "A/POP.TXT"));
  EXPECT_EQ(file_bytes(disk / "B/PIPED.DCT"), file_bytes(disk / "A/POP.DCT"));
}

}  // namespace
