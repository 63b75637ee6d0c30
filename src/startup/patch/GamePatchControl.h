#pragma once

#include "net/NetworkHost.h"
#include "startup/AccountManager.h"
#include "startup/patch/HttpDownload.h"
#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The patch controller: brings the downloaded resources up to the newest
// released version before the design tables load.
//
// The check walks the server's patch list from the installed (or running)
// version along NextVersion, downloading each archive resumably into the data
// folder (HttpDownload, polled once per second), unpacking it into the
// downloaded patch folder (GamePatchHelper's zip route) and recording it:
//
//   "Version.txt"       the installed patch version ("" or missing: none)
//   "LastDownload.txt"  the version being downloaded or unpacked; while it is
//                       not empty the bundle loader leaves the patch folder
//                       closed, so a half-unpacked folder is never used
//
// Only after the marker is emptied and "Version.txt" written does a version
// count as installed; a start cut off anywhere walks to the same patch again
// and resumes it.
//
// A plain object the application object creates once and keeps; its tasks
// run on the environment's host (the application object). Main thread only:
// the workers' counters are read and the progress fields written here.
class GamePatchControl {
 public:
  static constexpr std::int64_t SIZE_MB = 1048576;
  static constexpr double kFreeSpaceFactor = 2.3;
  static constexpr float kPollSeconds = 1.0f;
  static constexpr int kStallPolls = 15;
  static constexpr float kNoSpaceWaitSeconds = 9999.0f;
  // The poller's own size request is given up after this long.
  static constexpr float kSizeRequestSeconds = 30.0f;
  // Attempts in a row whose worker ended with a failure before the size came
  // (an error status such as a file the host does not have, no connection)
  // before the player is asked whether to try again or quit.
  static constexpr int kFailedAttemptsBeforeAsking = 3;
  // Without a message box to ask, a failed step is tried this many times
  // more before the game quits.
  static constexpr int kUnattendedRetries = 2;
  static constexpr const char* OPFile = "op.mp4";

  // What the controller needs of the application object and of the screens.
  // An empty hook means the service does not exist: no panel (it counts as
  // confirmed at once), no level design, the real download worker.
  struct Environment {
    std::function<engine::Behaviour*()> Host;
    std::function<bool()> IsAssetBundleMode;
    // The list of this start; null when none arrived.
    std::function<const GamePatchList*()> PatchList;
    // GameControl.Version, and choosing it again without deleting anything.
    std::function<std::string()> Version;
    std::function<void()> ResetVersion;
    // AssetBundleControl.CoInit: opens the downloaded patch folder.
    std::function<engine::Task()> InitBundles;
    // The patch panel with its Wi-Fi check; calls back once the player may go on.
    std::function<void(std::function<void()>)> ShowPatchPanel;
    std::function<void()> HidePatchPanel;
    // Hides the battle scene's level design (a patch check started in a battle scene).
    std::function<void()> HideLevelDesign;
    std::function<std::shared_ptr<::HttpDownload>()> NewHttpDownload;
    // The archive size by a HEAD request, blocking; run on a worker thread.
    std::function<std::int64_t(const std::string& url)> GetLength;
  };

  // The application object, the bundle loader and the request layer.
  static Environment DefaultEnvironment();
  // Gives the application object's patch hooks (AppServices::GamePatchControl)
  // their answers.
  static void Install();
  // The controller the installed hooks made last; null before.
  static std::shared_ptr<GamePatchControl> Current();

  // The patch host with its folder; patch files are this followed by their
  // URL-encoded names.
  static inline std::string GamePatchURL;

  // The data folder and the shipped folder, with "android" in their paths
  // written "Android".
  static std::string GetPersistentDataPath();
  static std::string GetStreamingAssetsPath();
  static std::string GamePatchPath();
  static std::string GamePatchStreamingPath();
  static std::string GetPatchPath(std::string_view inPath);
  static std::string GetPatchStreamingPath(std::string_view inPath);
  static std::string OPVideoPath();
  static std::string OPVideoStreamingPath();
  // Plays the opening film at OPVideoPath once per installation ("FirstPlayOP").
  static engine::Task PlayOPVideo();

