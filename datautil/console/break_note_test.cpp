#include "datautil/console/break_note.h"

#include <gtest/gtest.h>

#include <csignal>

namespace datautil {
namespace {

TEST(BreakNote, SignalsAreNotedOnceAndDoNotEndTheProcess) {
  install_break_note();
  (void)take_break_note();
  for (int signal : {SIGINT, SIGHUP, SIGTERM}) {
    std::raise(signal);
    EXPECT_TRUE(take_break_note()) << signal;
    EXPECT_FALSE(take_break_note()) << signal;
  }
  // A closed output is a failed write, not a break.
  std::raise(SIGPIPE);
  EXPECT_FALSE(take_break_note());
}

}  // namespace
}  // namespace datautil
