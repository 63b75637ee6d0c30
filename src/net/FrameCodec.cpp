#include "net/FrameCodec.h"

#include <algorithm>
#include <cassert>
#include <cstring>

FrameCodec::Header FrameCodec::EncodeHeader(std::size_t bodyLength) {
  assert(bodyLength <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
  const auto n = static_cast<std::uint32_t>(bodyLength);
  return Header{kMarker, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}

FrameCodec::FrameCodec(std::size_t initialCapacity, std::size_t maxUnmatched)
    : initialCapacity_(initialCapacity), maxUnmatched_(maxUnmatched) {
  buffer_.reserve(initialCapacity_);
}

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
  if (marker_ >= 0) marker_ -= static_cast<std::ptrdiff_t>(start_);
  start_ = 0;
  if (buffer_.empty() && buffer_.capacity() > initialCapacity_) {
    std::vector<std::uint8_t> fresh;
    fresh.reserve(initialCapacity_);
    buffer_.swap(fresh);
  }
}

FrameCodec::Status FrameCodec::Next(std::span<const std::uint8_t>& outBody) {
  outBody = {};
  if (failed_) return Status::BadLength;

  if (marker_ < 0) {
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
    const auto found = std::find(begin, buffer_.end(), kMarker);
    if (found == buffer_.end()) {
      // Nothing here can start a frame, so only the count is kept.
      unmatched_ += buffer_.size() - start_;
      start_ = buffer_.size();
      Compact();
      return unmatched_ > maxUnmatched_ ? Status::NoMarker : Status::NeedMore;
    }
    start_ = static_cast<std::size_t>(found - buffer_.begin());
    marker_ = static_cast<std::ptrdiff_t>(start_);
    unmatched_ = 0;
  }

  const auto marker = static_cast<std::size_t>(marker_);
  const std::size_t afterMarker = buffer_.size() - marker - 1;
  if (bodyLength_ < 0 && afterMarker >= kLengthSize) {
    const std::uint8_t* p = buffer_.data() + marker + 1;
    const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                              (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    const auto length = static_cast<std::int32_t>(raw);
    if (length < 0 || length > kMaxBodyLength) {
      failed_ = true;
      badLength_ = length;
      return Status::BadLength;
    }
    bodyLength_ = length;
  }

  if (bodyLength_ < 0 || afterMarker - kLengthSize < static_cast<std::size_t>(bodyLength_)) {
    Compact();
    return Status::NeedMore;
  }

  outBody = std::span<const std::uint8_t>(buffer_.data() + marker + kHeaderSize, static_cast<std::size_t>(bodyLength_));
  start_ = marker + kHeaderSize + static_cast<std::size_t>(bodyLength_);
  marker_ = -1;
  bodyLength_ = -1;
  return Status::Frame;
}

std::size_t FrameCodec::PendingBodyBytes() const {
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
  failed_ = false;
}
