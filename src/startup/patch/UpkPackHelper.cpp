#include "startup/patch/UpkPackHelper.h"

#include "startup/patch/PatchFile.h"
#include "startup/patch/UpkFormat.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

bool Fail(std::string* whyNot, const std::string& folder, std::string why) {
  engine::Log::Errorf("[UpkPackHelper] pack {} failed: {}", folder, why);
  if (whyNot) *whyNot = std::move(why);
  return false;
}

}  // namespace

bool UpkPackHelper::PackFolderAsync(const std::string& folderpath, const std::string& upkfilepath,
                                    const std::function<void(float)>& inProgressCallback, std::string* whyNot) {
  if (inProgressCallback) inProgressCallback(0.0f);
  std::error_code ec;
  if (!fs::is_directory(folderpath, ec)) return Fail(whyNot, folderpath, "the folder does not exist");

  const std::string prefix = fs::path(folderpath).generic_string();
  std::vector<UpkPackFileInfo> entries;
  std::int64_t total = 0;
  for (fs::recursive_directory_iterator it(folderpath, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() == ".meta") continue;
    UpkPackFileInfo info;
    const std::string full = it->path().generic_string();
    info.m_Path = full.substr(full.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : 0);
    std::string body;
    if (!PatchFile::ReadText(it->path(), body)) return Fail(whyNot, folderpath, "cannot read " + full);
    if (static_cast<std::int64_t>(body.size()) > kMaxSize) return Fail(whyNot, folderpath, full + " reaches 2 GiB");
    info.m_id = static_cast<std::int32_t>(entries.size());
    info.m_Size = static_cast<std::int32_t>(body.size());
    info.m_PathLength = static_cast<std::int32_t>(info.m_Path.size());
    info.m_data.assign(body.begin(), body.end());
    engine::Log::Infof("[UpkPackHelper] {} {} {}", info.m_id, info.m_Path, info.m_Size);
    total += info.m_Size;
    entries.push_back(std::move(info));
  }
  if (ec) return Fail(whyNot, folderpath, "cannot list the folder: " + ec.message());
  engine::Log::Infof("[UpkPackHelper] {} files, {} bytes", entries.size(), total);

  const std::int64_t header = UpkFormat::HeaderSize(entries);
  if (header + total > kMaxSize) return Fail(whyNot, folderpath, "the package would reach 2 GiB");
  std::int64_t start = header;
  for (UpkPackFileInfo& info : entries) {
    info.m_StartPos = static_cast<std::int32_t>(start);
    start += info.m_Size;
  }

  std::string why;
  PatchFile out = PatchFile::Create(upkfilepath, &why);
  if (!out.valid()) return Fail(whyNot, folderpath, why);
  const std::vector<std::uint8_t> table = UpkFormat::WriteTable(entries);
  if (!out.Write(table.data(), table.size(), &why)) return Fail(whyNot, folderpath, why);

  std::int64_t done = 0;
  float last = 0.0f;
  for (const UpkPackFileInfo& info : entries) {
    for (std::size_t at = 0; at < info.m_data.size(); at += UpkFormat::kChunkSize) {
      const std::size_t chunk = std::min(UpkFormat::kChunkSize, info.m_data.size() - at);
      if (!out.Write(info.m_data.data() + at, chunk, &why)) return Fail(whyNot, folderpath, why);
      done += static_cast<std::int64_t>(chunk);
      if (done == total || !inProgressCallback) continue;
      // A fraction close to the end may round up to 1, which callers take for
      // the end itself.
      const float value =
          std::min(static_cast<float>(done) / static_cast<float>(total), std::nextafter(1.0f, 0.0f));
      if (value != last) {
        last = value;
        inProgressCallback(value);
      }
    }
  }
  if (!out.Close(&why)) return Fail(whyNot, folderpath, why);
  if (inProgressCallback) inProgressCallback(1.0f);
  return true;
}
