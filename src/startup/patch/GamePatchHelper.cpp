/*
 * Unpacks patch archives in coroutine routes that start the heavy work elsewhere and poll it
 * between frames, so the caller's callbacks run only from the coroutine. A worker puts its values,
 * its end or its failure into a shared WorkerReports or SevenZipJob, and the route drains that
 * state and forwards it. Values of 1 are held back on the way, because each route sends the one
 * final 1 itself, after its cleanup. A failure goes to the failure callback and ends the route
 * before that point.
 */
#include "startup/patch/GamePatchHelper.h"

#include "foundation/core/PathGuard.h"
#include "startup/patch/GamePatchControl.h"
#include "startup/patch/GamePatchData.h"
#include "startup/patch/LZMAHelper.h"
#include "startup/patch/PatchFile.h"
#include "startup/patch/SevenZipHelper.h"
#include "startup/patch/UpkExtractHelper.h"
#include "startup/patch/WorkerReports.h"
#include "startup/patch/ZipControl.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Only a regular file counts; a folder, a missing path or one that cannot be queried gives false.
// The error code overload keeps such a path from throwing inside a coroutine.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A folder that is not there is no error, and a failed removal is ignored, so callers go on either
// way.
void RemoveFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// A value of 1 or more is dropped here, since 1 tells the caller that the archive is gone and only
// the route knows when that holds.
void Forward(WorkerReports& reports, const GamePatchHelper::ProgressCallback& progress) {
  for (float value : reports.Take())
    if (progress && value < 1.0f) progress(value);
}

// The reports of a worker whose callbacks take a float (0 to 1, then 1) and
// a failure text, scaled into the route's share.
struct Scaled {
  // The callbacks below copy this pointer, so a worker can still report after the coroutine that
  // held the struct is gone.
  std::shared_ptr<WorkerReports> reports = std::make_shared<WorkerReports>();
  // With offset 0.75 and scale 0.25, a worker's 0.5 is pushed as 0.875. Its 1 is not pushed but
  // marks the job complete, so the end of one stage cannot pass for the end of the route.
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
    // Read before the values are taken. In the opposite order a worker could push its last value
    // and complete in between, and the task would return without handing that value on.
    const bool completed = job.reports->completed();
    Forward(*job.reports, progress);
    if (completed) co_return;
    // Checked after forwarding, so progress made before the failure is still shown first.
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
  // At 50 percent with scale 0.25 this pushes 0.125. The 100 is left out, because the end is
  // learned from the extraction object and not from its percents.
  return ZipControl::ExtractZip(zip, target, ZipControl::DefaultPassword, [reports, scale](float percent) {
    if (percent < 100.0f) reports->Push(percent / 100.0f * scale);
  });
}

// Nothing is returned both while the extraction runs and once it is done, so callers must ask
// IsDone themselves. An extraction that completes between that question and this call is simply
// noticed on the next round.
std::optional<std::string> ZipOutcome(const ZipControl::Extraction& zip) {
  if (zip.IsFailed()) return zip.Error();
  if (zip.IsFinished() && !zip.IsDone()) return std::string("the extraction was stopped");
  return std::nullopt;
}

// Hands the zip's percents on each frame until it is done, or reports why it
// stopped and sets *failed. The caller's frame outlives this task.
engine::Task CoFollowZip(const ZipControl::Extraction& zip, WorkerReports& reports,
                         const GamePatchHelper::ProgressCallback& progress,
                         const GamePatchHelper::FailedCallback& onFailed, bool* failed) {
  for (;;) {
    // Read before the values: the worker reports every value before it ends.
    const bool done = zip.IsDone();
    Forward(reports, progress);
    if (done) co_return;
    if (const auto why = ZipOutcome(zip)) {
      *failed = true;
      if (onFailed) onFailed(*why);
      co_return;
    }
    co_yield engine::WaitForEndOfFrame{};
  }
}

// What a 7z worker shares with its route. The counters are written by the
// worker and read by the task; `reports` carries the worker's end or failure.
struct SevenZipJob {
  // Raised by ExtractAll as it passes entries; only the single-7z route hands it over.
  std::atomic<int> extracted{0};
  std::atomic<int> fileCount{-1};  // -1 until the entry list is read
  // The result of the latest entry, kept only for the route's log line.
  std::atomic<int> lastResult{0};
  // Whole files dealt with by the zip-of-7z worker, which counts files and not entries.
  std::atomic<int> finished{0};
  WorkerReports reports;

