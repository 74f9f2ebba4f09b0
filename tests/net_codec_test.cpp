// The bit-field codec against the byte layouts of the in-game messages.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "net/Codec.h"
#include "net/MessageBuffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct TextCase {
  uint32_t value;
  uint32_t width;
  const char* text;
};

// Each case holds a width below or at 32: bits above the width are dropped (256 in 8 bits gives
// all zeros), width 0 gives an empty string, and -1 in 8 bits gives only its low eight ones.
TEST(IntToBinaryString, GivesTheLowWidthBitsHighestFirst) {
  const TextCase cases[] = {
      {6, 4, "0110"},
      {uint32_t(-1), 8, "11111111"},
      {256, 8, "00000000"},
      {5, 0, ""},
      {5, 3, "101"},
      {0x80000000u, 32, "10000000000000000000000000000000"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(IntToBinaryString(c.value, c.width), c.text) << c.value << " / " << c.width;
}

// The cursor is a bit index into the buffer, counted from the top bit of byte 0.
struct WriteCase {
  const char* name;
  uint32_t cursor;
  int32_t value;
  uint32_t width;
  Bytes expected;  // the whole zero-filled buffer after the write
};

// 600 is 0x258, so 32 bits at cursor 8 fill bytes 1 to 4 with 00 00 02 58; 5 is 101, so at cursor
// 6 its first two bits land in byte 0 as 0x02 and its last bit becomes the top bit of byte 1,
// 0x80.
TEST(WriteBits, PutsFieldsMostSignificantBitFirst) {
  const WriteCase cases[] = {
      {"600 as 32 bits at 8", 8, 600, 32, {0x00, 0x00, 0x00, 0x02, 0x58}},
      {"-1 as 32 bits at 8", 8, -1, 32, {0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"300 as 8 bits keeps its low byte", 8, 300, 8, {0x00, 0x2C}},
      {"5 as 3 bits at 6 crosses a byte", 6, 5, 3, {0x02, 0x80}},
      {"negative 32-bit is two's complement", 8, -2, 32, {0x00, 0xFF, 0xFF, 0xFF, 0xFE}},
  };
  for (const WriteCase& c : cases) {
    // Zero-filled on purpose: writing does not clear bits that are already set, as the PutBit test
    // shows.
    Bytes buffer(c.expected.size(), 0);
    uint32_t cursor = c.cursor;
    WriteBits(cursor, c.value, c.width, buffer.data(), buffer.size());
    EXPECT_EQ(buffer, c.expected) << c.name;
    // The cursor always moves on by exactly the width.
    EXPECT_EQ(cursor, c.cursor + c.width) << c.name;
  }
}

struct ReadCase {
  const char* name;
  Bytes data;
  uint32_t cursor;
  uint32_t width;
  int32_t value;
};

// Fields narrower than 32 bits come back unsigned (0xFF in 8 bits is 255), while a 32-bit field is
// taken as two's complement, so 0x80000000 is INT32_MIN.
TEST(ReadBits, ReadsUnsignedNarrowFieldsAndSigned32BitFields) {
  const ReadCase cases[] = {
      {"8-bit 0xFF is 255, not -1", {0x18, 0xFF}, 8, 8, 255},
      {"32-bit all ones is -1", {0x1A, 0xFF, 0xFF, 0xFF, 0xFF}, 8, 32, -1},
      {"32-bit big-endian 597", {0x1A, 0x00, 0x00, 0x02, 0x55}, 8, 32, 597},
      {"3 bits at 6 across a byte", {0x02, 0x80}, 6, 3, 5},
      {"32-bit minimum", {0x80, 0x00, 0x00, 0x00}, 0, 32, INT32_MIN},
  };
  for (const ReadCase& c : cases) {
    uint32_t cursor = c.cursor;
    EXPECT_EQ(ReadBits(cursor, c.width, c.data.data(), c.data.size()), c.value) << c.name;
    EXPECT_EQ(cursor, c.cursor + c.width) << c.name;
  }
}

// The read value is the written value cut to its width: 300 is 0x12C, and its low byte 0x2C is 44.
TEST(WriteBits, ValuesRoundTripThroughReadBits) {
  // 300 comes back as its low byte: 44.
  const struct {
    int32_t value;
    uint32_t width;
    int32_t back;
  } cases[] = {{-1, 32, -1}, {300, 8, 44}, {INT32_MIN, 32, INT32_MIN}, {5, 3, 5}};
  for (const auto& c : cases) {
    Bytes buffer(5, 0);
    // Both cursors start at 8, past the kind byte, as in the messages.
    uint32_t w = 8, r = 8;
    WriteBits(w, c.value, c.width, buffer.data(), buffer.size());
    EXPECT_EQ(ReadBits(r, c.width, buffer.data(), buffer.size()), c.back) << c.value;
    EXPECT_EQ(r, w);
  }
}

// Bit n is in byte n / 8 under mask 0x80 >> (n % 8): for 13 that is byte 1 and 0x80 >> 5, which is
// 0x04.
TEST(GetBit, Bit13IsMask04OfByte1) {
  const uint8_t only[] = {0x00, 0x04};
  const uint8_t allBut[] = {0xFF, 0xFB};
  EXPECT_EQ(GetBit(13, only, 2), 1);
  EXPECT_EQ(GetBit(13, allBut, 2), 0);
  EXPECT_EQ(GetBit(0, allBut, 2), 1);  // bit 0 is the top bit of byte 0
  EXPECT_EQ(GetBit(8, only, 2), 0);
}

// Writing a 0 bit leaves the byte as it was, yet still moves the cursor on.
TEST(PutBit, OnlySetsBitsSoAnUncleanBufferGivesWrongFields) {
  uint8_t buffer[2] = {0xFF, 0x00};
  uint32_t cursor = 3;
  PutBit(cursor, 0, buffer, 2);
  EXPECT_EQ(buffer[0], 0xFF);
  EXPECT_EQ(cursor, 4u);

  // The stale 0xF0 combines with the written 0x0F, so the field reads back as 0xFF.
  uint8_t dirty[2] = {0x00, 0xF0};
  uint32_t w = 8, r = 8;
  WriteBits(w, 0x0F, 8, dirty, 2);
  EXPECT_EQ(ReadBits(r, 8, dirty, 2), 0xFF);
}

// Writes message fields the way every in-game writer does: zero-filled buffer,
// kind in byte 0, cursor from 8.
Bytes Message(uint8_t kind, std::initializer_list<std::pair<int32_t, uint32_t>> fields) {
  uint32_t bits = 8;
  for (const auto& f : fields) bits += f.second;
  // The byte count comes from bits / 8, so the fields must add up to whole bytes.
  Bytes buffer(bits / 8, 0);
  buffer[0] = kind;
  uint32_t cursor = 8;
  for (const auto& f : fields) WriteBits(cursor, f.first, f.second, buffer.data(), buffer.size());
  EXPECT_EQ(cursor, bits);
  return buffer;
}

// Damage is kind 26 (0x1A) with an 8-bit field and two 32-bit fields, 10 bytes in all; a cell
// entry is kind 24 (0x18) with four 8-bit fields and one 32-bit field.
TEST(MessageLayout, DamageAndCellEntriesMatchTheirWireBytes) {
  EXPECT_EQ(Message(26, {{4, 8}, {1, 32}, {597, 32}}),
            (Bytes{0x1A, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x55}));
  EXPECT_EQ(Message(24, {{3, 8}, {20, 8}, {0, 8}, {1, 8}, {6, 32}}),
            (Bytes{0x18, 0x03, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06}));
  EXPECT_EQ(Message(24, {{3, 8}, {20, 8}, {1, 8}, {1, 8}, {6, 32}}),
            (Bytes{0x18, 0x03, 0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x06}));
}

TEST(MessageLayout, ReaderTakesTheFieldsBackInOrder) {
  const Bytes msg{0x1A, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x55};
  uint32_t cursor = 8;
  EXPECT_EQ(ReadBits(cursor, 8, msg.data(), msg.size()), 4);
  EXPECT_EQ(ReadBits(cursor, 32, msg.data(), msg.size()), 1);
  EXPECT_EQ(ReadBits(cursor, 32, msg.data(), msg.size()), 597);
  // The cursor ends at 80, that is 8 + 8 + 32 + 32.
  EXPECT_EQ(cursor, 80u);
}

// Writers and readers of whole messages take every field's width from the
// message's layout.
TEST(MessageBuffer, WriterSizesAndFillsTheMessageFromItsLayout) {
  TMessageWriter damage(nkDamage, DamageLayout);
  damage.Put(4, 1, 597);
  EXPECT_EQ(Bytes(damage.Data(), damage.Data() + damage.Length()),
            (Bytes{0x1A, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x55}));
  // The third argument is the entry count; the writer sizes the buffer for two entries, and the
  // second entry's -1 becomes FF FF FF FF.
  TMessageWriter cells(nkArrayPos, ArrayPosEntry, 2);
  cells.Put(3, 20, 0, 1, 6);
  cells.Put(3, 20, 1, 1, -1);
  EXPECT_EQ(Bytes(cells.Data(), cells.Data() + cells.Length()),
            (Bytes{0x18, 0x03, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06,  //
                   0x03, 0x14, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
  // With no entries the message is only its kind byte.
  TMessageWriter none(nkPostOfMan, PostOfManEntry, 0);
  EXPECT_EQ(none.Length(), 1);
}

TEST(MessageBuffer, ReaderTakesOnlyTheFieldsTheMessageHoldsWhole) {
  const Bytes whole{0x1A, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x55};
  // Fields of 1, 4 and 4 bytes: how many a message cut after n bytes gives.
  const struct {
    size_t length;
    int fields;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}};
  const int32_t written[3] = {4, 1, 597};
  for (const auto& c : cases) {
    const Bytes cut(whole.begin(), whole.begin() + ptrdiff_t(c.length));  // exactly as long, for the sanitizer
    TMessageReader reader(cut.data(), int32_t(cut.size()), DamageLayout);
    int32_t values[3] = {-7, -7, -7};
    // Get reports success only when every field was read.
    EXPECT_EQ(reader.Get(values[0], values[1], values[2]), c.fields == 3) << c.length;
    for (int k = 0; k < 3; ++k) {
      // The fields the message holds are read; a missing field leaves its value.
      EXPECT_EQ(values[k], k < c.fields ? written[k] : -7) << "field " << k << ", " << c.length;
    }
  }
  TMessageReader reader(whole.data(), int32_t(whole.size()), DamageLayout);
  int32_t kind, index, hitPoints;
  EXPECT_TRUE(reader.Get(kind, index, hitPoints));
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(index, 1);
  // The reader's position stays after the first entry, so a second Get finds nothing.
  EXPECT_FALSE(reader.Get(kind, index, hitPoints));  // nothing after the message's one entry
  EXPECT_EQ(kind, 4);
}

TEST(MessageBuffer, ReaderOfEntriesStopsBeforeAPartialOne) {
  // One 8-byte entry follows the kind byte, and the 3 bytes after it are too few for a second
  // entry.
  const Bytes cells{0x18, 0x03, 0x14, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x06, 0x00};
  TMessageReader reader(cells.data(), int32_t(cells.size()), ArrayPosEntry);
  EXPECT_EQ(reader.Entries(), 1);
  int32_t col, row, code, owner, index;
  ASSERT_TRUE(reader.Get(col, row, code, owner, index));
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 20);
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(reader.Get(col, row, code, owner, index));
  // Null data counts as no entries, whatever length is passed.
  EXPECT_EQ(TMessageReader(nullptr, 5, ArrayPosEntry).Entries(), 0);
}

// The buffer's size bounds every access: guard bytes around the window that
// the codec is given must stay as they were.
TEST(Bounds, WritesPastTheEndAreDroppedAndReadsGiveZeroBits) {
  std::array<uint8_t, 6> memory{};
  uint8_t* window = memory.data() + 1;  // 3 bytes: memory[1..3]; [0], [4], [5] are guards

  uint32_t cursor = 16;
  // Only bits 16 to 23 lie in the 3-byte window, so only memory[3] becomes 0xFF; the other 24 bits
  // are dropped, yet the cursor still moves to 48.
  WriteBits(cursor, -1, 32, window, 3);
  EXPECT_EQ(cursor, 48u);
  EXPECT_EQ(memory, (std::array<uint8_t, 6>{0x00, 0x00, 0x00, 0xFF, 0x00, 0x00}));

  memory = {0xAA, 0x12, 0x34, 0x56, 0xFF, 0xFF};
  cursor = 8;
  // Bits 8 to 23 give 0x34 and 0x56, and the 16 bits past the window read as zero, hence
  // 0x34560000.
  EXPECT_EQ(ReadBits(cursor, 32, window, 3), 0x34560000);
  EXPECT_EQ(cursor, 40u);
  EXPECT_EQ(GetBit(24, window, 3), 0);  // first bit of the guard byte 0xFF

  cursor = 0;
  // A buffer size of 0 makes every bit out of range.
  EXPECT_EQ(ReadBits(cursor, 8, window, 0), 0);
}

TEST(Bounds, ACursorNearTheTopNeverWrapsIntoTheBuffer) {
  uint8_t buffer[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  uint32_t cursor = UINT32_MAX - 3;
  // Bit positions from UINT32_MAX - 3 upward lie past the end; the result is 0 although the buffer
  // is all ones, so no bit was read from the buffer.
  EXPECT_EQ(ReadBits(cursor, 32, buffer, 4), 0);
  // UINT32_MAX - 3 is 2^32 - 4, and adding 32 wraps to 28.
  EXPECT_EQ(cursor, 28u);  // moved on by the width, wrapping like any uint32

  uint8_t zero[4] = {};
  cursor = UINT32_MAX - 3;
  WriteBits(cursor, -1, 32, zero, 4);
  EXPECT_EQ(zero[0] | zero[1] | zero[2] | zero[3], 0);
}

TEST(Bounds, FieldsWiderThan32BitsKeepTheirLow32Bits) {
  Bytes buffer(6, 0);
  uint32_t cursor = 0;
  // The 8 bits above the low 32 come out as zeros in byte 0, and the low 32 bits of -1 fill bytes
  // 1 to 4.
  WriteBits(cursor, -1, 40, buffer.data(), buffer.size());
  EXPECT_EQ(buffer, (Bytes{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
  cursor = 0;
  // Reading 40 bits gives back those low 32 bits as -1.
  EXPECT_EQ(ReadBits(cursor, 40, buffer.data(), buffer.size()), -1);
  EXPECT_EQ(cursor, 40u);
}

}  // namespace
