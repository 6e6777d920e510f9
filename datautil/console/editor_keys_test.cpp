/*
 * Checks both key translations against tables of input and expected kind, refused input included.
 * A failing row names its byte or sequence and the loop goes on, as EXPECT_EQ does not stop the
 * test.
 */
#include "datautil/console/editor_keys.h"

#include <gtest/gtest.h>

namespace datautil {
namespace {

TEST(EditorKeys, BytesAndSequences) {
  struct ByteCase {
    unsigned char byte;
    EditKey kind;
  };
  // The rows take in both ends of the printable range, space and '~', with 0x7F just past it; 0xC3
  // and 0xA9 are the lead and continuation byte of one UTF-8 character.
  const ByteCase bytes[] = {
      {'a', EditKey::kChar},       {' ', EditKey::kChar},      {'~', EditKey::kChar},
      {'\r', EditKey::kEnter},     {'\n', EditKey::kEnter},    {0x7F, EditKey::kBackspace},
      {0x08, EditKey::kBackspace}, {'\t', EditKey::kTab},      {0x12, EditKey::kInsert},
      {0x0E, EditKey::kEnd},       {0x05, EditKey::kEraseToEnd}, {0x03, EditKey::kBreak},
      {0x01, EditKey::kRefused},   {0x1A, EditKey::kRefused},  {0xC3, EditKey::kRefused},
      {0xA9, EditKey::kIgnored},
  };
  for (const auto& c : bytes) EXPECT_EQ(key_of_byte(c.byte).kind, c.kind) << int(c.byte);
  EXPECT_EQ(key_of_byte('Q').ch, 'Q');

  struct SequenceCase {
    const char* bytes;
    EditKey kind;
  };
  // The refused rows include near misses of known spellings, such as "[1~" beside "[4~" and
  // "[1;5H" beside "[1;5F".
  const SequenceCase sequences[] = {
      {"[D", EditKey::kLeft},   {"OD", EditKey::kLeft},         {"[C", EditKey::kRight},
      {"OC", EditKey::kRight},  {"[3~", EditKey::kDelete},      {"[2~", EditKey::kInsert},
      {"[F", EditKey::kEnd},    {"[4~", EditKey::kEnd},         {"OF", EditKey::kEnd},
      {"[1;5F", EditKey::kEraseToEnd}, {"[A", EditKey::kRefused}, {"[B", EditKey::kRefused},
      {"[H", EditKey::kRefused}, {"[1~", EditKey::kRefused},    {"OH", EditKey::kRefused},
      {"[1;5H", EditKey::kRefused}, {"[1;5D", EditKey::kRefused}, {"[1;5C", EditKey::kRefused},
      {"x", EditKey::kRefused},
  };
  for (const auto& c : sequences) EXPECT_EQ(key_of_sequence(c.bytes).kind, c.kind) << c.bytes;
}

}  // namespace
}  // namespace datautil
