#include "startup/patch/GamePatchHelper.h"

#include "foundation/core/PathGuard.h"
#include "startup/patch/GamePatchData.h"
#include "startup/patch/LZMAHelper.h"
#include "startup/patch/PatchFile.h"
#include "startup/patch/UpkExtractHelper.h"
#include "startup/patch/WorkerReports.h"
#include "startup/patch/ZipControl.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void RemoveFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

void Forward(WorkerReports& reports, const GamePatchHelper::ProgressCallback& progress) {
  for (float value : reports.Take())
    if (progress && value < 1.0f) progress(value);
}

// The reports of a worker whose callbacks take a float (0 to 1, then 1) and
// a failure text, scaled into the route's share.
struct Scaled {
  std::shared_ptr<WorkerReports> reports = std::make_shared<WorkerReports>();
  std::function<void(float)> Progress(float offset, float scale) const {
    return [r = reports, offset, scale](float value) {
      if (value >= 1.0f)
        r->Complete();
      else
        r->Push(offset + value * scale);
    };
  }
  // Only the end, for a caller that shows no progress of its own.
  std::function<void(float)> Completion() const {
    return [r = reports](float value) {
      if (value >= 1.0f) r->Complete();
    };
  }
  std::function<void(const std::string&)> Failed() const {
    return [r = reports](const std::string& why) { r->Fail(why); };
  }
};

// Hands the job's progress on each frame until it completes, or reports its
// failure and sets *failed. The caller's frame outlives this task, so the
// references stay good.
engine::Task CoFollow(const Scaled& job, const GamePatchHelper::ProgressCallback& progress,
                      const GamePatchHelper::FailedCallback& onFailed, bool* failed) {
  for (;;) {
    const bool completed = job.reports->completed();
    Forward(*job.reports, progress);
    if (completed) co_return;
    if (const auto why = job.reports->failure()) {
      *failed = true;
      if (onFailed) onFailed(*why);
      co_return;
    }
    co_yield engine::WaitForEndOfFrame{};
  }
}

// Starts the zip extraction with its percents, scaled, going to `reports`;
// a stopped or failed extraction becomes a failure there.
std::shared_ptr<ZipControl::Extraction> StartZip(const std::string& zip, const std::string& target,
                                                 const std::shared_ptr<WorkerReports>& reports, float scale) {
  return ZipControl::ExtractZip(zip, target, ZipControl::DefaultPassword, [reports, scale](float percent) {
    if (percent < 100.0f) reports->Push(percent / 100.0f * scale);
  });
}

std::optional<std::string> ZipOutcome(const ZipControl::Extraction& zip) {
  if (zip.IsFailed()) return zip.Error();
  if (zip.IsFinished() && !zip.IsDone()) return std::string("the extraction was stopped");
  return std::nullopt;
}

}  // namespace

std::string GamePatchHelper::UpkPackagePath(const std::string& inZipFile) {
  constexpr std::string_view zip = ".zip";
  if (inZipFile.size() >= zip.size() && inZipFile.compare(inZipFile.size() - zip.size(), zip.size(), zip) == 0)
    return inZipFile.substr(0, inZipFile.size() - zip.size()) + ".upk";
  return inZipFile + ".upk";
}

void GamePatchHelper::ExtractPatch(engine::Behaviour& host, const std::string& inZipFile,
                                   const std::string& inTargetDir, ProgressCallback inProgressCallback,
                                   FailedCallback inFailedCallback) {
  host.StartCoroutine(
      CoExtractPatchByZip(inZipFile, inTargetDir, std::move(inProgressCallback), std::move(inFailedCallback)));
}

engine::Task GamePatchHelper::CoExtractPatchByZip(std::string inZipFile, std::string inTargetDir,
                                                  ProgressCallback inProgressCallback, FailedCallback inFailedCallback) {
  if (!Exists(inZipFile)) {
    if (inFailedCallback) inFailedCallback("the archive " + inZipFile + " is missing");
    co_return;
  }
  auto reports = std::make_shared<WorkerReports>();
  const std::shared_ptr<ZipControl::Extraction> zip = StartZip(inZipFile, inTargetDir, reports, 1.0f);
  for (;;) {
    // Read before the values: the worker reports every value before it ends.
    const bool done = zip->IsDone();
    Forward(*reports, inProgressCallback);
    if (done) break;
    if (const auto why = ZipOutcome(*zip)) {
      if (inFailedCallback) inFailedCallback(*why);
      co_return;
    }
    co_yield engine::WaitForEndOfFrame{};
  }
  ZipControl::DeleteZip(inZipFile);
  if (inProgressCallback) inProgressCallback(1.0f);
}

