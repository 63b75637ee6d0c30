#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

// The TCP frame of the entry and room servers, both directions:
//
//   offset  size  content
//   0       1     marker byte 0x21 ('!')
//   1       4     body length N, signed 32-bit, little-endian, body bytes only
//   5       N     body: the UTF-8 text of one JSON object
//
// Frames follow one another with nothing between them; there is no version,
// checksum or trailer.
//
// Reading rules (FrameCodec::Next):
//   - A frame starts at the first 0x21 byte; bytes in front of it are dropped.
//     Bytes with no 0x21 among them are held (counted, not stored) until more
//     data arrives; past `maxUnmatched` such bytes the reader gives up
//     (Status::NoMarker).
//   - N is read as soon as its 4 bytes are in. N < 0 or N > kMaxBodyLength is
//     Status::BadLength: the stream cannot be resynchronised, so the reader
//     stays failed until Clear() and the connection is expected to close. The
//     limit is checked before a single body byte is buffered.
//   - N == 0 is a frame with an empty body.
//   - A frame split over any number of appends, even inside its length bytes,
//     comes out once, when its last byte is in; several frames in one append
//     come out one per call, in order.
//
// Pure byte logic with no I/O, no locks and no allocation beyond its own
// buffer; the owner serialises access.
class FrameCodec {
 public:
  static constexpr std::uint8_t kMarker = 0x21;
  static constexpr std::size_t kLengthSize = 4;
  static constexpr std::size_t kHeaderSize = 1 + kLengthSize;
  // Room and entry messages are a few KiB at most; a length beyond this is a
  // broken or hostile peer, not a message.
  static constexpr std::int32_t kMaxBodyLength = 4 * 1024 * 1024;
  static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

  using Header = std::array<std::uint8_t, kHeaderSize>;

  enum class Status {
    NeedMore,   // no complete frame buffered
    Frame,      // `outBody` holds the next body
    BadLength,  // the length field is out of range; see BadLengthValue()
    NoMarker,   // more than maxUnmatched bytes arrived without a marker
  };

  // The marker and the length of a body; `bodyLength` must not exceed INT32_MAX.
  static Header EncodeHeader(std::size_t bodyLength);

  // A body as text: its bytes as they are when they are valid UTF-8, else with
  // each ill-formed sequence (a stray, truncated, overlong or surrogate
  // sequence, a code point past U+10FFFF) replaced by U+FFFD, so one bad
  // character in a name does not cost the whole message.
  static std::string DecodeBody(std::span<const std::uint8_t> body);

  // `initialCapacity` is what the buffer returns to whenever it has been fully
  // consumed.
  explicit FrameCodec(std::size_t initialCapacity, std::size_t maxUnmatched = kUnlimited);

  void Append(std::span<const std::uint8_t> bytes);

  // The next complete frame. The body view stays valid until the next call to
  // Append, Next or Clear.
  Status Next(std::span<const std::uint8_t>& outBody);

  // Drops everything, a failed state included.
  void Clear();

  // For the close report: bytes received and not consumed (unmatched ones
  // included), whether the pending frame's marker and length have been read,
  // and if so its length and how many of its body bytes are in.
  std::size_t BufferedBytes() const { return buffer_.size() - start_ + unmatched_; }
  bool HasPendingHeader() const { return bodyLength_ >= 0; }
  std::int32_t PendingBodyLength() const { return bodyLength_; }
  std::size_t PendingBodyBytes() const;

  std::int64_t BadLengthValue() const { return badLength_; }
  std::size_t UnmatchedBytes() const { return unmatched_; }
  std::size_t Capacity() const { return buffer_.capacity(); }

 private:
  void Compact();

  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;  // bytes before this are consumed
  std::size_t initialCapacity_;
  std::size_t maxUnmatched_;
  std::size_t unmatched_ = 0;
  std::ptrdiff_t marker_ = -1;  // index in buffer_ of the pending frame's marker
  std::int32_t bodyLength_ = -1;
  std::int64_t badLength_ = 0;
  bool failed_ = false;
};