  // The two text files, read whole and replaced whole. A failed write is
  // logged and otherwise ignored: the next start repeats the work.
  static std::string PatchVersion();
  static void SetPatchVersion(const std::string& inVersion);
  static std::string LastDownloadVersion();
  static void SetLastDownloadVersion(const std::string& inVersion);
  // As SetPatchVersion, but a failed write comes back as false.
  static bool SavePatchVersion(const std::string& inVersion);

  // The first entry whose NextVersion is the version: the one before it.
  static const GamePatchInfo* GetLastVersionData(const GamePatchList& inList, std::string_view inVersion);

  explicit GamePatchControl(Environment inEnvironment = DefaultEnvironment());
  ~GamePatchControl();
  GamePatchControl(const GamePatchControl&) = delete;
  GamePatchControl& operator=(const GamePatchControl&) = delete;

  // A download or an unpacking runs.
  bool Downloading = false;
  std::string DownloadPatchFile;
  // The running step's percent, a whole number from 0 to 100 once it began.
  float DownloadPatchProgress = 0.01f;
  std::string DownloadPatchString;
  // The running download attempt.
  std::shared_ptr<::HttpDownload> HttpDownload;

  // Outside bundle mode calls back at once; otherwise starts CoCheckPath on
  // the host and returns. The callback runs once, when the check has ended,
  // unless the player quits on the way.
  void CheckPatch(std::function<void()> inCallback);
  engine::Task CoCheckPath(std::function<void()> inCallback);
  // Installs one patch: panel, marker, download, unpacking, marker cleared,
  // bundles reopened, version recorded. An empty file name records the
  // version alone. A failed unpacking deletes the archive and, as the player
  // chooses, downloads it again or quits.
  engine::Task DownloadPatch(std::string inVersion, std::string inDownloadFile, bool IsShowPatchUI);
  // The poller: ends once the archive is whole in the folder (at once when
  // there is no patch host), or when the player quits.
  engine::Task DownloadFile(std::string inSavePath, std::string inFileName, bool IsResume);
  // Unpacks the archive into the downloaded patch folder; ends when the
  // unpacking has reported 1 or failed (see LastStepFailed).
  engine::Task DecompressZip(std::string inFilePath);
  // Stops the running download attempt and zip extraction.
  void Close();
  // Logs the external storage's free, used and total megabytes.
  void DiskSpace() const;
  // Back from the entry to the first entry before it with PatchReset (the
  // entry itself when it has it); the entry when none has.
  const GamePatchInfo* GetFirstPatchInfo(const GamePatchInfo* inInfo) const;

  // Why the last DecompressZip failed; empty when it did not.
  const std::string& LastStepFailure() const { return lastFailure_; }
  // The player chose to quit (or had to); every task of the check ends.
  bool QuitRequested() const { return quit_; }

 private:
  struct Answer {
    std::optional<MessageBoxResult> result;
  };

  void UpdateDownloadFields();
  void StartAttempt(const std::string& url, const std::string& savePath, const std::string& fileName, bool resume);
  // A message box; the answer lands in `answer` (Yes when there is no box).
  void Ask(const char* inContentKey, bool withCancel, const std::shared_ptr<Answer>& answer,
           const std::string& argument = {});
  engine::Task CoAsk(const char* inContentKey, bool withCancel, std::shared_ptr<Answer> answer,
                     std::string argument = {});
  // Whether to try a failed step again: the player's answer, or without a
  // box the unattended allowance. Quits otherwise.
  engine::Task CoRetryOrQuit(const char* inContentKey, std::shared_ptr<Answer> answer);
  void Quit(const std::string& why);
  // The no-space box: its button quits; unanswered, the download goes on
  // after kNoSpaceWaitSeconds.
  engine::Task CoNoSpace(std::string inNeededMB, std::string inWhy);
  engine::Task CoEndCheckWithMessage(const char* inContentKey);

  Environment env_;
  std::string lastFailure_;
  bool installFailed_ = false;
  bool panelShown_ = false;
  bool quit_ = false;
  bool closing_ = false;
  int unattendedRetries_ = 0;
};
