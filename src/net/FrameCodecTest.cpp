/*
 * Feeds byte streams to FrameCodec and compares the bodies and the final status that come out with
 * what the frame rules demand. FeedInChunks appends a stream piece by piece to a fresh codec and
 * calls Drain after each piece, so one stream can be replayed with any set of cuts. The remaining
 * tests drive a codec by hand to look at its limits, its failed state, its counters and its buffer
 * size, and one checks the UTF-8 repair of a body.
 */
#include "net/FrameCodec.h"

#include "net/testing/NetTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using net_testing::FrameBytes;
using net_testing::FrameWithLength;

// Views the string's bytes without copying them. A temporary string may be passed only when the
// view is used up in the same statement, as in the Append calls here.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Every body the codec gives out, then the status it stopped on.
struct Drained {
  std::vector<std::string> bodies;
  FrameCodec::Status last = FrameCodec::Status::NeedMore;
};

// Calls Next until it answers something other than Frame. Each body is copied out at once because
// its view ends with the following Next call.
Drained Drain(FrameCodec& codec) {
  Drained out;
  for (;;) {
    std::span<const std::uint8_t> body;
    out.last = codec.Next(body);
    if (out.last != FrameCodec::Status::Frame) return out;
    out.bodies.emplace_back(body.begin(), body.end());
  }
}

// The cuts are ascending offsets into the stream. Each feed appends the bytes from the previous
// cut up to the next, and the last feed sends the rest, so an empty list means one single append.
// The returned status is that of the last piece.
Drained FeedInChunks(const std::string& stream, const std::vector<std::size_t>& cuts) {
  FrameCodec codec(16);
  Drained all;
  std::size_t from = 0;
  auto feed = [&](std::size_t to) {
    codec.Append(Bytes(stream.substr(from, to - from)));
    from = to;
    Drained part = Drain(codec);
    all.bodies.insert(all.bodies.end(), part.bodies.begin(), part.bodies.end());
    all.last = part.last;
  };
  for (std::size_t cut : cuts) feed(cut);
  feed(stream.size());
  return all;
}

struct StreamCase {
  const char* name;
  std::string stream;
  std::vector<std::string> bodies;
};

const std::vector<StreamCase>& StreamCases() {
  // The length, not the next marker, ends a body, which the case with markers inside a body pins
  // down. In the incomplete tail, 7 bytes are the 5-byte header and 2 of 7 body bytes, so no
  // second body may appear.
  static const std::vector<StreamCase> cases = {
      {"one frame", FrameBytes(R"({"a":1})"), {R"({"a":1})"}},
      {"two frames joined", FrameBytes(R"({"a":1})") + FrameBytes(R"({"b":2})"), {R"({"a":1})", R"({"b":2})"}},
      {"garbage in front", "xyz" + FrameBytes("{}"), {"{}"}},
      {"garbage between", FrameBytes("{}") + "??" + FrameBytes("[]"), {"{}", "[]"}},
      {"zero length", FrameBytes("") + FrameBytes("{}"), {"", "{}"}},
      {"marker inside a body", FrameBytes("!!!") + FrameBytes("!"), {"!!!", "!"}},
      {"garbage only", "no marker here", {}},
      {"incomplete tail", FrameBytes("{}") + FrameBytes("{\"x\":1}").substr(0, 7), {"{}"}},
  };
  return cases;
}

TEST(FrameCodec, FramesComeOutTheSameHoweverTheStreamIsCut) {
  for (const auto& c : StreamCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FeedInChunks(c.stream, {}).bodies, c.bodies);
    std::vector<std::size_t> everyByte;
    // Starts at 1 because a cut at 0 would only append nothing; the final feed brings the last
    // byte.
    for (std::size_t i = 1; i < c.stream.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(FeedInChunks(c.stream, everyByte).bodies, c.bodies);
    for (std::size_t cut = 1; cut < c.stream.size(); ++cut) {
      ASSERT_EQ(FeedInChunks(c.stream, {cut}).bodies, c.bodies) << "cut at " << cut;
    }
  }
}

TEST(FrameCodec, SplitFrameComesOutOnlyWithItsLastByte) {
  const std::string frame = FrameBytes("hello");
  FrameCodec codec(16);
  // Stop inside the length bytes, then just short of the end.
  for (const std::size_t end : {3u, 9u}) {
    // Nothing is consumed yet, so BufferedBytes equals the number of bytes already sent: the first
    // round sends bytes 0 to 2, the second 3 to 8. The frame has 5 + 5 = 10 bytes, so 9 is one
    // short.
    codec.Append(Bytes(frame.substr(codec.BufferedBytes(), end - codec.BufferedBytes())));
    EXPECT_TRUE(Drain(codec).bodies.empty());
  }
  codec.Append(Bytes(frame.substr(9)));
  EXPECT_EQ(Drain(codec).bodies, std::vector<std::string>{"hello"});
  EXPECT_EQ(codec.BufferedBytes(), 0u);
}

