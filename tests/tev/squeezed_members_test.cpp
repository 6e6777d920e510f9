// -x: squeezed members expanded by e, p and -O; every other member, and
// every member without -x, copied as its sectors.
#include <string>

#include "tests/tev/tev_fixture.h"
#include "testsupport/squeezer.h"

namespace tevtest {
namespace {

using SqueezedTest = TevTest;

std::string report_text() {
  std::string text;
  for (int k = 0; k < 50; ++k) text += "Row " + std::to_string(k) + std::string(k, ' ') + "\x90|\r\n";
  return text;
}

class SqueezedLibrary : public SqueezedTest {
 protected:
  void SetUp() override {
    disk.write("lib", LibraryBuilder(1)
                          .member(1, 0x00, "REPORT  DQC", squeezed)
                          .member(2, 0x00, "PLAIN   TXT", "plain")
                          .build());
  }
  const std::string text = report_text();
  const std::string squeezed = squeeze(text, "REPORT.DOC");
};

TEST_F(SqueezedLibrary, ExtractWritesTheExpandedBytesUnderTheOriginalName) {
  RunResult r = tev({"-x", "e", "lib"});
  EXPECT_EQ(r.out, "Extracting report.dqc as report.doc\nExtracting plain.txt\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.read("report.doc"), text);
  EXPECT_EQ(disk.read("plain.txt"), padded("plain"));
  EXPECT_EQ(disk.names(), (std::vector<std::string>{"lib", "plain.txt", "report.doc"}));
  // Into another folder, the rules of its names the same.
  disk.mkdir("out");
  r = tev({"-x", "-C", "out", "e", "lib", "report.dqc"});
  EXPECT_EQ(r.out, "Extracting report.dqc as report.doc\n");
  EXPECT_EQ(disk.read("out/report.doc"), text);
}

TEST_F(SqueezedLibrary, WithoutTheOptionMembersAreTheirSectors) {
  RunResult r = tev({"e", "lib", "report.dqc"});
  EXPECT_EQ(r.out, "Extracting report.dqc\n");
  EXPECT_EQ(disk.read("report.dqc"), padded(squeezed));
  EXPECT_EQ(tev({"p", "lib", "report.dqc"}).out, "Extracting report.dqc\n" + padded(squeezed));
}

TEST_F(SqueezedLibrary, PrintAndStandardOutputCarryTheExpandedBytes) {
  EXPECT_EQ(tev({"-x", "p", "lib"}).out, "Extracting report.dqc\n" + text + "Extracting plain.txt\n" + padded("plain"));
  RunResult r = tev({"-x", "-O", "e", "lib", "report.dqc"});
  EXPECT_EQ(r.out, text);
  EXPECT_EQ(r.err, "Extracting report.dqc\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(disk.names(), (std::vector<std::string>{"lib"}));
}

// An original name that would leave the folder, or is no plain name, gives
// way to the member's display name.
TEST_F(SqueezedTest, OriginalNamesThatWillNotDoFallBackToTheDisplayName) {
  for (const std::string original : {"../UP.TXT", "B:DRIVE.TXT", "SUB/F.TXT", "A\\B.TXT", "CTL\x01.TXT", "..", "",
                                     "HIGH\xE9.TXT", "DEL\x7F"}) {
    SCOPED_TRACE(original);
    disk.write("lib", LibraryBuilder(1).member(1, 0x00, "SQ      TQT", squeeze("some text", original)).build());
    RunResult r = tev({"-x", "e", "lib"});
    EXPECT_EQ(r.out, "Extracting sq.tqt as sq.tqt\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(disk.read("sq.tqt"), "some text");
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"lib", "sq.tqt"}));
    std::remove((disk / "sq.tqt").c_str());
  }
}

// Bad squeezed data never reach a file: the user's file of the name stays
// as it was, and no hidden file is left; p prints none of the bytes.
TEST_F(SqueezedTest, BadSqueezedDataAreReportedAndNothingIsWritten) {
  const std::string text = report_text();
  auto broken = [&](auto change) { return tevtest::squeeze_changed(text, "R.TXT", change); };
  const struct {
    const char* what;
    std::string member;
  } cases[] = {
      {"a wrong checksum", broken([](Squeezed& s) { s.checksum ^= 1; })},
      {"a node out of range", broken([](Squeezed& s) { s.values[3] = 600; })},
      {"a tree that loops", broken([](Squeezed& s) { s.values[2] = 1; })},
      {"data that end before the stop code", broken([](Squeezed& s) { s.stream.resize(s.stream.size() - 3); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disk.write("lib", LibraryBuilder(1).member(1, 0x00, "R       TQT", c.member).member(2, 0x00, "OK      TXT", "ok").build());
    disk.write("r.txt", "the user's file\n");
    RunResult r = tev({"-x", "e", "lib"});
    EXPECT_EQ(r.out, "Extracting r.tqt as r.txt\nr.tqt: bad squeezed data\nExtracting ok.txt\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(disk.read("r.txt"), "the user's file\n");
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"lib", "ok.txt", "r.txt"}));
    r = tev({"-x", "p", "lib"});
    EXPECT_EQ(r.out, "Extracting r.tqt\nr.tqt: bad squeezed data\nExtracting ok.txt\n" + padded("ok"));
    EXPECT_EQ(r.status, 1);
    r = tev({"-x", "-O", "e", "lib", "r.tqt"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Extracting r.tqt\nr.tqt: bad squeezed data\n");
  }
}

// A member that ends inside what begins as a header is bad data; one whose
// header does not read as squeezed (a name without its zero byte in time)
// is no squeezed member and comes out as its sectors.
TEST_F(SqueezedTest, HeadersCutShortAreBadAndOtherFormsArePlain) {
  // 200 nodes, where the member's one sector holds 28.
  const std::string cut = std::string("\x76\xFF\0\0CUT.TXT\0\xC8\0", 14) + std::string(100, '\x01');
  const std::string unnamed = "\x76\xFF\x01\x02NAME-WITHOUT-END";
  disk.write("lib", LibraryBuilder(1).member(1, 0x00, "CUT     TQT", cut).member(2, 0x00, "ODD     BIN", unnamed).build());
  RunResult r = tev({"-x", "e", "lib"});
  EXPECT_EQ(r.out, "Extracting cut.tqt\ncut.tqt: bad squeezed data\nExtracting odd.bin\n");
  EXPECT_EQ(disk.read("odd.bin"), padded(unnamed));
  EXPECT_FALSE(disk.exists("cut.tqt"));
}

}  // namespace
}  // namespace tevtest
