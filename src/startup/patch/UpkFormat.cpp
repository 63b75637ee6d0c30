#include "startup/patch/UpkFormat.h"

#include <cstring>
#include <set>

namespace {

std::string Where(std::size_t index, const char* what) {
  return "entry record " + std::to_string(index) + ": " + what;
}

}  // namespace

UpkFormat::Table UpkFormat::ReadTable(const ReadAt& read, std::int64_t fileSize) {
  Table table;
  std::uint8_t word[4];
  if (fileSize < 4 || !read(0, word, 4)) {
    table.error = "the package is shorter than its entry count";
    return table;
  }
  const std::int32_t count = ReadInt32(word);
  // Every record takes at least 16 bytes: a count the file cannot hold is
  // refused before anything is reserved for it.
  if (count < 0 || count > (fileSize - 4) / kRecordSize) {
    table.error = "the entry count " + std::to_string(count) + " does not fit the package";
    return table;
  }
  table.entries.reserve(static_cast<std::size_t>(count));
  std::set<std::int32_t> ids;
  std::int64_t offset = 4;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    std::uint8_t record[kRecordSize];
    if (offset + kRecordSize > fileSize || !read(offset, record, sizeof record)) {
      table.error = Where(index, "lies beyond the end of the package");
      return table;
    }
    UpkPackFileInfo info;
    info.m_id = ReadInt32(record);
    info.m_StartPos = ReadInt32(record + 4);
    info.m_Size = ReadInt32(record + 8);
    info.m_PathLength = ReadInt32(record + 12);
    if (info.m_StartPos < 0 || info.m_Size < 0 || info.m_PathLength < 0) {
      table.error = Where(index, "has a negative start, size or path length");
      return table;
    }
    if (info.m_PathLength > kMaxPathLength) {
      table.error = Where(index, "has a path longer than the file system takes");
      return table;
    }
    offset += kRecordSize;
    if (offset + info.m_PathLength > fileSize) {
      table.error = Where(index, "has a path beyond the end of the package");
      return table;
    }
    info.m_Path.resize(static_cast<std::size_t>(info.m_PathLength));
    if (info.m_PathLength > 0 && !read(offset, info.m_Path.data(), info.m_Path.size())) {
      table.error = Where(index, "has a path that cannot be read");
      return table;
    }
    offset += info.m_PathLength;
    if (static_cast<std::int64_t>(info.m_StartPos) + info.m_Size > fileSize) {
      table.error = Where(index, "has a body beyond the end of the package");
      return table;
    }
    if (!ids.insert(info.m_id).second) {
      table.error = Where(index, "repeats the id ") + std::to_string(info.m_id);
      return table;
    }
    table.totalSize += info.m_Size;
    table.entries.push_back(std::move(info));
  }
  return table;
}

UpkFormat::Table UpkFormat::ReadTable(const std::uint8_t* data, std::size_t size) {
  return ReadTable(
      [data, size](std::int64_t offset, void* out, std::size_t length) {
        if (offset < 0 || static_cast<std::uint64_t>(offset) > size || length > size - static_cast<std::size_t>(offset))
          return false;
        if (length > 0) std::memcpy(out, data + offset, length);
        return true;
      },
      static_cast<std::int64_t>(size));
}

std::int64_t UpkFormat::HeaderSize(const std::vector<UpkPackFileInfo>& entries) {
  std::int64_t size = 4;
  for (const UpkPackFileInfo& info : entries) size += kRecordSize + static_cast<std::int64_t>(info.m_Path.size());
  return size;
}

std::vector<std::uint8_t> UpkFormat::WriteTable(const std::vector<UpkPackFileInfo>& entries) {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(HeaderSize(entries)));
  AppendInt32(out, static_cast<std::int32_t>(entries.size()));
  for (const UpkPackFileInfo& info : entries) {
    AppendInt32(out, info.m_id);
    AppendInt32(out, info.m_StartPos);
    AppendInt32(out, info.m_Size);
    AppendInt32(out, static_cast<std::int32_t>(info.m_Path.size()));
    out.insert(out.end(), info.m_Path.begin(), info.m_Path.end());
  }
  return out;
}
