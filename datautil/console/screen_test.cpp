#include "datautil/console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "datautil/console/fake_console.h"

namespace datautil {
namespace {

TEST(Screen, ALineOfTwoItemsIsTheirTwoPrintsAndALineEnd) {
  // From the line start and from within a line; the two fitting the line,
  // filling it, and one column more.
  struct Case {
    std::size_t column;
    std::size_t first;
    std::size_t second;
  };
  for (Case c : {Case{0, 6, 9}, Case{0, 0, 9}, Case{0, 71, 9}, Case{0, 72, 9}, Case{0, 255, 9}, Case{5, 6, 9},
                 Case{70, 6, 9}, Case{75, 3, 9}}) {
    const std::string first(c.first, 'c');
    const std::string second(c.second, 's');
    FakeConsole one;
    FakeConsole three;
    Screen by_line(one);
    Screen by_items(three);
    by_line.raw(std::string(c.column, '-'));
    by_items.raw(std::string(c.column, '-'));
    by_line.line(first, second);
    by_items.text(first);
    by_items.text(second);
    by_items.end_line();
    EXPECT_EQ(one.out, three.out) << c.column << " " << c.first;
    EXPECT_TRUE(by_line.at_line_start());
  }
}

}  // namespace
}  // namespace datautil
