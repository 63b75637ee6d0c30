#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a UPK package in memory.
struct UpkPackFileInfo {
  std::int32_t m_id = 0;
  std::int32_t m_StartPos = 0;
  std::int32_t m_Size = 0;
  std::int32_t m_PathLength = 0;
  std::string m_Path;
  // The whole body; only the writer fills it.
  std::vector<std::uint8_t> m_data;
};

// The UPK package layout: a folder tree as one uncompressed file.
//
//   offset 0   int32 N, the number of entries
//   offset 4   N records, in id order: int32 id, int32 start, int32 size,
//              int32 L, then L bytes of UTF-8 path (no terminator)
//   offset H   the bodies, H = 4 + sum(16 + L)
//
// Integers are 32-bit signed little-endian; no padding, no checksum. Paths
// use '/' and, as the packer writes them, begin with '/' (the reader joins
// the output folder, '/' and the path). The writer makes the bodies
// contiguous in id order; the reader takes every start as given.
//
// A package is outside input: the reader checks every count, length and body
// range against the file before anything is extracted. No engine code, so
// the fuzz target links it alone; any thread.
class UpkFormat {
 public:
  static constexpr std::int64_t kRecordSize = 16;
  static constexpr std::size_t kChunkSize = 1024;
  // Longer paths cannot be made on the device's file system anyway.
  static constexpr std::int32_t kMaxPathLength = 4096;

  // Reads exactly `size` bytes at `offset`; false when fewer came.
  using ReadAt = std::function<bool(std::int64_t offset, void* out, std::size_t size)>;

  struct Table {
    std::vector<UpkPackFileInfo> entries;  // record order
    std::int64_t totalSize = 0;            // all bodies
    std::string error;                     // empty when the table is sound
    explicit operator bool() const { return error.empty(); }
  };

  // The table of a package of `fileSize` bytes. Fails on a negative count or
  // field, a record or path beyond the file, a path longer than
  // kMaxPathLength, a body that does not lie wholly inside the file, or an id
  // given twice.
  static Table ReadTable(const ReadAt& read, std::int64_t fileSize);
  static Table ReadTable(const std::uint8_t* data, std::size_t size);

  // The table bytes of the entries (their ids, starts, sizes and paths as
  // they stand; m_PathLength is not read).
  static std::vector<std::uint8_t> WriteTable(const std::vector<UpkPackFileInfo>& entries);

  // H for these entries.
  static std::int64_t HeaderSize(const std::vector<UpkPackFileInfo>& entries);

  static std::int32_t ReadInt32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
  }
  static void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto raw = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((raw >> (8 * i)) & 0xff));
  }
};
