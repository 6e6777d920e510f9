/*
 * Runs the parser over tables of texts, then feeds the parsed results to the host name, matching
 * and equality code. Accepted texts are compared as a drive plus 11 blank-padded positions, so a
 * misplaced or missing blank fails as surely as a wrong letter. Refused texts are checked by the
 * return value alone. The failure messages in the table tests for parsing and the drive prefix
 * carry the text, which identifies the failing row.
 */
#include "datautil/files/file_spec.h"

#include <gtest/gtest.h>

#include <string>

namespace datautil {
namespace {

// The 11 positions of a parsed specification.
std::string positions(const FileSpec& spec) { return std::string(spec.name, 8) + std::string(spec.ext, 3); }

struct Accepted {
  const char* text;
  bool wildcards;
  char drive;
  const char* positions;
};

TEST(FileSpec, AcceptedSpecificationsFillTheirPositions) {
  // In "A:AB*.T*" the first star fills positions 2 to 7 with "?", the "." moves on to position 8
  // for the T, and the second star fills 9 and 10. A lone "*" stops at position 8, so its
  // extension stays blank.
  const Accepted cases[] = {
      {"DATA1.TXT", false, 0, "DATA1   TXT"},
      {"B:DATA1.TXT", false, 'B', "DATA1   TXT"},
      {"b:data1.txt", false, 'B', "DATA1   TXT"},
      {"y:Pop80", false, 'Y', "POP80      "},
      {"ABCDEFGH.TXT", false, 0, "ABCDEFGHTXT"},
      {"COUNTYNAMES", false, 0, "COUNTYNAMES"},       // 9th to 11th fill the extension
      {"ABCDEFGHIJKLMNOP", false, 0, "ABCDEFGHIJK"},  // beyond the 11th: ignored
      {"A.TXTX", false, 0, "A       TXT"},
      {"A.", false, 0, "A          "},
      {"A-B_1$.D#", false, 0, "A-B_1$  D# "},
      {"*.*", true, 0, "???????????"},
      {"A:AB*.T*", true, 'A', "AB??????T??"},
      {"A?C.TX?", true, 0, "A?C     TX?"},
      {"*", true, 0, "????????   "},
  };
  for (const Accepted& c : cases) {
    FileSpec spec;
    ASSERT_TRUE(parse_file_spec(c.text, spec, c.wildcards)) << c.text;
    EXPECT_EQ(spec.drive, c.drive) << c.text;
    EXPECT_EQ(positions(spec), c.positions) << c.text;
  }
}

TEST(FileSpec, RefusedSpecifications) {
  const char* cases[] = {
      "",               // empty name
      ".TXT",           // name begins with "."
      "A:",             // empty name after a drive
      "A:.TXT",         //
      "   ",            // blanks only
      "Z:DATA",         // drive beyond Y
      "1:DATA",         //
      "AB:DATA",        // device prefix
      ":DATA",          //
      "ABCDEFGHI.TXT",  // "." after nine name characters
      "ABCDEFGHIJKL.X", // even beyond the 11th position
      "POP80.TXT.TXT",  // second "."
      "A..B",           //
      "..",             //
      "../DATA",        //
      "DA/TA",          //
      "DA\\TA",         //
      "DA:TA",          // a ":" not after a drive letter
      "A:B:C",          //
      "DA\tTA",         // control character
      "DATA\r",         //
      "DA\x7fTA",       // above 126
      "DATA\xc3\xa4",   //
      "*.TXT",          // wildcards outside the listing
      "A?.TXT",         //
  };
  for (const char* text : cases) {
    FileSpec spec;
    // Wildcards are off by default here, which is what refuses the last two rows.
    EXPECT_FALSE(parse_file_spec(text, spec)) << text;
  }
  FileSpec spec;
  // With wildcards allowed, the "/" is the only ground left for refusal.
  EXPECT_FALSE(parse_file_spec("A/*.*", spec, true));
}

TEST(FileSpec, DrivePrefixLetterIsAnyLetterBeforeAColon) {
  // Z counts as a prefix letter here although parse_file_spec refuses it as a drive.
  const struct {
    const char* text;
    char letter;
  } cases[] = {{"a:data", 'A'}, {"Y:", 'Y'}, {"z:x.csv", 'Z'}, {"1:data", 0}, {"::", 0},
               {"AB:DATA", 0},  {"a", 0},   {"", 0},           {"\xe1:x", 0}, {"./a:b", 0}};
  for (const auto& c : cases) EXPECT_EQ(drive_prefix_letter(c.text), c.letter) << c.text;
}

TEST(FileSpec, HostNameDropsBlankPositions) {
  const std::pair<const char*, const char*> cases[] = {
      {"pop80.txt", "POP80.TXT"}, {"B:NOEXT", "NOEXT"}, {"COUNTYNAMES", "COUNTYNA.MES"}, {"A.B", "A.B"}};
  for (const auto& [text, host] : cases) {
    FileSpec spec;
    ASSERT_TRUE(parse_file_spec(text, spec));
    char out[12];
    // host_name writes no terminating null, so the string is built from the returned length; 8 + 1
    // + 3 characters just fit.
    EXPECT_EQ(std::string(out, spec.host_name(out)), host);
  }
}

TEST(FileSpec, WildcardMatching) {
  auto matches = [](const char* pattern, const char* name) {
    FileSpec p;
    FileSpec n;
    // ASSERT_TRUE can't be used in a lambda that returns a value.
    EXPECT_TRUE(parse_file_spec(pattern, p, true));
    EXPECT_TRUE(parse_file_spec(name, n));
    return spec_matches(p, n);
  };
  EXPECT_TRUE(matches("*.*", "POP80.TXT"));
  EXPECT_TRUE(matches("*.*", "NOEXT"));
  EXPECT_TRUE(matches("A?C.TXT", "ABC.TXT"));
  EXPECT_FALSE(matches("A?C.TXT", "ABD.TXT"));
  EXPECT_TRUE(matches("*.DCT", "POP80.DCT"));
  EXPECT_FALSE(matches("*.DCT", "POP80.TXT"));
  EXPECT_TRUE(matches("*", "NOEXT"));
  // The blank extension of "*" matches only a blank one.
  EXPECT_FALSE(matches("*", "POP80.TXT"));
  EXPECT_FALSE(matches("POP", "POP80"));
}

TEST(FileSpec, Equality) {
  FileSpec a;
  FileSpec b;
  ASSERT_TRUE(parse_file_spec("pop80.txt", a));
  ASSERT_TRUE(parse_file_spec("POP80.TXT", b));
  EXPECT_TRUE(a == b);
  // Parsing resets every field of b, so the drive, 'A' against 0, is the sole difference.
  ASSERT_TRUE(parse_file_spec("A:POP80.TXT", b));
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace datautil
