/*
 * Runs the console over two pipes: give() supplies the whole input and closes its write end, so
 * the console meets end of input after the last byte. output() collects what was written, and is
 * called once the console is destroyed, because the destructor flushes what is still buffered.
 */
#include "datautil/console/transcript_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "datautil/console/break_note.h"

namespace datautil {
namespace {

// Runs a transcript console on pipes: `input` is all there is to read.
class TranscriptPipes : public ::testing::Test {
 protected:
  void SetUp() override {
    install_break_note();
    // Clears a note left by an earlier test, which would turn the first read into a break.
    take_break_note();
    ASSERT_EQ(pipe(in_), 0);
    ASSERT_EQ(pipe(out_), 0);
  }
  void TearDown() override {
    close(in_[0]);
    close(out_[0]);
    if (out_[1] >= 0) close(out_[1]);
  }
  void give(const std::string& input) {
    ASSERT_EQ(::write(in_[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in_[1]);
  }
  std::string output() {
    // The loop below sees end of file only once the write end is closed; -1 keeps TearDown from
    // closing it again.
    close(out_[1]);
    out_[1] = -1;
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out_[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  int in_[2];
  int out_[2];
};

TEST_F(TranscriptPipes, RepliesAreLinesEchoedAfterThePrompt) {
  give("3\r\nab\r\r\n\n" + std::string(300, 'x') + "\r\nlast");
  std::string line;
  {
    TranscriptConsole console(in_[0], out_[1]);
    console.clear_screen();
    console.write("ENTER NUMBER : ");
    console.read_line(15, line);
    EXPECT_EQ(line, "3");
    console.line_end();
    console.read_line(0, line);
    EXPECT_EQ(line, "ab\r");  // only the CR right before the LF goes
    console.read_line(0, line);
    EXPECT_EQ(line, "");
    console.read_line(0, line);
    // The last 45 x and the CR fall past the limit, so no CR is popped.
    EXPECT_EQ(line, std::string(255, 'x'));
    console.read_line(0, line);
    EXPECT_EQ(line, "last");  // a last line without LF still counts
    console.beep();
    EXPECT_THROW(console.read_line(0, line), BreakKey);
  }
  EXPECT_EQ(output(), "\fENTER NUMBER : 3\nab\r" + std::string(255, 'x') + "last\a");
}

TEST_F(TranscriptPipes, EndOfInputAndNotedBreakAreBreaks) {
  give("");
  TranscriptConsole console(in_[0], out_[1]);
  std::string line;
  EXPECT_THROW(console.read_line(0, line), BreakKey);
  std::raise(SIGINT);
  EXPECT_THROW(console.read_line(0, line), BreakKey);
}

}  // namespace
}  // namespace datautil
