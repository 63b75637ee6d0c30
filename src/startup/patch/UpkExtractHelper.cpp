#include "startup/patch/UpkExtractHelper.h"

#include "foundation/core/PathGuard.h"
#include "startup/patch/PatchFile.h"
#include "startup/patch/UpkFormat.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

class Reporter {
 public:
  Reporter(const std::function<void(float)>& callback, std::int64_t total) : callback_(callback), total_(total) {}

  void Add(std::int64_t bytes) {
    done_ += bytes;
    if (done_ == total_ || !callback_) return;
    const float value = std::min(static_cast<float>(done_) / static_cast<float>(total_), std::nextafter(1.0f, 0.0f));
    if (value != last_) {
      last_ = value;
      callback_(value);
    }
  }

 private:
  const std::function<void(float)>& callback_;
  std::int64_t total_;
  std::int64_t done_ = 0;
  float last_ = 0.0f;
};

bool CopyBody(PatchFile& package, const UpkPackFileInfo& info, const fs::path& target, Reporter& reporter,
              std::string& why) {
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  PatchFile out = PatchFile::Create(target, &why);
  if (!out.valid()) return false;
  char chunk[UpkFormat::kChunkSize];
  for (std::int64_t copied = 0; copied < info.m_Size;) {
    const auto length = static_cast<std::size_t>(std::min<std::int64_t>(UpkFormat::kChunkSize, info.m_Size - copied));
    if (!package.ReadAt(info.m_StartPos + copied, chunk, length, &why)) {
      why = "the body of " + info.m_Path + " cannot be read whole: " + why;
      return false;
    }
    if (!out.Write(chunk, length, &why)) return false;
    copied += static_cast<std::int64_t>(length);
    reporter.Add(static_cast<std::int64_t>(length));
  }
  return out.Close(&why);
}

}  // namespace

bool UpkExtractHelper::ExtractUPK(const std::string& upkfilepath, const std::string& outputpath,
                                  const std::function<void(float)>& progress, std::string* whyNot) {
  std::string output = outputpath;
  std::replace(output.begin(), output.end(), '\\', '/');
  std::string why;
  auto fail = [&](std::string text) {
    engine::Log::Errorf("[UpkExtractHelper] {} -> {} failed: {}", upkfilepath, output, text);
    if (whyNot) *whyNot = std::move(text);
    return false;
  };

  PatchFile package = PatchFile::OpenRead(upkfilepath, &why);
  if (!package.valid()) return fail(why);
  const UpkFormat::Table table = UpkFormat::ReadTable(
      [&package](std::int64_t offset, void* out, std::size_t size) { return package.ReadAt(offset, out, size, nullptr); },
      package.Size());
  if (!table) return fail(table.error);
  engine::Log::Infof("[UpkExtractHelper] filecount={}", table.entries.size());
  for (const UpkPackFileInfo& info : table.entries)
    engine::Log::Infof("[UpkExtractHelper] id={} startPos={} size={} pathLength={} path={}", info.m_id, info.m_StartPos,
                       info.m_Size, info.m_PathLength, info.m_Path);

  std::error_code ec;
  fs::create_directories(output, ec);
  Reporter reporter(progress, table.totalSize);
  for (const UpkPackFileInfo& info : table.entries) {
    const std::optional<PathGuard::Relative> name = PathGuard::NormalizePatchPath(info.m_Path);
    const std::optional<fs::path> target =
        name && !name->isDirectory ? PathGuard::ResolveBelow(output, name->path) : std::nullopt;
    if (!target) {
      engine::Log::Errorf("[UpkExtractHelper] {}: the path '{}' leads outside {}; not written", info.m_id, info.m_Path,
                          output);
      reporter.Add(info.m_Size);
      continue;
    }
    engine::Log::Infof("[UpkExtractHelper] {}: {}", info.m_id, target->generic_string());
    if (!CopyBody(package, info, *target, reporter, why)) {
      fs::remove(*target, ec);
      return fail(why);
    }
  }
  package.Close(nullptr);
  return true;
}

void UpkExtractHelper::ExtractUPKAsync(const std::string& upkfilepath, const std::string& outputpath,
                                       std::function<void(float)> inProgressCallback,
                                       std::function<void(const std::string&)> inFailedCallback) {
  if (inProgressCallback) inProgressCallback(0.0f);
  std::thread([upkfilepath, outputpath, progress = std::move(inProgressCallback),
               failed = std::move(inFailedCallback)] {
    std::string why;
    if (ExtractUPK(upkfilepath, outputpath, progress, &why)) {
      if (progress) progress(1.0f);
    } else if (failed) {
      failed(why);
    }
  }).detach();
}
