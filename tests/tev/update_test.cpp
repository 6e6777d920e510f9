/*
 * Runs the command u as a whole process and compares the resulting library, mostly byte for byte,
 * with one put together by LibraryBuilder. When the library does not exist, u asks for a number of
 * slots, and the tests give the keys as standard input; an existing library is updated without a
 * question. Builder calls add data in the order they are made, so an expected library repeats
 * tev's order of writing, old data included. New data goes to the end of the file, while the
 * directory in front points to it by sector. Errors stop the run but keep the members already
 * added.
 */
#include <string>

#include "tests/tev/tev_fixture.h"

namespace tevtest {
namespace {

using UpdateTest = TevTest;

TEST_F(UpdateTest, NewLibraryOfFourSlotsIsOneDirectorySector) {
  RunResult r = tev({"u", "new.lbr"}, "4\r");
  EXPECT_EQ(r.out, prompt("4"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("new.lbr"), LibraryBuilder(1).build());
}

// Four slots fill a sector: 10 gives 10 / 4 = 2 sectors, that is 8 slots. For 1 and 3 the division
// gives 0, and one sector is made all the same. 256 is the largest number accepted.
TEST_F(UpdateTest, AnswersAreRoundedDownToWholeSectors) {
  const struct {
    const char* keys;
    // Return, line feed, escape and the end of the input all finish an answer, as 7\x1b and the
    // bare 12 show. 123 with a backspace and \x12 ends as a number from 120 to 123, since 12 would
    // give 3 sectors and not 30.
    std::size_t sectors;
  } cases[] = {{"10\r", 2}, {"256\r", 64}, {"1\r", 1}, {"3\n", 1}, {"7\x1b", 1}, {"123\b\x12\r", 30}, {"12", 3}};
  for (const auto& c : cases) {
    RunResult r = tev({"u", "n.lbr"}, c.keys);
    EXPECT_EQ(r.status, 0) << c.keys;
    EXPECT_EQ(disk.read("n.lbr"), LibraryBuilder(c.sectors).build()) << c.keys;
    // The next case needs the library gone, or u would not ask for slots.
    std::remove((disk / "n.lbr").c_str());
  }
}

TEST_F(UpdateTest, UnacceptableAnswersAskAgain) {
  // 257 is the first number above the limit. An empty answer, letters, and a digit behind a space
  // all count as zero and get the same message as 0. The prompt comes back until 8 is accepted,
  // which gives 2 sectors.
  RunResult r = tev({"u", "n.lbr"}, "257\r300\r70000\r0\r\rabc\r 5\r8\r");
  EXPECT_EQ(r.out, prompt("257") + "Too many slots\n" + prompt("300") + "Too many slots\n" + prompt("70000") +
                       "Too many slots\n" + prompt("0") + "Must have at least one!\n" + prompt("") +
                       "Must have at least one!\n" + prompt("abc") + "Must have at least one!\n" + prompt(" 5") +
                       "Must have at least one!\n" + prompt("8"));
  EXPECT_EQ(disk.read("n.lbr"), LibraryBuilder(2).build());
}

TEST_F(UpdateTest, NoAnswerRemovesTheNewLibrary) {
  // The first input ends before any key; in the second, 0 is refused and the input ends at the
  // next prompt. Unlike 12 without a Return, nothing typed is no answer.
  for (const char* input : {"", "0\r"}) {
    disk.write("a.txt", "a");
    RunResult r = tev({"u", "n.lbr", "a.txt"}, input);
    EXPECT_EQ(r.status, 1);
    // Cuts off the prompts, which differ between the two inputs.
    EXPECT_EQ(r.out.substr(r.out.rfind("TEV:")), "TEV: no answer to slot prompt\n");
    EXPECT_FALSE(disk.exists("n.lbr"));
  }
}

TEST_F(UpdateTest, A200ByteFileTakesTwoSectorsWith56BytesOfFill) {
  const std::string text(200, 'x');
  disk.write("foo.txt", text);
  RunResult r = tev({"u", "lib", "foo.txt"}, "4\r");
  EXPECT_EQ(r.out, prompt("4") + "Adding new file foo.txt\n");
  const std::string lib = disk.read("lib");
  EXPECT_EQ(lib, LibraryBuilder(1).member(1, 0x00, "FOO     TXT", text).build());
  EXPECT_EQ(lib.size(), 384u);
  // The file's 200 bytes start behind the 128-byte directory, so the fill starts at byte 328 and
  // runs to 384.
  EXPECT_EQ(lib.substr(328), std::string(56, '\x1A'));
}

TEST_F(UpdateTest, EmptyAndSectorSizedFiles) {
  disk.write("empty", "");
  disk.write("full", std::string(256, 'f'));
  // An empty file gets the index where its data would start but takes no sector, so the next file
  // starts at index 1 too. 256 bytes are exactly 2 sectors, and no fill sector may follow.
  tev({"u", "lib", "empty", "full"}, "4\r");
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(1)
                                  .slot(1, 0x00, "EMPTY      ", 1, 0)
                                  .member(2, 0x00, "FULL       ", std::string(256, 'f'))
                                  .build());
}

TEST_F(UpdateTest, ReplacingKeepsTheSlotAndAppendsTheNewData) {
  LibraryBuilder builder(1);
  builder.member(1, 0x00, "FOO     TXT", "old foo").member(2, 0x00, "BAR     TXT", "bar");
  // Byte 20 of slot 1 lies behind the name, index and length, which u does rewrite.
  builder.bytes()[32 + 20] = '\x77';  // reserved bytes stay
  disk.write("lib", builder.build());
  const std::string text(300, 'n');
  disk.write("foo.txt", text);
  RunResult r = tev({"u", "lib", "foo.txt"});
  EXPECT_EQ(r.out, "Updating existing file foo.txt\n");
  builder.member(1, 0x00, "FOO     TXT", text);
  EXPECT_EQ(disk.read("lib"), builder.build());  // old sectors stay as dead space
  // One sector each for the directory, the old foo and bar, and three for the 300 new bytes: 768
  // bytes in all.
  EXPECT_EQ(disk.read("lib").size(), (1 + 1 + 1 + 3) * 128u);
}

TEST_F(UpdateTest, DeletedSlotIsReusedAndAnExistingNameFoundWhateverItsStatus) {
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0xFE, "BAR     TXT", "bar")
                        .member(2, 0x00, "FOO     TXT", "foo")
                        .build());
  disk.write("foo.txt", "new foo");
  disk.write("baz.txt", "baz");
  disk.write("bar.txt", "bar again");
  RunResult r = tev({"u", "lib", "foo.txt", "baz.txt"});
  EXPECT_EQ(r.out, "Updating existing file foo.txt\nAdding new file baz.txt\n");
  LibraryBuilder expected(1);
  expected.member(1, 0xFE, "BAR     TXT", "bar").member(2, 0x00, "FOO     TXT", "foo");
  // The order matters: foo.txt comes first on the command line, so its data goes before that of
  // baz.txt, though baz.txt takes the lower slot, freed by the deleted bar.
  expected.member(2, 0x00, "FOO     TXT", "new foo").member(1, 0x00, "BAZ     TXT", "baz");
  EXPECT_EQ(disk.read("lib"), expected.build());
  // bar.txt's name is in no slot any more: the first non-active slot (3) takes it.
  r = tev({"u", "lib", "bar.txt"});
  EXPECT_EQ(r.out, "Adding new file bar.txt\n");
  // Status byte and the 11 name bytes. The length is given because the status is a zero byte.
  EXPECT_EQ(slot_bytes(disk.read("lib"), 3).substr(0, 12), std::string("\0BAR     TXT", 12));
}

