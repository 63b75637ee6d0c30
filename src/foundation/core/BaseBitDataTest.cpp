/*
 * Pins down the flag layout and its Base64 text from both sides: by setting bits and comparing
 * bytes and text, and by reading text back into a fresh set. The other tests cover the edges,
 * namely growth, replacement, damaged or wrapped text and negative bit numbers.
 */
#include "foundation/core/BaseBitData.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BaseBitData, NewSetIsEmptyText) {
  BaseBitData bits;
  EXPECT_EQ(bits.GetBitString(), "");
  EXPECT_FALSE(bits.IsContainIndex(0));
}

TEST(BaseBitData, BitOrderIsLowBitFirstWithinEachByte) {
  struct Case {
    std::vector<int> set;
    Bytes bytes;
    std::string text;
  };
  // Byte values follow from the bit number: bit 9 is bit 1 of byte 1, giving {0, 2}. The rows
  // cover texts with no, one and two padding characters.
  const Case cases[] = {
      {{0, 2}, {5}, "BQ=="},
      {{9}, {0, 2}, "AAI="},
      {{7}, {0x80}, "gA=="},
      {{0, 8, 16}, {1, 1, 1}, "AQEB"},
      {{23, 31}, {0, 0, 0x80, 0x80}, "AACAgA=="},
  };
  for (const Case& c : cases) {
    BaseBitData bits;
    for (int i : c.set) bits.SetIndex(i);
    EXPECT_EQ(bits.Bytes, c.bytes) << c.text;
    EXPECT_EQ(bits.GetBitString(), c.text);

    BaseBitData read;
    read.SetBitString(c.text);
    EXPECT_EQ(read.Bytes, c.bytes) << c.text;
    // Runs past the longest row, which has 32 bits, so reads beyond the stored bytes are checked
    // too.
    for (int i = 0; i < 40; ++i) {
      const bool expected = std::find(c.set.begin(), c.set.end(), i) != c.set.end();
      EXPECT_EQ(read.IsContainIndex(i), expected) << c.text << " bit " << i;
    }
  }
}

TEST(BaseBitData, ReadingABitBeyondTheBytesDoesNotGrowTheSet) {
  BaseBitData bits;
  bits.Bytes = {0xFF, 0xFF};
  EXPECT_FALSE(bits.IsContainIndex(100));
  EXPECT_EQ(bits.Bytes.size(), 2u);
}

TEST(BaseBitData, ResetGrowsTheSetWithZeroBytes) {
  BaseBitData bits;
  bits.ResetIndex(100);
  // Bit 100 lies in byte 100 / 8 = 12, so 13 bytes must exist.
  EXPECT_EQ(bits.Bytes, Bytes(13, 0));

  bits.SetIndex(3);
  bits.SetIndex(4);
  bits.ResetIndex(3);
  EXPECT_FALSE(bits.IsContainIndex(3));
  EXPECT_TRUE(bits.IsContainIndex(4));
  EXPECT_EQ(bits.Bytes.size(), 13u);
}

TEST(BaseBitData, WritingTextReplacesTheBytes) {
  BaseBitData bits;
  // Bit 40 makes six bytes, so leftovers would show once the one-byte text is read.
  bits.SetIndex(40);
  bits.SetBitString("BQ==");
  EXPECT_EQ(bits.Bytes, Bytes{5});
  bits.SetBitString("");
  EXPECT_TRUE(bits.Bytes.empty());
}

TEST(BaseBitData, InvalidBase64LeavesTheSetEmpty) {
  // Covers wrong lengths, foreign characters, and padding at the front, in the middle or three
  // deep. The last text has five characters, so it already fails the length check.
  for (const char* text : {"!!", "BQ=", "B", "BQ=A", "=BQA", "B===", "AAI=AAI=", "BQ==\x01"}) {
    BaseBitData bits;
    // Starts filled, so an untouched set would not pass as an emptied one.
    bits.Bytes = {1, 2, 3};
    bits.SetBitString(text);
    EXPECT_TRUE(bits.Bytes.empty()) << text;
  }
}

TEST(BaseBitData, LineBreaksInsideTheTextAreSkipped) {
  BaseBitData bits;
  // Six characters in all, but four once the line break is gone; the multiple-of-four rule applies
  // to the latter.
  bits.SetBitString("AA\r\nI=");
  EXPECT_EQ(bits.Bytes, (Bytes{0, 2}));
}

TEST(BaseBitData, RoundTripsEveryByteValue) {
  BaseBitData bits;
  for (int i = 0; i < 256; ++i) bits.Bytes.push_back(static_cast<std::uint8_t>(i));
  // Lengths 0 to 4 reach each possible tail of the encoder; 256 leaves a tail of one after 85 full
  // groups.
  for (std::size_t len : {0u, 1u, 2u, 3u, 4u, 256u}) {
    BaseBitData src;
    src.Bytes.assign(bits.Bytes.begin(), bits.Bytes.begin() + static_cast<std::ptrdiff_t>(len));
    BaseBitData dst;
    dst.SetBitString(src.GetBitString());
    EXPECT_EQ(dst.Bytes, src.Bytes) << len;
  }
}

TEST(BaseBitData, NegativeBitNumbersAreRefusedWithoutTouchingTheSet) {
  engine::testing::LogCapture log;
  BaseBitData bits;
  bits.SetIndex(-1);
  bits.ResetIndex(-9);
  EXPECT_TRUE(bits.Bytes.empty());
  EXPECT_FALSE(bits.IsContainIndex(-1));
  // Two entries, one from each writer; the read of bit -1 returns false without logging.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "negative bit number"), 2);
}

}  // namespace