  // True on success and on failure alike, so the creeping wait stops early in both cases.
  bool ended() const { return reports.completed() || reports.failure().has_value(); }
};

}  // namespace

// "p.zip" gives "p.upk" and "p" gives "p.upk" too. The match is case-sensitive, so "p.ZIP" gives
// "p.ZIP.upk". The size test comes first because the subtraction would wrap around for a name
// shorter than the suffix.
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

// The parameters are taken by value because the coroutine's frame must own them across
// suspensions; references to the starter's strings could dangle after the first one. The other
// routes do the same.
engine::Task GamePatchHelper::CoExtractPatchByZip(std::string inZipFile, std::string inTargetDir,
                                                  ProgressCallback inProgressCallback, FailedCallback inFailedCallback) {
  if (!Exists(inZipFile)) {
    if (inFailedCallback) inFailedCallback("the archive " + inZipFile + " is missing");
    co_return;
  }
  auto reports = std::make_shared<WorkerReports>();
  const std::shared_ptr<ZipControl::Extraction> zip = StartZip(inZipFile, inTargetDir, reports, 1.0f);
  bool failed = false;
  // Yielding the nested task suspends this route until the task ends. The outcome comes back
  // through the flag, and the failure callback has already been called by then.
  co_yield CoFollowZip(*zip, *reports, inProgressCallback, inFailedCallback, &failed);
  if (failed) co_return;
  // Deleted before the final 1, so a caller that sees 1 finds the archive gone.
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

  // The zip is deleted only after it was fully unpacked into the temporary folder. A list without
  // an archive therefore means that an earlier run got past this stage, and the route goes on from
  // there.
  if (Exists(inZipFile)) {
    auto reports = std::make_shared<WorkerReports>();
    const std::shared_ptr<ZipControl::Extraction> zip = StartZip(inZipFile, temp.string(), reports, 0.25f);
    bool failed = false;
    co_yield CoFollowZip(*zip, *reports, inProgressCallback, inFailedCallback, &failed);
    if (failed) co_return;
    ZipControl::DeleteZip(inZipFile);
  } else if (!Exists(listFile.string())) {
    if (inFailedCallback) inFailedCallback("the archive " + inZipFile + " is missing");
    co_return;
  }
  if (inProgressCallback) inProgressCallback(0.25f);

  std::string text;
  // Without a readable list there is nothing to expand, so the route cleans up and ends normally.
  // A list that is readable but malformed is a failure instead.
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
  // The division by this count happens only inside the loop, so a list with no rows goes straight
  // to the cleanup.
  const std::size_t total = list.rows.size();
  std::size_t finished = 0;
  for (const GamePatchData& row : list.rows) {
    const std::optional<std::string> relative = row.TargetPath();
    // Two checks in a row: the row's own text must give a relative path, and that path must then
    // resolve below the target folder. Either one failing leaves the output empty.
    const std::optional<fs::path> output = relative ? PathGuard::ResolveBelow(inTargetDir, *relative) : std::nullopt;
    // Built from the list's text before the row is judged, but only touched once the row has an
    // output path.
    const fs::path source = temp / (row.LZMA + ".lzma");
    if (!output) {
      engine::Log::Errorf("ExtractLZMA: the row '{}' -> '{}' leads outside {}; not written", row.LZMA, row.FilePath,
                          inTargetDir);
    } else if (Exists(source.string())) {
      Scaled job;
      LZMAHelper::ExtractLZMA(source.string(), output->string(), job.Completion(), job.Failed());
      const WorkerReports* reports = job.reports.get();
      // The pointer into the job stays good because the job lives in this suspended frame. The
      // wait must also end on failure, or a corrupt file would hang the route.
      co_yield engine::WaitUntil{[reports] { return reports->completed() || reports->failure(); }};
      if (const auto why = job.reports->failure()) {
        if (inFailedCallback) inFailedCallback(row.FilePath + ": " + *why);
        co_return;
      }
      // Removing the compressed file marks the row as done. After a restart the existence check
      // above finds no source, skips the row and still counts it.
      fs::remove(source, ec);
    }
    ++finished;
    const float f = static_cast<float>(finished) / static_cast<float>(total);
    // With four rows this gives 0.4375, 0.625, 0.8125 and then 0.98 in place of 1, which leaves
    // room for the 0.99 and the final 1 around the cleanup.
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
  // A package without its archive is what a run leaves that was cut off between the two stages, so
  // the expansion is skipped and the route goes on with the package.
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
  // The second stage needs fresh reports; those of the first are already marked complete, and
  // following them would return at once.
  Scaled job;
  UpkExtractHelper::ExtractUPKAsync(package, inTargetDir, job.Progress(0.75f, 0.25f), job.Failed());
  bool failed = false;
  co_yield CoFollow(job, inProgressCallback, inFailedCallback, &failed);
  if (failed) co_return;
  ZipControl::DeleteZip(package);
  if (inProgressCallback) inProgressCallback(1.0f);
}

engine::Task GamePatchHelper::CoExtractPatchBy7z(std::string inZipFile, std::string inTargetDir,
                                                 ProgressCallback inProgressCallback, FailedCallback inFailedCallback) {
  const SevenZipHelper sevenZip(GamePatchControl::GetPersistentDataPath());
  const fs::path archive = sevenZip.Resolve(inZipFile);
  const fs::path target = sevenZip.Resolve(inTargetDir);
  std::error_code ec;
  fs::create_directories(target, ec);
  if (!Exists(archive.string())) {
    if (inFailedCallback) inFailedCallback("the archive " + archive.string() + " is missing");
    co_return;
  }

  auto job = std::make_shared<SevenZipJob>();
  // The thread is detached and may outlive the coroutine, so it captures the shared job and copies
  // of the helper and both paths, nothing from the frame by reference.
  std::thread([job, sevenZip, archive, target] {
    std::string why;
    const std::optional<SevenZipHelper::Listing> listing = sevenZip.List(archive.string(), &why);
    if (!listing) {
      job->reports.Fail(why);
      return;
    }
    engine::Log::Infof("Total Size: {}      trueTotalFiles: {}", listing->totalSize, listing->fileCount);
    // Stored before extraction starts, so the route knows the total by the time it sees a first
    // entry counted.
    job->fileCount.store(listing->fileCount);
    // The reference to the job is good because the callback is only used during the ExtractAll
    // call below, within this thread's own capture.
    const auto onEntry = [&job](int index, const SevenZipHelper::Entry& entry, int result) {
      job->lastResult.store(result);
      engine::Log::Infof("Extract7z: {} {} {} -> {}", index, entry.name, entry.size, result);
    };
    if (sevenZip.ExtractAll(archive.string(), target.string(), &job->extracted, onEntry, &why) ==
        SevenZipHelper::kWritten)
      job->reports.Complete();
    else
      job->reports.Fail(why);
  }).detach();

  // Nothing to count before the first entry is out, so the bar just creeps.
  float shown = 0.0f;
  // The creep takes 60 steps or so at most, about three minutes. The state is looked at only
  // between waits, so an archive that is unpacked sooner is noticed up to 3 seconds late.
  while (job->extracted.load() < 1 && shown < 0.6f && !job->ended()) {
    shown += 0.01f;
    if (inProgressCallback) inProgressCallback(shown);
    co_yield engine::WaitForSeconds{3.0f};
  }
  for (;;) {
    if (const auto why = job->reports.failure()) {
      if (inFailedCallback) inFailedCallback(*why);
      co_return;
    }
    // Read the end before the counts: the worker counts every entry before it ends.
    const bool completed = job->reports.completed();
    const int done = job->extracted.load();
    const int count = job->fileCount.load();
    if (completed) {
      // The list and the extraction read the archive separately. If the second pass met a
      // different number of entries, the route fails and keeps the archive.
      if (done != count) {
        if (inFailedCallback) inFailedCallback("the archive " + archive.string() + " changed while it was read");
        co_return;
      }
      break;
    }
    // The larger value wins, so the bar never falls back: after creeping to 0.3, one entry of ten
    // leaves it at 0.3. The test on the count shuts out the initial -1 and a division by zero.
    if (count > 0) shown = std::max(shown, static_cast<float>(done) / static_cast<float>(count));
    // All entries can be counted before the worker reports its end, which would make 1 here; it is
    // held back until the archive is deleted.
    if (inProgressCallback && shown < 1.0f) inProgressCallback(shown);
    engine::Log::Infof("Extract7z: result {} {}/{}", job->lastResult.load(), done, count);
    co_yield engine::WaitForSeconds{0.5f};
  }
  ZipControl::DeleteZip(archive.string());
  if (inProgressCallback) inProgressCallback(1.0f);
}

engine::Task GamePatchHelper::CoExtractPatchByMany7z(std::string inZipFile, std::string inTargetDir,
                                                     ProgressCallback inProgressCallback,
                                                     FailedCallback inFailedCallback) {
  const std::string persistent = GamePatchControl::GetPersistentDataPath();
  const SevenZipHelper sevenZip(persistent);
  const fs::path target = sevenZip.Resolve(inTargetDir);
  std::error_code ec;
  fs::create_directories(target, ec);
  // Whatever an earlier run left here is stale.
  const fs::path temp = fs::path(persistent) / "temp";
  // The step after the zip takes in whatever files lie in this folder, so leftovers would be
  // unpacked as part of the new patch.
  RemoveFolder(temp);
  fs::create_directories(temp, ec);
  if (!Exists(inZipFile)) {
    if (inFailedCallback) inFailedCallback("the archive " + inZipFile + " is missing");
    co_return;
  }

  const std::shared_ptr<ZipControl::Extraction> zip =
      ZipControl::ExtractZip(inZipFile, temp.string(), ZipControl::DefaultPassword, {});
  // No percent callback was passed; this loop polls the extraction instead. At 50 percent it shows
  // 0.05.
  while (!zip->IsDone()) {
    if (const auto why = ZipOutcome(*zip)) {
      if (inFailedCallback) inFailedCallback(*why);
      co_return;
    }
    const float value = zip->Progress() / 100.0f * 0.1f;
    if (inProgressCallback) inProgressCallback(value);
    engine::Log::Infof("Extract7z: zip {}", value);
    co_yield engine::WaitForEndOfFrame{};
  }

  // Only the top level: the packer puts one 7z archive per folder there.
  std::vector<fs::path> files;
  // The status is taken without following links, so symbolic links are left out along with
  // subfolders.
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec))
    if (fs::is_regular_file(it->symlink_status(ec))) files.push_back(it->path());
  // Directory iteration has no set order; sorting makes each run unpack the files in the same one.
  std::sort(files.begin(), files.end());
  const int total = static_cast<int>(files.size());

  auto job = std::make_shared<SevenZipJob>();
  std::thread([job, sevenZip, files, target, persistent] {
    for (const fs::path& file : files) {
      std::string why;
      const std::string name = file.filename().string();
      if (name.find(".7z") != std::string::npos) {
        // No entry counter is passed, since progress here goes by whole files.
        if (sevenZip.ExtractAll(file.string(), target.string(), nullptr, {}, &why) != SevenZipHelper::kWritten) {
          job->reports.Fail(name + ": " + why);
          return;
        }
      } else {
        // A loose file belongs to the persistent data folder itself. A copy
        // left by a run that was cut off is replaced.
        const std::optional<fs::path> to = PathGuard::ResolveBelow(persistent, name);
        std::error_code ec;
        if (!to || !fs::copy_file(file, *to, fs::copy_options::overwrite_existing, ec)) {
          job->reports.Fail(name + ": cannot copy: " + (ec ? ec.message() : std::string("refused name")));
          return;
        }
      }
      // Reached only when the file was fully handled. Every failure returns before it, so the
      // count cannot reach the total after one.
      job->finished.fetch_add(1);
    }
    job->reports.Complete();
  }).detach();

  float shown = 0.1f;
  for (;;) {
    const int finished = job->finished.load();
    // The count alone decides the end, and it is tested before the division below. A zip without
    // top-level files has a total of 0 and leaves here at once.
    if (finished == total) break;
    if (const auto why = job->reports.failure()) {
      if (inFailedCallback) inFailedCallback(*why);
      co_return;
    }
    // The goal lies one file ahead, so the bar moves while a file is in work. With three files it
    // is 0.4 at first and 1.0 during the last.
    const float goal = static_cast<float>(finished + 1) / static_cast<float>(total) * 0.9f + 0.1f;
    // The frame time serves as the fraction of the way to go: from 0.1 toward 0.4 with a frame
    // time of 0.02, the next value is 0.106. The bar thus lags well behind the goal.
    shown = engine::Mathf::Lerp(shown, goal, engine::Time::deltaTime());
    if (inProgressCallback && shown < 1.0f) inProgressCallback(shown);
    engine::Log::Infof("Extract7z: {}/{} files", finished, total);
    co_yield engine::WaitForSeconds{1.0f};
  }

  // By now the worker has counted its last file and no longer reads from this folder.
  RemoveFolder(temp);
  ZipControl::DeleteZip(inZipFile);
  // Closes the gap that the easing left, so the bar does not jump to the end.
  while (shown < 0.99f) {
    shown += 0.01f;
    if (inProgressCallback && shown < 1.0f) inProgressCallback(shown);
    co_yield engine::WaitForSeconds{0.01f};
  }
  if (inProgressCallback) inProgressCallback(1.0f);
}
