// The patch controller's download poller and unpacking step.

#include "startup/patch/GamePatchControl.h"

#include "foundation/core/TextSource.h"
#include "net/NetworkHost.h"
#include "startup/patch/GamePatchHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/Time.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

// The poller's own size request, run off the main thread so that a host that
// does not answer never holds the frame.
struct SizeRequest {
  // Stored after length, so a reader that sees true also sees the final length.
  std::atomic<bool> ready{false};
  // Negative means no size was given, and the request is made again.
  std::atomic<std::int64_t> length{-1};
};

// What the unpacking handler leaves for the step.
struct UnpackStep {
  bool waiting = true;
  // Empty when the unpacking succeeded.
  std::string failure;
};

std::string Percent(int percent) { return fmt::format("{:02d}", percent); }

// The attempt's worker ended without the archive, for a reason another
// attempt may meet again. A file still locked by a closed worker is not
// one: that worker lets go of it at its next block.
bool Failed(const HttpDownload& inAttempt) {
  // An attempt still running has not failed yet. A full disk is left out as well, because the
  // polling loop answers it with its own message.
  if (!inAttempt.IsFinished() || inAttempt.IsDone()) return false;
  const HttpDownload::Failure failure = inAttempt.LastFailure();
  return failure == HttpDownload::Failure::NoSize || failure == HttpDownload::Failure::Http ||
         failure == HttpDownload::Failure::File;
}

}  // namespace

// Rounds down and multiplies before dividing: 999 of 1000 bytes is 99, so 100 appears only for a
// complete file. Received is capped at the total, and an unknown total of 0 gives 0 percent
// instead of a division by zero.
void GamePatchControl::UpdateDownloadFields() {
  const std::int64_t total = HttpDownload->FileTotalBytes();
  const std::int64_t received = std::min(HttpDownload->FileBytesReceived(), total);
  const int percent = HttpDownload->IsDone() ? 100 : total > 0 ? static_cast<int>(received * 100 / total) : 0;
  DownloadPatchProgress = static_cast<float>(percent);
  DownloadPatchString = TextSource::Get("UI_GamePatch_Downloading") + Percent(percent) + " %   ";
}

// Each attempt is a new object that replaces the last one. The member has the same name as its
// class, hence the leading colons wherever the class is meant.
void GamePatchControl::StartAttempt(const std::string& url, const std::string& savePath, const std::string& fileName,
                                    bool resume) {
  HttpDownload = env_.NewHttpDownload ? env_.NewHttpDownload() : std::make_shared<::HttpDownload>();
  HttpDownload->DownloadFile(url, savePath, fileName, resume);
}