TEST_F(UpdateTest, UpperCaseNameReplacesTheMember) {
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "FOO     TXT", "foo").build());
  disk.write("FOO.TXT", "FOO");
  RunResult r = tev({"u", "lib", "FOO.TXT"});
  EXPECT_EQ(r.out, "Updating existing file FOO.TXT\n");
  // The first member call leaves the old sector in the file, the second appends the new one and
  // points slot 1 to it.
  EXPECT_EQ(disk.read("lib"),
            LibraryBuilder(1).member(1, 0x00, "FOO     TXT", "foo").member(1, 0x00, "FOO     TXT", "FOO").build());
}

TEST_F(UpdateTest, MissingThirdFileStopsAndTheDirectoryHoldsTheFirstTwo) {
  disk.write("a.txt", "a");
  disk.write("b.txt", "b");
  disk.write("d.txt", "d");
  // The run ends at c.txt, so d.txt is not added although it exists. The directory must still be
  // written, or the first two members would be lost.
  RunResult r = tev({"u", "lib", "a.txt", "b.txt", "c.txt", "d.txt"}, "8\r");
  EXPECT_EQ(r.out, prompt("8") +
                       "Adding new file a.txt\nAdding new file b.txt\nc.txt: can't find to add\n"
                       "fatal errors - last file may be bad\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib"),
            LibraryBuilder(2).member(1, 0x00, "A       TXT", "a").member(2, 0x00, "B       TXT", "b").build());
}

TEST_F(UpdateTest, FullLibraryStopsAfterTheFirstError) {
  disk.write("lib", LibraryBuilder(1)
                        .member(1, 0x00, "A       TXT", "a")
                        .member(2, 0x00, "B       TXT", "b")
                        .build());
  // Each file holds its own name as its text. One directory sector leaves three slots beside the
  // directory's own, so c.txt takes the last, d.txt fails and e.txt is not even mentioned.
  for (const char* name : {"c.txt", "d.txt", "e.txt"}) disk.write(name, name);
  RunResult r = tev({"u", "lib", "c.txt", "d.txt", "e.txt"});
  EXPECT_EQ(r.out, "Adding new file c.txt\nCan't add d.txt, library is full\nfatal errors - last file may be bad\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(1)
                                  .member(1, 0x00, "A       TXT", "a")
                                  .member(2, 0x00, "B       TXT", "b")
                                  .member(3, 0x00, "C       TXT", "c.txt")
                                  .build());
}

