/*
 * Checks the expander from both sides: data squeezed by the test helpers must come back byte for
 * byte, and altered members must end in the expected form or state. Nearly everything runs through
 * one helper, which takes a whole member through the calls in their required order: header, start,
 * feed until the state is no longer `more`, then finish. The same member is fed in pieces of
 * several sizes, since the result must not depend on where the stream is cut. The header test
 * calls the header reader alone.
 */
#include "tev/unsqueeze.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tev/test_doubles.h"
#include "testsupport/squeezer.h"

namespace tev {
namespace {

using tevtest::Squeezed;
using tevtest::squeeze;
using tevtest::squeeze_parts;

// The span only points into `text`, so the string must outlive its use. A temporary passed inside
// a call lasts until that full expression ends, which covers the substr handed to feed.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct Result {
  SqueezeForm form = SqueezeForm::plain;
  Expansion end = Expansion::more;
  std::string name;
  std::string out;
};

// Reads the header, then feeds the bit stream in pieces of `piece` bytes.
Result expand(const std::string& member, std::size_t piece = SIZE_MAX, std::size_t sink_limit = SIZE_MAX) {
  Result result;
  SqueezeHeader header;
  result.form = read_squeeze_header(bytes_of(member), header);
  // Without a whole header there is nothing to start: `end` stays `more`, and the name and output
  // stay empty.
  if (result.form != SqueezeForm::squeezed) return result;
  result.name = header.original_name;
  testing::StringSink sink;
  sink.limit = sink_limit;
  Unsqueezer unsqueezer;
  result.end = unsqueezer.start(header, sink);
  const std::string stream = member.substr(header.size);
  // `piece` must be at least 1. With SIZE_MAX the first step takes `at` beyond any stream size, so
  // the whole stream goes in one call; an empty stream is never fed and goes straight to finish.
  for (std::size_t at = 0; at < stream.size() && result.end == Expansion::more; at += piece)
    result.end = unsqueezer.feed(bytes_of(stream.substr(at, piece)));
  if (result.end == Expansion::more) result.end = unsqueezer.finish();
  result.out = sink.text;
  // Holds for a sink that stops early too: the count must match what the sink kept.
  EXPECT_EQ(unsqueezer.written(), sink.text.size());
  return result;
}

std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string data(size, '\0');
  for (char& c : data) c = static_cast<char>(random() & 0xFF);
  return data;
}

// Byte k appears as often as the kth Fibonacci number, which gives codes far
// longer than a table look-up takes.
std::string skewed_bytes() {
  std::string data;
  // The counts run 1, 1, 2, 3, 5 up to 46368 for the 24th byte value, 'X'.
  std::uint64_t a = 1, b = 1;
  for (int k = 0; k < 24; ++k) {
    data.append(a, static_cast<char>('A' + k));
    const std::uint64_t next = a + b;
    a = b;
    b = next;
  }
  std::mt19937 random(7);
  // Left in order, each letter would be one long run, which the run-length form cuts to a few
  // symbols, and the skew that makes long codes would be lost.
  std::shuffle(data.begin(), data.end(), random);
  return data;
}

std::string text_with_runs() {
  std::string text;
  for (int k = 0; k < 300; ++k) {
    text += "Line " + std::to_string(k) + " of the report\r\n";
    // Every seventh line gets a run of 600, more than the 255 one count can express; the others
    // get 0 to 4, around the length where a repeat starts to pay.
    text.append(static_cast<std::size_t>(k % 7 == 0 ? 600 : k % 5), k % 2 ? ' ' : '-');
  }
  return text;
}

std::string runs_of_0x90() {
  // The literals are split because b and c are hex digits: "\x90b" would be read as one longer
  // escape.
  std::string data = "a\x90" "b\x90\x90" "c";
  for (std::size_t run : {1, 2, 3, 254, 255, 256, 1000}) data += std::string(run, '\x90') + "x";
  data += std::string(5, 'y') + "\x90" + std::string(300, 'y');  // a run resumed after a lone 0x90
  return data;
}

