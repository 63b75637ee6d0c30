/*
 * Cuts a byte stream into frames: a marker byte, a four-byte little-endian length, then the body.
 * Append adds received bytes, and Next is called repeatedly until it stops returning Frame.
 * Between calls the codec remembers how far it got, in start_, marker_ and bodyLength_, so a frame
 * may arrive in pieces of any size. DecodeBody then turns a body into valid UTF-8.
 */
#include "net/FrameCodec.h"

#include <algorithm>
#include <cassert>
#include <cstring>

FrameCodec::Header FrameCodec::EncodeHeader(std::size_t bodyLength) {
  assert(bodyLength <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
  const auto n = static_cast<std::uint32_t>(bodyLength);
  // Lowest byte first: a body of 300 bytes, 0x12C, gives the length bytes 2C 01 00 00.
  return Header{kMarker, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}

FrameCodec::FrameCodec(std::size_t initialCapacity, std::size_t maxUnmatched)
    : initialCapacity_(initialCapacity), maxUnmatched_(maxUnmatched) {
  buffer_.reserve(initialCapacity_);
}

// May move or overwrite the buffer, so a body returned by Next must be used before more bytes are
// appended.
void FrameCodec::Append(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (start_ > 0) Compact();
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void FrameCodec::Compact() {
  if (start_ == 0) return;
  const std::size_t rest = buffer_.size() - start_;
  if (rest > 0) std::memmove(buffer_.data(), buffer_.data() + start_, rest);
  buffer_.resize(rest);
  // The marker moves with the bytes: with start_ and marker_ both at 10, it ends up at 0.
  if (marker_ >= 0) marker_ -= static_cast<std::ptrdiff_t>(start_);
  start_ = 0;
  // One large frame would otherwise keep its memory for good, so an empty buffer that has outgrown
  // its initial capacity is replaced.
  if (buffer_.empty() && buffer_.capacity() > initialCapacity_) {
    std::vector<std::uint8_t> fresh;
    fresh.reserve(initialCapacity_);
    buffer_.swap(fresh);
  }
}

FrameCodec::Status FrameCodec::Next(std::span<const std::uint8_t>& outBody) {
  outBody = {};
  // A bad length is final: where the next frame starts is unknown, so each call fails until Clear.
  if (failed_) return Status::BadLength;

  if (marker_ < 0) {
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
    const auto found = std::find(begin, buffer_.end(), kMarker);
    if (found == buffer_.end()) {
      // Nothing here can start a frame, so only the count is kept.
      unmatched_ += buffer_.size() - start_;
      start_ = buffer_.size();
      Compact();
      // The count runs on over several calls until a marker turns up, so a stream of stray bytes
      // is noticed even when it arrives in small pieces.
      return unmatched_ > maxUnmatched_ ? Status::NoMarker : Status::NeedMore;
    }
    start_ = static_cast<std::size_t>(found - buffer_.begin());
    marker_ = static_cast<std::ptrdiff_t>(start_);
    unmatched_ = 0;
  }

  const auto marker = static_cast<std::size_t>(marker_);
  const std::size_t afterMarker = buffer_.size() - marker - 1;
  // The length is read once and kept in bodyLength_ while the body is still arriving.
  if (bodyLength_ < 0 && afterMarker >= kLengthSize) {
    const std::uint8_t* p = buffer_.data() + marker + 1;
    const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                              (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    const auto length = static_cast<std::int32_t>(raw);
    // Length bytes with the top bit set come out negative and are refused here, before they can be
    // used as a size.
    if (length < 0 || length > kMaxBodyLength) {
      failed_ = true;
      badLength_ = length;
      return Status::BadLength;
    }
    bodyLength_ = length;
  }

  // The order of the two tests matters: a known length means at least four bytes follow the
  // marker, so the subtraction cannot wrap below zero.
  if (bodyLength_ < 0 || afterMarker - kLengthSize < static_cast<std::size_t>(bodyLength_)) {
    Compact();
    return Status::NeedMore;
  }

  // The body is a view into buffer_, not a copy. A length of 0 still yields a Frame, with an empty
  // body.
  outBody = std::span<const std::uint8_t>(buffer_.data() + marker + kHeaderSize, static_cast<std::size_t>(bodyLength_));
  // With the marker at 0 and a body of 7 bytes, the next search starts at 12. The used bytes stay
  // in place for now, which keeps outBody valid.
  start_ = marker + kHeaderSize + static_cast<std::size_t>(bodyLength_);
  marker_ = -1;
  bodyLength_ = -1;
  return Status::Frame;
}

std::size_t FrameCodec::PendingBodyBytes() const {
  // Until the whole header is in, there is no body to count.
  if (marker_ < 0 || bodyLength_ < 0) return 0;
  return buffer_.size() - static_cast<std::size_t>(marker_) - kHeaderSize;
}

void FrameCodec::Clear() {
  buffer_.clear();
  start_ = 0;
  if (buffer_.capacity() > initialCapacity_) {
    std::vector<std::uint8_t> fresh;
    fresh.reserve(initialCapacity_);
    buffer_.swap(fresh);
  }
  unmatched_ = 0;
  marker_ = -1;
  bodyLength_ = -1;
  badLength_ = 0;
  // Lifts the lasting failure too, so the codec can start on a new stream.
  failed_ = false;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0
// when its first bytes form none (the ill-formed part is then one byte long,
// or the longest start of a sequence that could have been valid).
std::size_t WellFormedLength(std::span<const std::uint8_t> bytes, std::size_t& illFormedLength) {
  // Needs at least one byte; DecodeBody calls it only while some are left.
  const std::uint8_t lead = bytes[0];
  illFormedLength = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // Stray continuation bytes 80 to BF, the leads C0 and C1, which could only start overlong
    // forms, and F5 upwards.
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t lo = i == 1 ? low : 0x80;
    const std::uint8_t hi = i == 1 ? high : 0xBF;
    if (i >= bytes.size() || bytes[i] < lo || bytes[i] > hi) {
      // For E2 82 41 the third byte fails at i = 2, so E2 82 is one ill-formed part and 41 is read
      // again as a character. A sequence cut off by the end of the input is treated the same way.
      illFormedLength = i;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string FrameCodec::DecodeBody(std::span<const std::uint8_t> body) {
  std::string text;
  text.reserve(body.size());
  std::size_t at = 0;
  while (at < body.size()) {
    std::size_t illFormed = 0;
    const std::size_t length = WellFormedLength(body.subspan(at), illFormed);
    if (length > 0) {
      text.append(reinterpret_cast<const char*>(body.data() + at), length);
      at += length;
    } else {
      // U+FFFD in UTF-8, once per ill-formed part. It can be longer than what it replaces, so the
      // text may outgrow the space reserved.
      text += "\xEF\xBF\xBD";
      at += illFormed;
    }
  }
  return text;
}
