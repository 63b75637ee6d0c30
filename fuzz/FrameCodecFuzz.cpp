// libFuzzer target for the frame reader. The first input byte picks how the
// rest is cut into appends; the reader must give out exactly what a plain
// reading of the frame format gives for the whole stream at once, however it
// is cut, and never a body longer than the cap.

#include "net/FrameCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

struct Outcome {
  std::vector<std::string> bodies;
  bool badLength = false;
  std::size_t buffered = 0;
};

// The format read the obvious way, with nothing kept between calls.
Outcome Reference(const std::uint8_t* data, std::size_t size) {
  Outcome out;
  std::size_t pos = 0;
  for (;;) {
    while (pos < size && data[pos] != FrameCodec::kMarker) ++pos;
    if (pos == size) return out;
    if (size - pos - 1 < FrameCodec::kLengthSize) {
      out.buffered = size - pos;
      return out;
    }
    const std::uint32_t raw = static_cast<std::uint32_t>(data[pos + 1]) | (static_cast<std::uint32_t>(data[pos + 2]) << 8) |
                              (static_cast<std::uint32_t>(data[pos + 3]) << 16) |
                              (static_cast<std::uint32_t>(data[pos + 4]) << 24);
    const auto length = static_cast<std::int32_t>(raw);
    if (length < 0 || length > FrameCodec::kMaxBodyLength) {
      out.badLength = true;
      return out;
    }
    const std::size_t bodyStart = pos + FrameCodec::kHeaderSize;
    if (size - bodyStart < static_cast<std::size_t>(length)) {
      out.buffered = size - pos;
      return out;
    }
    out.bodies.emplace_back(reinterpret_cast<const char*>(data + bodyStart), static_cast<std::size_t>(length));
    pos = bodyStart + static_cast<std::size_t>(length);
  }
}

bool Drain(FrameCodec& codec, Outcome& out) {
  for (;;) {
    std::span<const std::uint8_t> body;
    switch (codec.Next(body)) {
      case FrameCodec::Status::Frame:
        if (body.size() > static_cast<std::size_t>(FrameCodec::kMaxBodyLength)) std::abort();
        out.bodies.emplace_back(reinterpret_cast<const char*>(body.data()), body.size());
        continue;
      case FrameCodec::Status::BadLength:
        out.badLength = true;
        return false;
      case FrameCodec::Status::NoMarker:
        std::abort();  // no limit was set
      case FrameCodec::Status::NeedMore:
        return true;
    }
  }
}

Outcome ReadInChunks(const std::uint8_t* data, std::size_t size, std::uint8_t pattern) {
  FrameCodec codec(16);
  Outcome out;
  std::size_t pos = 0;
  std::size_t step = 0;
  while (pos < size) {
    // Chunk sizes from 1 to 16, varying with the pattern and the position.
    const std::size_t chunk = std::min<std::size_t>(size - pos, 1 + ((pattern + step * 7) % 16));
    codec.Append(std::span<const std::uint8_t>(data + pos, chunk));
    pos += chunk;
    ++step;
    if (!Drain(codec, out)) return out;
  }
  Drain(codec, out);
  out.buffered = codec.BufferedBytes();
  if (codec.Capacity() > 16 && codec.BufferedBytes() == 0) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pattern = data[0];
  ++data;
  --size;

  const Outcome expected = Reference(data, size);
  const Outcome chunked = ReadInChunks(data, size, pattern);
  if (chunked.bodies != expected.bodies || chunked.badLength != expected.badLength) std::abort();
  if (!expected.badLength && chunked.buffered < expected.buffered) std::abort();

  FrameCodec whole(16);
  Outcome once;
  whole.Append(std::span<const std::uint8_t>(data, size));
  Drain(whole, once);
  if (once.bodies != expected.bodies || once.badLength != expected.badLength) std::abort();
  return 0;
}