TEST_F(UpdateTest, DeletedDirectorySlotIsNeverTaken) {
  // Slot 0 marked deleted (d of the name "."): a new member still goes into slot 1.
  LibraryBuilder builder(1);
  builder.bytes()[0] = '\xFE';
  disk.write("lib", builder.build());
  disk.write("a.txt", "a");
  tev({"u", "lib", "a.txt"});
  // The expected bytes keep \xFE in slot 0: u must not repair that status either.
  builder.member(1, 0x00, "A       TXT", "a");
  EXPECT_EQ(disk.read("lib"), builder.build());
}

TEST_F(UpdateTest, LibraryNotEndingOnASectorIsFilledFirst) {
  const std::string lib = LibraryBuilder(1).build() + "tail";
  disk.write("lib", lib);
  disk.write("a.txt", "a");
  tev({"u", "lib", "a.txt"});
  const std::string after = disk.read("lib");
  // An index counts whole sectors, so data cannot start at byte 132. The four bytes of tail are
  // filled up to 256 first, and a.txt becomes sector 2.
  EXPECT_EQ(after.size(), 3 * 128u);
  EXPECT_EQ(after.substr(128), padded("tail") + padded("a"));
  // Index 2 and length 1, each in two bytes with the low byte first.
  EXPECT_EQ(slot_bytes(after, 1).substr(12, 4), std::string("\x02\0\x01\0", 4));
}

TEST_F(UpdateTest, AddingTheLibraryToItselfCopiesItAsItWas) {
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "A       TXT", "a").build());
  RunResult r = tev({"u", "lib", "lib"});
  EXPECT_EQ(r.out, "Adding new file lib\n");
  const std::string after = disk.read("lib");
  // The library had 2 sectors, so the copy has index 2 and length 2. Reading on to the end of the
  // growing file would never finish, as the copy itself moves that end.
  ASSERT_EQ(after.size(), 4 * 128u);
  EXPECT_EQ(slot_bytes(after, 2).substr(0, 16), std::string("\0LIB        \x02\0\x02\0", 16));
}

TEST_F(UpdateTest, NoFileNamesWritesTheDirectoryBackUnchanged) {
  LibraryBuilder builder(1);
  builder.member(1, 0x80, "ODD     \x01\x02\x03", "x");
  // Byte 100 lies in slot 3, which is unused. Along with the odd status and the control bytes in
  // the name, it must survive a run that adds nothing.
  builder.bytes()[100] = '\x55';
  disk.write("lib", builder.build());
  EXPECT_EQ(tev({"u", "lib"}).status, 0);
  EXPECT_EQ(disk.read("lib"), builder.build());
}

TEST_F(UpdateTest, AFolderIsNotAFileToAdd) {
  disk.write("lib", LibraryBuilder(1).build());
  disk.mkdir("sub");
  // Linux lets a folder be opened for reading and fails only at the read, so a successful open
  // does not prove a file. The run stops at sub and does not reach the dot.
  RunResult r = tev({"u", "lib", "sub", "."});
  EXPECT_EQ(r.out, "sub: can't find to add\nfatal errors - last file may be bad\n");
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(1).build());
}

TEST_F(UpdateTest, FileInAFolderIsStoredUnderItsOwnName) {
  disk.write("sub/in.txt", "first");
  // The messages keep the path as given, but the slot holds just its last part. Later runs
  // therefore find the member by in.txt, and e creates it in the folder of the run, not in sub.
  RunResult r = tev({"u", "lib", "sub/in.txt"}, "4\r");
  EXPECT_EQ(r.out, prompt("4") + "Adding new file sub/in.txt\n");
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(1).member(1, 0x00, "IN      TXT", "first").build());
  // The same file again replaces its member; e then creates it here.
  disk.write("sub/in.txt", "second");
  r = tev({"u", "lib", "sub/in.txt"});
  EXPECT_EQ(r.out, "Updating existing file sub/in.txt\n");
  r = tev({"e", "lib"});
  EXPECT_EQ(r.out, "Extracting in.txt\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("in.txt"), padded("second"));
}

// A file is read to its end whatever length the host gives for it: files of
// /proc report 0 bytes.
TEST_F(UpdateTest, FilesAreReadToTheirEndWhateverTheirReportedSize) {
  disk.write("lib", LibraryBuilder(1).build());
  RunResult r = tev({"u", "lib", "/proc/sys/kernel/ostype"});
  EXPECT_EQ(r.out, "Adding new file /proc/sys/kernel/ostype\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("lib"), LibraryBuilder(1).member(1, 0x00, "OSTYPE     ", "Linux\n").build());
  // The memory of the process cannot be read at its start: a read error.
  const std::string before = disk.read("lib");
  // The file opens, but address 0 is not mapped, so the first read fails, after the message about
  // adding is out.
  r = tev({"u", "lib", "/proc/self/mem"});
  EXPECT_EQ(r.out, "Adding new file /proc/self/mem\nTEV: read error (fcopy)\n");
  EXPECT_EQ(r.status, 1);
  // Only the directory sector is compared: the failed file must not get a slot, while bytes behind
  // the old data are left open.
  EXPECT_EQ(disk.read("lib").substr(0, 128), before.substr(0, 128));
}

}  // namespace
}  // namespace tevtest
