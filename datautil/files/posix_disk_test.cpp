// The host disk in a real temporary folder, through the text files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "datautil/files/control.h"
#include "datautil/files/error_codes.h"
#include "datautil/console/fake_console.h"
#include "datautil/files/host_disk.h"
#include "datautil/files/host_folder_fixture.h"
#include "datautil/files/text_files.h"
#include "datautil/files/text_files_fixture.h"

namespace datautil {
namespace {

namespace fs = std::filesystem;

class HostDisk : public InHostFolder {
 protected:
  // True once a lock on `path` waits in /proc/locks (its lines "-> FLOCK
  // ... major:minor:inode ..."); false when none does within ten seconds.
  static bool lock_waited_for(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // The colon and the blank fence the number in, so that inode 12 matches neither 112 nor 123 in
    // a line of the lock table.
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < give_up) {
      // Opened anew each round: a stream already read to its end would not show a lock that began
      // to wait later.
      std::ifstream locks("/proc/locks");
      for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // The order of these members matters: each is built from ones declared above it, and destruction
  // runs in reverse, so `files` goes while the disk and the trap still exist.
  std::unique_ptr<Disk> disk = make_host_disk();
  FakeConsole console;
  Screen screen{console};
  ErrorTrap trap{screen};
  TextFiles files{*disk, trap};
  std::string text;
};

TEST_F(HostDisk, NamesMatchWhateverTheirCase) {
  put("pop80.txt", "LOWER\r\n");
  put("Pop81.Dct", "MIXED\r\n");
  ASSERT_TRUE(files.open_read(1, "POP80.TXT"));
  ASSERT_TRUE(files.open_read(2, "pop81.dct"));
  files.read_line(1, text);
  EXPECT_EQ(text, "LOWER");
  files.read_line(2, text);
  EXPECT_EQ(text, "MIXED");
}

// COUNTYNAMES has eleven characters and no point. Cut after eight it would read COUNTYNA.MES, so
// opening that name proves that long names are not split to fit. SUB.TXT has a fitting name but is
// a folder, and gives the same error as a missing file.
TEST_F(HostDisk, OnlyRegularFilesWithEightPlusThreeNamesAreSeen) {
  put("DATA.TXT", "");
  put("longname.text", "");
  put("COUNTYNAMES", "");
  put("TRAIL.", "");
  put(".HIDDEN", "");
  put("A.B.C", "");
  fs::create_directory("SUB.TXT");
  EXPECT_EQ(matching(files, "*.*"), std::vector<std::string>{"DATA.TXT"});
  EXPECT_FALSE(files.open_read(1, "COUNTYNA.MES"));
  EXPECT_FALSE(files.open_read(1, "SUB.TXT"));
  EXPECT_EQ(trap.last_error, 53);
}

// The folder is listed both while the file is open and after it is closed, so neither an unnamed
// file nor one made under a hidden name and removed at once may leave an entry. Drive C has no
// folder here, which fails before any file is made.
TEST_F(HostDisk, AScratchFileIsReadBackAndNeverHasAName) {
  fs::create_directory("B");
  std::unique_ptr<HostFile> file;
  ASSERT_EQ(disk->scratch('B', file), kOk);
  EXPECT_TRUE(names("B").empty());
  ASSERT_EQ(file->write("RUN ONE", 7), kOk);
  ASSERT_EQ(file->rewind(), kOk);
  char back[16];
  std::size_t got = 0;
  ASSERT_EQ(file->read(back, sizeof back, got), kOk);
  EXPECT_EQ(std::string(back, got), "RUN ONE");
  file.reset();
  EXPECT_TRUE(names("B").empty());
  EXPECT_EQ(disk->scratch('C', file), kDiskNotReady);
}

TEST_F(HostDisk, DrivesAreSubfoldersOfEitherCase) {
  fs::create_directory("A");
  fs::create_directory("b");
  put("A/data.txt", "ON A\r\n");
  ASSERT_TRUE(files.open_read(1, "a:DATA.TXT"));
  files.read_line(1, text);
  EXPECT_EQ(text, "ON A");
  ASSERT_TRUE(files.create(2, "B:NEW.TXT"));
  files.close(2);
  EXPECT_EQ(names("b"), std::set<std::string>{"NEW.TXT"});
  // The file just made on B must not be found through A: a drive's folder is searched alone.
  EXPECT_FALSE(files.open_read(3, "A:NEW.TXT"));
  EXPECT_EQ(trap.last_error, 53);
}

// A plain file called C does not count as a drive, and D has nothing at all; both give 71.
TEST_F(HostDisk, MissingDriveFolderIsNotReady) {
  put("C", "a file, not a folder");
  EXPECT_THROW(files.open_read(1, "C:DATA.TXT"), EndProgram);
  EXPECT_EQ(trap.last_error, 71);
  EXPECT_THROW(files.matching_names("D:*.*"), EndProgram);
  EXPECT_EQ(trap.last_error, 71);
}

TEST_F(HostDisk, CreateReplacesUnderTheHostNameOrMakesAnUpperCaseName) {
  put("pop80.txt", std::string(1000, 'x'));
  ASSERT_TRUE(files.create(1, "POP80.TXT"));
  files.write(1, "NEW");
  files.close(1);
  ASSERT_TRUE(files.create(1, "fresh.dct"));
  files.close(1);
  ASSERT_TRUE(files.create(1, "noext"));
  files.close(1);
  EXPECT_EQ(names("."), (std::set<std::string>{"pop80.txt", "FRESH.DCT", "NOEXT"}));
  // Three bytes of text, one end mark and 124 more make 128: the output is filled up to a whole
  // block, and none of the 1000 old bytes remain. An output with nothing written still gets one
  // full block.
  std::string expected = "NEW\x1a" + std::string(124, '\x1a');
  EXPECT_EQ(bytes("pop80.txt"), expected);
  EXPECT_EQ(bytes("FRESH.DCT"), std::string(128, '\x1a'));
}

TEST_F(HostDisk, ANameHeldByAFolderOrALinkIsRefusedAtCreate) {
  fs::create_directory("A");
  put("outside.txt", "KEEP");
  put("IN.TXT", "KEEP");
  fs::create_symlink("/tmp/nowhere-outside", "OUT.TXT");
  fs::create_symlink("outside.txt", "LINK.TXT");
  fs::create_symlink("IN.TXT", "self.txt");
  ASSERT_EQ(::mkfifo("PIPE.TXT", 0600), 0);
  for (const char* name : {"A", "a", "OUT.TXT", "LINK.TXT", "SELF.TXT", "PIPE.TXT"}) {
    EXPECT_FALSE(files.create(1, name)) << name;
    EXPECT_EQ(trap.last_error, kBadFileNumber) << name;
  }
  // A create that followed the dangling link would have made its target here.
  EXPECT_FALSE(fs::exists("/tmp/nowhere-outside"));
  EXPECT_TRUE(fs::is_directory("A"));
  EXPECT_EQ(bytes("outside.txt"), "KEEP");
  EXPECT_EQ(bytes("IN.TXT"), "KEEP");
  // Reading follows the link.
  ASSERT_TRUE(files.open_read(1, "SELF.TXT"));
  files.read_line(1, text);
  EXPECT_EQ(text, "KEEP");
}

// Three names lead to one inode, so comparing names could not tell that OUT.TXT is the open input;
// the file's identity does.
TEST_F(HostDisk, NoCreateEmptiesAnOpenFileUnderAnotherName) {
  put("IN.TXT", "KEEP");
  ASSERT_EQ(::link("IN.TXT", "OUT.TXT"), 0);
  ASSERT_EQ(::link("IN.TXT", "OTHER.TXT"), 0);
  EXPECT_TRUE(files.same_file("IN.TXT", "OUT.TXT"));
  EXPECT_FALSE(files.same_file("IN.TXT", "NEW.TXT"));
  ASSERT_TRUE(files.open_read(1, "IN.TXT"));
  EXPECT_FALSE(files.create(2, "OUT.TXT"));
  EXPECT_EQ(trap.last_error, kBadFileNumber);
  EXPECT_EQ(bytes("IN.TXT"), "KEEP");
  // Once the input is closed the name is an ordinary output again: a new
  // file takes it, and the input's bytes stay under its own name.
  files.close(1);
  ASSERT_TRUE(files.create(2, "OTHER.TXT"));
  files.close(2);
  EXPECT_EQ(bytes("OTHER.TXT"), std::string(128, '\x1a'));
  EXPECT_EQ(bytes("IN.TXT"), "KEEP");
}

// Both entries match the request, and the order in which a folder lists them is the host's affair,
// so a fixed preference is needed for a repeatable result.
TEST_F(HostDisk, OfCaseVariantsTheUpperCaseOneIsTaken) {
  put("pop80.txt", "lower\r\n");
  put("POP80.TXT", "UPPER\r\n");
  ASSERT_TRUE(files.open_read(1, "Pop80.Txt"));
  files.read_line(1, text);
  EXPECT_EQ(text, "UPPER");
}

TEST_F(HostDisk, DeleteAndListing) {
  fs::create_directory("B");
  for (const char* name : {"B/zeta.txt", "B/AB.TXT", "B/noext"}) put(name, "");
  // Listed names are in upper case though the host's entries are not; the delete below finds
  // zeta.txt by its listed name, and noext keeps its spelling on the host.
  EXPECT_EQ(matching(files, "B:*.*"), (std::vector<std::string>{"AB.TXT", "NOEXT", "ZETA.TXT"}));
  files.delete_file("B:ZETA.TXT");
  EXPECT_EQ(names("B"), (std::set<std::string>{"AB.TXT", "noext"}));
  files.delete_file("B:ZETA.TXT");
  EXPECT_EQ(trap.last_error, 53);
}

TEST_F(HostDisk, ReadOnlyFolderIsWriteProtected) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  fs::create_directory("A");
  put("A/OLD.TXT", "");
  fs::permissions("A", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(files.create(1, "A:NEW.TXT"));
  EXPECT_EQ(trap.last_error, 70);
  EXPECT_FALSE(files.is_open(1));
  // Cleared because the refused create already left 70 here; otherwise the last check would pass
  // even if the delete reported nothing.
  trap.last_error = kOk;
  files.delete_file("A:OLD.TXT");
  EXPECT_EQ(trap.last_error, 70);
}

TEST_F(HostDisk, AnOutputIsAHiddenTemporaryFileUntilItsClose) {
  put("OUT.TXT", "old");
  ASSERT_TRUE(files.create(1, "OUT.TXT"));
  files.write(1, "NEW");
  std::set<std::string> during = names(".");
  ASSERT_EQ(during.size(), 2u);
  // The point sorts before the letter O, so the temporary is the first of the two names. Its
  // ending is the process number.
  EXPECT_EQ(*during.begin(), "." + std::string("OUT.TXT.") + std::to_string(::getpid()));
  EXPECT_EQ(bytes("OUT.TXT"), "old");
  EXPECT_EQ(matching(files, "*.*"), std::vector<std::string>{"OUT.TXT"});
  files.close(1);
  EXPECT_EQ(names("."), std::set<std::string>{"OUT.TXT"});
  EXPECT_EQ(bytes("OUT.TXT").substr(0, 4), "NEW\x1a");
}

TEST_F(HostDisk, ADataSetIsPutInPlaceOnlyWhileNoReaderHoldsItsFolder) {
  fs::create_directory("B");
  ASSERT_TRUE(files.create(2, "B:OUT.TXT", Output::kDataFile));
  files.close(2);
  ASSERT_TRUE(files.create(3, "B:OUT.DCT", Output::kDictionary));
  // Another reader holds the folder, as opening an input data set does.
  const int folder = ::open("B", O_RDONLY | O_DIRECTORY);
  // A flock belongs to the opening of the folder, not to the process, so this descriptor conflicts
  // with the disk's own just as another run's would.
  ASSERT_EQ(::flock(folder, LOCK_SH), 0);
  // Closing the dictionary places both files and blocks on the lock, so it needs a thread of its
  // own while this one lets go of the folder.
  std::thread closing([&] { files.close(3); });
  // The close waits for the folder's lock (the kernel lists it as blocked)
  // and has put nothing in place by then.
  EXPECT_TRUE(lock_waited_for("B"));
  // These checks must not return early: leaving the test with the thread unjoined would end the
  // whole program.
  EXPECT_FALSE(fs::exists("B/OUT.TXT"));
  EXPECT_FALSE(fs::exists("B/OUT.DCT"));
  ::close(folder);
  closing.join();
  EXPECT_EQ(names("B"), (std::set<std::string>{"OUT.DCT", "OUT.TXT"}));
}

TEST_F(HostDisk, AFileThisUserMayNotWriteIsWriteProtectedThoughARenameCouldReplaceIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  put("RO.TXT", "KEEP");
  fs::permissions("RO.TXT", fs::perms::owner_read);
  EXPECT_FALSE(files.create(1, "RO.TXT"));
  EXPECT_EQ(trap.last_error, 70);
  // The refusal leaves no temporary behind either.
  EXPECT_EQ(names("."), std::set<std::string>{"RO.TXT"});
}

TEST_F(HostDisk, ARewoundFileIsTheSameFileWhateverTookItsName) {
  put("IN.TXT", "FIRST\r\n");
  ASSERT_TRUE(files.open_read(1, "IN.TXT"));
  files.read_line(1, text);
  put("NEW.TXT", "OTHER\r\n");
  // The rename gives the name to another inode, while the open descriptor keeps the first one. A
  // rewind that opened the name again would read OTHER.
  fs::rename("NEW.TXT", "IN.TXT");
  files.rewind(1);
  files.read_line(1, text);
  EXPECT_EQ(text, "FIRST");
}

}  // namespace
}  // namespace datautil