TEST(Unsqueeze, ExpandsWhatTheTestSqueezerMade) {
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"text with long runs", text_with_runs()},
      {"0x90 bytes and runs of them", runs_of_0x90()},
      {"an empty file", ""},
      {"one byte", "z"},
      {"one byte value", std::string(100000, 'z')},
      {"random binary", random_bytes(300000, 1)},
      {"long codes", skewed_bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fill of the member's last sector and anything else after the stop
    // code is ignored.
    const std::string member = squeeze(c.data, "REPORT.TXT") + std::string(100, '\x1A');
    // Pieces of one byte cut codes between feeds, so the state kept between calls is exercised.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, SIZE_MAX}) {
      SCOPED_TRACE(piece);
      const Result r = expand(member, piece);
      ASSERT_EQ(r.form, SqueezeForm::squeezed);
      EXPECT_EQ(r.name, "REPORT.TXT");
      EXPECT_EQ(r.end, Expansion::done);
      // Compared inside EXPECT_TRUE so that a failure prints two sizes, not the whole data.
      EXPECT_TRUE(r.out == c.data) << r.out.size() << " bytes instead of " << c.data.size();
    }
  }
}

TEST(Unsqueeze, HeaderForms) {
  const std::string good = squeeze("hello", "HELLO.TXT");
  // In `good` the name fills bytes 4 to 12, its zero is byte 13, the count 14 and 15, and the
  // nodes start at 16; the cuts at 3, 8, 15 and 19 each fall inside one field. The 257-node case
  // carries all its node bytes, so the count alone decides it.
  const struct {
    const char* what;
    std::string member;
    SqueezeForm form;
  } cases[] = {
      {"no marker", "plain text", SqueezeForm::plain},
      {"half a marker", "\x76", SqueezeForm::plain},
      {"another second byte", "\x76\xFE" + good.substr(2), SqueezeForm::plain},
      {"a name of 13 characters", squeeze("hello", "ABCDEFGHIJKLM"), SqueezeForm::plain},
      {"a name of 12 characters", squeeze("hello", "ABCDEFGH.IJK"), SqueezeForm::squeezed},
      {"an empty name", squeeze("hello", ""), SqueezeForm::squeezed},
      {"257 nodes", std::string("\x76\xFF\0\0A\0\x01\x01", 8) + std::string(257 * 4, '\0'), SqueezeForm::plain},
      {"cut in the checksum", good.substr(0, 3), SqueezeForm::truncated},
      {"cut in the name", good.substr(0, 8), SqueezeForm::truncated},
      {"cut in the count", good.substr(0, 15), SqueezeForm::truncated},
      {"cut in the nodes", good.substr(0, 19), SqueezeForm::truncated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SqueezeHeader header;
    EXPECT_EQ(read_squeeze_header(bytes_of(c.member), header), c.form);
  }
}

TEST(Unsqueeze, BrokenDataIsBad) {
  const std::string data = text_with_runs();
  auto changed = [&](auto change) { return tevtest::squeeze_changed(data, "R.TXT", change); };
  const struct {
    const char* what;
    std::string member;
  } cases[] = {
      {"a checksum one off", changed([](Squeezed& s) { ++s.checksum; })},
      {"a child beyond the count", changed([](Squeezed& s) { s.values[1] = static_cast<std::int16_t>(s.values.size() / 2); })},
      {"a value below the stop code", changed([](Squeezed& s) { s.values[0] = -258; })},
      {"a node that is its own child", changed([](Squeezed& s) { s.values[2] = 1; })},
      {"a loop back to the root", changed([](Squeezed& s) { s.values[s.values.size() - 1] = 0; })},
      {"data ending before the stop code", changed([](Squeezed& s) { s.stream.resize(s.stream.size() / 2); })},
      {"no bit stream at all", changed([](Squeezed& s) { s.stream.clear(); })},
      {"an empty file of a wrong checksum", changed([](Squeezed& s) {
         s = squeeze_parts("", "E");
         s.checksum = 1;
       })},
      // Symbols put together by hand: 0x90 5 before any byte; a 0x90 that
      // the stop code cuts from its count.
      {"a repeat before any byte", tevtest::huffman_code({0x90, 5, 'a'}, 'a', "R").bytes()},
      {"a 0x90 without its count", tevtest::huffman_code({'a', 0x90}, 'a', "R").bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t piece : {std::size_t{1}, SIZE_MAX}) {
      const Result r = expand(c.member, piece);
      // The damage lies in values the header reader does not judge, so the failure must come from
      // the expansion.
      ASSERT_EQ(r.form, SqueezeForm::squeezed);
      EXPECT_EQ(r.end, Expansion::bad);
    }
  }
}

TEST(Unsqueeze, SinkThatFailsStopsTheExpansion) {
  const std::string data = random_bytes(200000, 3);
  const Result r = expand(squeeze(data, "R.BIN"), SIZE_MAX, 70000);
  EXPECT_EQ(r.end, Expansion::write_failed);
  // What was taken before the failure must be an exact prefix of the data.
  EXPECT_EQ(r.out, data.substr(0, 70000));
}

}  // namespace
}  // namespace tev
