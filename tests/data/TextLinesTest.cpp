#include "data/TextLines.h"

#include <gtest/gtest.h>

using namespace quillet;

TEST(TextLines, LineEnds) {
  struct Case {
    QByteArray bytes;
    QList<QByteArray> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},            // lone CR ends a line
      {"a\nb\n", {"a", "b"}},            // lone LF ends a line too (files from Linux editors)
      {"a\r\nb", {"a", "b"}},            // last line without an end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},          // the working copy's extra empty line
      {"\r\n", {""}},
      {"", {}},
      {"a\n\rb", {"a", "", "b"}},        // LF then CR: two ends
      {"\x82\xa0\r\n\x82\xa2", {"\x82\xa0", "\x82\xa2"}},  // bytes kept as they are
  };
  for (const Case& c : cases) EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

TEST(TextLines, JoinEndsEveryLineWithCrLf) {
  EXPECT_EQ(joinLinesCrLf({"a", "", "b"}), QByteArray("a\r\n\r\nb\r\n"));
  EXPECT_EQ(joinLinesCrLf({}), QByteArray());
}