// Runs in three stages: get the size, check the free space, then poll attempts until one is done.
// It returns no result, and it also ends early on a quit, on closing or without a patch host, so a
// plain return does not prove that the file is there. The names are taken by value because the
// task outlives the call that made it.
engine::Task GamePatchControl::DownloadFile(std::string inSavePath, std::string inFileName, bool IsResume) {
  DownloadPatchFile = inFileName;
  if (GamePatchURL.empty()) {
    engine::Log::Warning("[GamePatchControl] no patch host; " + inFileName + " is not downloaded");
    co_return;
  }
  const std::string url = GamePatchURL + ::HttpDownload::EscapeFileName(inFileName);

  std::int64_t length = -1;
  while (length < 0) {
    // A fresh request each time round, so that a late answer to a timed-out request cannot pass
    // for the new one's.
    auto request = std::make_shared<SizeRequest>();
    std::function<std::int64_t(const std::string&)> getLength =
        env_.GetLength ? env_.GetLength : [](const std::string& u) { return ::HttpDownload::GetLength(u); };
    // The thread is detached and may outlast this task, so it holds its own copies and a share of
    // the request.
    std::thread([request, getLength, url] {
      request->length.store(getLength(url));
      request->ready.store(true);
    }).detach();
    const SizeRequest* pending = request.get();
    const double deadline = engine::Time::realtimeAsDouble() + kSizeRequestSeconds;
    co_yield engine::WaitUntil{
        [pending, deadline] { return pending->ready.load() || engine::Time::realtimeAsDouble() >= deadline; }};
    if (request->ready.load() && request->length.load() >= 0) {
      length = request->length.load();
      break;
    }
    engine::Log::Errorf("[GamePatchControl] the size of {} {}", url,
                        request->ready.load() ? "was not given" : "did not come in time");
    auto answer = std::make_shared<Answer>();
    co_yield CoRetryOrQuit("UI_MsgBox_NetError", answer);
    if (quit_ || closing_) co_return;
  }

  // Both steps round down to whole units: with a factor of 1.5, a size of 3 would need 4.
  const std::int64_t sizeMB = length / SIZE_MB;
  engine::Log::Infof("DownloadFile: {} --- {}MB", url, sizeMB);
  const auto neededMB = static_cast<std::int64_t>(static_cast<double>(sizeMB) * kFreeSpaceFactor);
  const std::string neededText = std::to_string(neededMB);

  // CoNoSpace comes back either with a quit or, if nobody answers in time, without one; in that
  // case the download is tried anyway.
  if (engine::Storage::FreeExternalMegabytes() < neededMB) {
    const std::string why = "not enough free space for " + inFileName;
    co_yield CoNoSpace(neededText, why);
    if (quit_) co_return;
  }

  Downloading = true;
  StartAttempt(url, inSavePath, inFileName, IsResume);
  UpdateDownloadFields();
  std::int64_t lastBytes = 0;
  float stalls = 0;
  int failedAttempts = 0;
  for (;;) {
    // The one successful way out; the fields are refreshed first so that they end at 100.
    if (HttpDownload->IsDone()) {
      UpdateDownloadFields();
      Downloading = false;
      co_return;
    }
    if (HttpDownload->LastFailure() == ::HttpDownload::Failure::NoSpace) {
      const std::string why = "the disk ran full while " + inFileName + " was downloaded";
      co_yield CoNoSpace(neededText, why);
      if (quit_) co_return;
      stalls = 0;
      StartAttempt(url, inSavePath, inFileName, IsResume);
      continue;
    }
    if (HttpDownload->FileTotalBytes() != 0) {
      UpdateDownloadFields();
      engine::Log::Info(DownloadPatchString);
    }
    co_yield engine::WaitForSecondsRealtime{kPollSeconds};
    if (quit_ || closing_) co_return;

    // Back to the top, where a finished attempt is handled. Without this, one that finished with a
    // total of 0 would be closed and started again.
    if (HttpDownload->IsDone()) continue;
    if (HttpDownload->FileTotalBytes() == 0) {
      // No size within the poll: the attempt has not begun. Another one;
      // after a few that failed outright, the player says whether to go on.
      stalls = 0;
      HttpDownload->Close();
      // Only outright failures count. An attempt that is merely slow to give a size is replaced
      // without bringing the question nearer.
      if (Failed(*HttpDownload) && ++failedAttempts >= kFailedAttemptsBeforeAsking) {
        engine::Log::Errorf("[GamePatchControl] {} failed {} times in a row: {}", url, failedAttempts,
                            HttpDownload->FailureText());
        // After the player chooses to go on, a full run of failures is needed before the next
        // question.
        failedAttempts = 0;
        auto answer = std::make_shared<Answer>();
        co_yield CoRetryOrQuit("UI_MsgBox_NetError", answer);
        if (quit_ || closing_) co_return;
      }
      co_yield engine::WaitForEndOfFrame{};
      StartAttempt(url, inSavePath, inFileName, IsResume);
      continue;
    }
    failedAttempts = 0;
    const std::int64_t received = HttpDownload->FileBytesReceived();
    // Counted since the last restart, not reset when bytes come again.
    if (received == lastBytes) stalls += 1;
    lastBytes = received;
    // Asked again because the worker may have finished since the check above.
    if (stalls >= static_cast<float>(kStallPolls) && !HttpDownload->IsDone()) {
      engine::Log::Warningf("[GamePatchControl] {} stalled at {} bytes; starting over from there", inFileName, received);
      stalls = 0;
      HttpDownload->Close();
      co_yield engine::WaitForEndOfFrame{};
      StartAttempt(url, inSavePath, inFileName, IsResume);
    }
  }
}

// Any answer quits the game. If none comes within kNoSpaceWaitSeconds, the task simply ends and
// the caller carries on.
engine::Task GamePatchControl::CoNoSpace(std::string inNeededMB, std::string inWhy) {
  auto answer = std::make_shared<Answer>();
  Ask("UI_GamePatch_NoSpace", false, answer, inNeededMB);
  const Answer* seen = answer.get();
  const double until = engine::Time::realtimeAsDouble() + kNoSpaceWaitSeconds;
  co_yield engine::WaitUntil{
      [seen, until] { return seen->result.has_value() || engine::Time::realtimeAsDouble() >= until; }};
  if (answer->result) Quit(inWhy);
}

// Leaves its result in lastFailure_, which is empty on success. Downloading is set here too, so it
// covers unpacking as well as the transfer.
engine::Task GamePatchControl::DecompressZip(std::string inFilePath) {
  Downloading = true;
  lastFailure_.clear();
  engine::Log::Info("DecompressZip: " + inFilePath);
  engine::Behaviour* host = env_.Host ? env_.Host() : nullptr;
  if (!host) {
    lastFailure_ = "no object to unpack on";
    Downloading = false;
    co_return;
  }
  auto step = std::make_shared<UnpackStep>();
  // The handlers run on the main thread, in the route's task; the step stays
  // with them should this task end first.
  std::weak_ptr<UnpackStep> weak = step;
  GamePatchHelper::ExtractPatch(
      *host, inFilePath, GamePatchPath(),
      [this, weak](float fraction) {
        // Checked before any member is touched: once the task has ended, a late progress call must
        // do nothing.
        auto s = weak.lock();
        if (!s) return;
        const int percent = static_cast<int>(std::floor(fraction * 100.0f));
        DownloadPatchProgress = static_cast<float>(percent);
        DownloadPatchString = TextSource::Get("UI_GamePatch_Decompressing") + Percent(percent) + " %";
        // Reaching 100 is the only sign of success. The floor keeps 0.999 at 99, so the wait does
        // not end before the fraction reaches 1.
        if (percent >= 100) s->waiting = false;
      },
      [weak](const std::string& why) {
        auto s = weak.lock();
        if (!s) return;
        s->failure = why;
        s->waiting = false;
      });
  const UnpackStep* pending = step.get();
  while (pending->waiting) co_yield engine::WaitForEndOfFrame{};
  lastFailure_ = step->failure;
  Downloading = false;
}