TEST(FrameCodec, HeaderIsMarkerAndLittleEndianLength) {
  const FrameCodec::Header header = FrameCodec::EncodeHeader(0x01020304);
  EXPECT_EQ(header, (FrameCodec::Header{0x21, 0x04, 0x03, 0x02, 0x01}));
}

TEST(FrameCodec, OutOfRangeLengthFailsBeforeAnyBodyArrives) {
  struct Case {
    std::int32_t length;
    bool accepted;
  };
  // Both sides of the limit are tried: kMaxBodyLength itself is legal and leaves the codec waiting
  // for the body, one more is refused.
  for (const Case c : {Case{-1, false}, Case{INT32_MIN, false}, Case{FrameCodec::kMaxBodyLength + 1, false},
                       Case{INT32_MAX, false}, Case{FrameCodec::kMaxBodyLength, true}}) {
    SCOPED_TRACE(c.length);
    FrameCodec codec(16);
    // The good frame in front must still be delivered before the bad length stops the reader.
    codec.Append(Bytes(FrameBytes("{}") + FrameWithLength(c.length)));
    Drained out = Drain(codec);
    EXPECT_EQ(out.bodies, std::vector<std::string>{"{}"});
    if (c.accepted) {
      EXPECT_EQ(out.last, FrameCodec::Status::NeedMore);
      continue;
    }
    EXPECT_EQ(out.last, FrameCodec::Status::BadLength);
    EXPECT_EQ(codec.BadLengthValue(), c.length);
    // The stream cannot be trusted past a bad length, even when good frames follow.
    codec.Append(Bytes(FrameBytes("{}")));
    EXPECT_EQ(Drain(codec).last, FrameCodec::Status::BadLength);
    // Clear also discards the frame appended while the codec was failed, so just the one appended
    // afterwards comes out.
    codec.Clear();
    codec.Append(Bytes(FrameBytes("{}")));
    EXPECT_EQ(Drain(codec).bodies, std::vector<std::string>{"{}"});
  }
}

TEST(FrameCodec, GarbageWithoutMarkerIsCountedAndBounded) {
  FrameCodec codec(16, 10);
  // Exactly 10 unmatched bytes are still within the limit; it takes an eleventh to fail.
  codec.Append(Bytes("0123456789"));
  EXPECT_EQ(Drain(codec).last, FrameCodec::Status::NeedMore);
  EXPECT_EQ(codec.BufferedBytes(), 10u);
  // A marker resets the count.
  codec.Append(Bytes("ab" + FrameBytes("{}")));
  EXPECT_EQ(Drain(codec).bodies, std::vector<std::string>{"{}"});
  EXPECT_EQ(codec.BufferedBytes(), 0u);

  codec.Append(Bytes("0123456789A"));
  EXPECT_EQ(Drain(codec).last, FrameCodec::Status::NoMarker);
  EXPECT_EQ(codec.UnmatchedBytes(), 11u);
}

TEST(FrameCodec, PendingFrameIsDescribedForTheCloseReport) {
  FrameCodec codec(16);
  // 8 of the frame's 15 bytes: the 5-byte header and 3 of the 10 body bytes.
  codec.Append(Bytes(FrameBytes("0123456789").substr(0, 8)));
  Drain(codec);
  EXPECT_TRUE(codec.HasPendingHeader());
  EXPECT_EQ(codec.PendingBodyLength(), 10);
  EXPECT_EQ(codec.PendingBodyBytes(), 3u);
  EXPECT_EQ(codec.BufferedBytes(), 8u);
}

TEST(FrameCodec, BufferShrinksBackAfterALargeFrame) {
  FrameCodec codec(64);
  codec.Append(Bytes(FrameBytes(std::string(100000, 'x'))));
  // Drain's last Next call, the one that finds no frame, matters here: the body view must stay
  // valid until then, so the buffer cannot shrink earlier.
  EXPECT_EQ(Drain(codec).bodies.at(0).size(), 100000u);
  EXPECT_EQ(codec.Capacity(), 64u);
}

// A bad byte costs one character, never the message.
TEST(FrameCodec, BodiesDecodeAsUtf8WithEachBadSequenceReplaced) {
  // U+FFFD in UTF-8.
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string body;
    std::string text;
  };
  // The number of replacements matters. A truncated but so far valid start such as E4 B8 counts as
  // one bad sequence, while in E0 80 AF the second byte cannot follow the first, so each of the
  // three bytes is replaced by itself. The literal with the stray byte is split because the b
  // would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"valid text stays", "{\"n\":\"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"}", "{\"n\":\"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"}"},
      {"stray continuation byte", "a\x80" "b", "a" + bad + "b"},
      {"invalid lead bytes", "\xC0\xC1\xF5\xFF", bad + bad + bad + bad},
      {"truncated at the end", "a\xE4\xB8", "a" + bad},
      {"truncated before ASCII", "\xF0\x9F\x98z", bad + "z"},
      {"overlong form", "\xE0\x80\xAF", bad + bad + bad},
      {"surrogate", "\xED\xA0\x80", bad + bad + bad},
      {"past U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes(c.body.begin(), c.body.end());
    EXPECT_EQ(FrameCodec::DecodeBody(bytes), c.text) << c.name;
  }
}

}  // namespace