engine::Task GamePatchHelper::CoExtractPatchByManyLZMA(std::string inZipFile, std::string inTargetDir,
                                                       ProgressCallback inProgressCallback,
                                                       FailedCallback inFailedCallback) {
  const fs::path temp = fs::path(inTargetDir) / "temp";
  std::error_code ec;
  fs::create_directories(temp, ec);
  const fs::path listFile = temp / GamePatchData::ListFileName;

  if (Exists(inZipFile)) {
    auto reports = std::make_shared<WorkerReports>();
    const std::shared_ptr<ZipControl::Extraction> zip = StartZip(inZipFile, temp.string(), reports, 0.25f);
    for (;;) {
      // Read before the values: the worker reports every value before it ends.
      const bool done = zip->IsDone();
      Forward(*reports, inProgressCallback);
      if (done) break;
      if (const auto why = ZipOutcome(*zip)) {
        if (inFailedCallback) inFailedCallback(*why);
        co_return;
      }
      co_yield engine::WaitForEndOfFrame{};
    }
    ZipControl::DeleteZip(inZipFile);
  } else if (!Exists(listFile.string())) {
    if (inFailedCallback) inFailedCallback("the archive " + inZipFile + " is missing");
    co_return;
  }
  if (inProgressCallback) inProgressCallback(0.25f);

  std::string text;
  if (!PatchFile::ReadText(listFile, text)) {
    if (inProgressCallback) inProgressCallback(0.99f);
    RemoveFolder(temp);
    if (inProgressCallback) inProgressCallback(1.0f);
    co_return;
  }
  const GamePatchData::List list = GamePatchData::ReadList(text);
  if (!list) {
    if (inFailedCallback) inFailedCallback(std::string(GamePatchData::ListFileName) + ": " + list.error);
    co_return;
  }
  const std::size_t total = list.rows.size();
  std::size_t finished = 0;
  for (const GamePatchData& row : list.rows) {
    const std::optional<fs::path> output =
        row.IsSafe() ? PathGuard::ResolveBelow(inTargetDir, row.FilePath) : std::nullopt;
    const fs::path source = temp / (row.LZMA + ".lzma");
    if (!output) {
      engine::Log::Errorf("ExtractLZMA: the row '{}' -> '{}' leads outside {}; not written", row.LZMA, row.FilePath,
                          inTargetDir);
    } else if (Exists(source.string())) {
      Scaled job;
      LZMAHelper::ExtractLZMA(source.string(), output->string(), job.Completion(), job.Failed());
      const WorkerReports* reports = job.reports.get();
      co_yield engine::WaitUntil{[reports] { return reports->completed() || reports->failure(); }};
      if (const auto why = job.reports->failure()) {
        if (inFailedCallback) inFailedCallback(row.FilePath + ": " + *why);
        co_return;
      }
      fs::remove(source, ec);
    }
    ++finished;
    const float f = static_cast<float>(finished) / static_cast<float>(total);
    const float value = f >= 1.0f ? 0.98f : f * 0.75f + 0.25f;
    if (inProgressCallback) inProgressCallback(value);
    engine::Log::Infof("ExtractLZMA: {} {} {}/{}", row.FilePath, static_cast<int>(value * 100), finished, total);
  }
  if (inProgressCallback) inProgressCallback(0.99f);
  RemoveFolder(temp);
  if (inProgressCallback) inProgressCallback(1.0f);
}

engine::Task GamePatchHelper::CoExtractPatchByUPK(std::string inZipFile, std::string inTargetDir,
                                                  ProgressCallback inProgressCallback, FailedCallback inFailedCallback) {
  const std::string package = UpkPackagePath(inZipFile);
  if (Exists(inZipFile)) {
    Scaled job;
    LZMAHelper::ExtractLZMA(inZipFile, package, job.Progress(0.0f, 0.75f), job.Failed());
    bool failed = false;
    co_yield CoFollow(job, inProgressCallback, inFailedCallback, &failed);
    if (failed) co_return;
    ZipControl::DeleteZip(inZipFile);
  }
  if (!Exists(package)) {
    if (inFailedCallback) inFailedCallback("neither the archive " + inZipFile + " nor its package is there");
    co_return;
  }
  Scaled job;
  UpkExtractHelper::ExtractUPKAsync(package, inTargetDir, job.Progress(0.75f, 0.25f), job.Failed());
  bool failed = false;
  co_yield CoFollow(job, inProgressCallback, inFailedCallback, &failed);
  if (failed) co_return;
  ZipControl::DeleteZip(package);
  if (inProgressCallback) inProgressCallback(1.0f);
}
