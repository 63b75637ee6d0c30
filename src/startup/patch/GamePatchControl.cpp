/*
 * Runs the patch check as a chain of coroutine tasks on a host behaviour. CheckPatch clears the
 * stop flags and starts CoCheckPath, which picks a start entry from a copy of the patch list and
 * yields one DownloadPatch per archive. The tasks return nothing: they report through
 * installFailed_, lastFailure_, quit_ and closing_, which the caller reads after the co_yield. The
 * engine and screens are reached through the Environment hooks, while message boxes and the
 * outward hooks go through AppServices.
 */
#include "startup/patch/GamePatchControl.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Storage.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/PathGuard.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/BundleRoots.h"
#include "startup/patch/PatchFile.h"
#include "startup/patch/ZipControl.h"
#include "startup/screens/patch/GamePatchPanel.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Holds no ownership: whoever called the Create hook keeps the controller alive, and once it lets
// go Current() gives null.
std::weak_ptr<GamePatchControl>& CurrentControl() {
  static std::weak_ptr<GamePatchControl> current;
  return current;
}

// The replacement is as long as the match, so searching on from at + 7 starts just behind it.
// Matches inside longer names change too: "/x/myandroidapp" becomes "/x/myAndroidapp".
std::string FixAndroidCase(std::string path) {
  for (std::size_t at = path.find("android"); at != std::string::npos; at = path.find("android", at + 7))
    path.replace(at, 7, "Android");
  return path;
}

fs::path VersionFile() { return fs::path(GamePatchControl::GetPersistentDataPath()) / "Version.txt"; }

// Callers get no result and carry on after a failed write; code that must know uses
// SavePatchVersion.
void WriteText(const fs::path& file, const std::string& text) {
  std::string why;
  if (!PatchFile::WriteTextReplacing(file, text, &why))
    engine::Log::Warningf("[GamePatchControl] {} keeps its old content: {}", file.string(), why);
}

}  // namespace

// The lambdas look the game object up at each call, so the environment may be built before that
// object exists. HideLevelDesign, NewHttpDownload and GetLength stay empty here.
GamePatchControl::Environment GamePatchControl::DefaultEnvironment() {
  Environment env;
  env.Host = []() -> engine::Behaviour* { return GameControl::Existing(); };
  env.IsAssetBundleMode = &GameControl::IsAssetBundleMode;
  env.PatchList = []() -> const GamePatchList* {
    GameControl* game = GameControl::Existing();
    // Points into the game object's own list, so a caller that holds on to entries across frames
    // needs a copy.
    return game && game->GamePatchList ? &*game->GamePatchList : nullptr;
  };
  env.Version = [] {
    GameControl* game = GameControl::Existing();
    return game ? game->Version : std::string();
  };
  env.ResetVersion = [] {
    if (GameControl* game = GameControl::Existing()) game->ResetVersion(false);
  };
  env.InitBundles = [] { return AssetBundleControl::Instance().CoInit(); };
  env.ShowPatchPanel = [](std::function<void()> go) { GamePatchPanel::ShowPanel(std::move(go)); };
  env.HidePatchPanel = [] { GamePatchPanel::Hide(); };
  return env;
}

// The hooks capture no controller and ask Current() at each call, so they follow the one Create
// made last.
void GamePatchControl::Install() {
  auto& hooks = AppServices::Current().GamePatchControl;
  hooks.Create = [] {
    auto control = std::make_shared<GamePatchControl>();
    CurrentControl() = control;
    return control;
  };
  hooks.CheckPatch = [](std::function<void()> done) {
    if (auto control = Current()) {
      control->CheckPatch(std::move(done));
    } else {
      // The callback still runs, so a start that waits for the check does not hang.
      engine::Log::Error("[GamePatchControl] CheckPatch without a patch controller");
      if (done) done();
    }
  };
  hooks.Close = [] {
    if (auto control = Current()) control->Close();
  };
  hooks.GetPatchVersion = [] { return PatchVersion(); };
  hooks.SetPatchVersion = [](const std::string& version) { SetPatchVersion(version); };
  hooks.DeletePatchFolder = [] { EngineHelper::DeleteDirectory(GamePatchPath()); };
  hooks.SetGamePatchURL = [](const std::string& url) { GamePatchURL = url; };
  hooks.GetPatchStreamingPath = [](std::string_view path) { return fs::path(GetPatchStreamingPath(path)); };
}

std::shared_ptr<GamePatchControl> GamePatchControl::Current() { return CurrentControl().lock(); }

std::string GamePatchControl::GetPersistentDataPath() {
  return FixAndroidCase(engine::Application::persistentDataPath().generic_string());
}
std::string GamePatchControl::GetStreamingAssetsPath() {
  return FixAndroidCase(engine::Application::streamingAssetsPath().generic_string());
}
std::string GamePatchControl::GamePatchPath() { return BundleRoots::PatchRoot().generic_string(); }
std::string GamePatchControl::GamePatchStreamingPath() { return BundleRoots::StreamingRoot().generic_string(); }
std::string GamePatchControl::GetPatchPath(std::string_view inPath) { return BundleRoots::GetPatchPath(inPath); }
std::string GamePatchControl::GetPatchStreamingPath(std::string_view inPath) {
  return BundleRoots::GetPatchStreamingPath(inPath);
}
std::string GamePatchControl::OPVideoPath() { return (fs::path(GetPersistentDataPath()) / OPFile).generic_string(); }
std::string GamePatchControl::OPVideoStreamingPath() {
  return (fs::path(GetStreamingAssetsPath()) / OPFile).generic_string();
}

// A file that cannot be read gives the same empty string as no installed patch, and CoCheckPath
// then heads for the running version's full patch.
std::string GamePatchControl::PatchVersion() {
  std::string text;
  return PatchFile::ReadText(VersionFile(), text) ? text : std::string();
}
void GamePatchControl::SetPatchVersion(const std::string& inVersion) { WriteText(VersionFile(), inVersion); }
bool GamePatchControl::SavePatchVersion(const std::string& inVersion) {
  return PatchFile::WriteTextReplacing(VersionFile(), inVersion, nullptr);
}
// The bundle loader reads the marker where BundleRoots keeps it.
std::string GamePatchControl::LastDownloadVersion() { return BundleRoots::LastDownloadVersion(); }
void GamePatchControl::SetLastDownloadVersion(const std::string& inVersion) {
  WriteText(BundleRoots::LastDownloadFile(), inVersion);
}

// With entries 1.0 -> 1.1 and 1.1 -> 1.2, asking for 1.1 returns the 1.0 entry. An empty version
// matches the first entry without a successor. The pointer goes into inList and lives no longer
// than it.
const GamePatchInfo* GamePatchControl::GetLastVersionData(const GamePatchList& inList, std::string_view inVersion) {
  for (const GamePatchInfo& info : inList.List)
    if (info.NextVersion == inVersion) return &info;
  return nullptr;
}

GamePatchControl::GamePatchControl(Environment inEnvironment) : env_(std::move(inEnvironment)) {}

GamePatchControl::~GamePatchControl() { Close(); }

// The flag only asks the tasks to stop; they end when they next read it after resuming. A later
// CheckPatch clears it, so a closed controller can start again.
void GamePatchControl::Close() {
  closing_ = true;
  if (HttpDownload) HttpDownload->Close();
  ZipControl::Close();
}

void GamePatchControl::DiskSpace() const {
  if (engine::Application::isEditor()) return;
  const engine::StorageSpace space = engine::Storage::ExternalSpace();
  engine::Log::Infof("=========== AVAILABLE SPACE  : {} MB ===========", space.availableMB);
  engine::Log::Infof("=========== BUSY SPACE  : {} MB ===========", space.busyMB);
  engine::Log::Infof("=========== TOTAL SPACE : {} MB ===========", space.totalMB);
}

const GamePatchInfo* GamePatchControl::GetFirstPatchInfo(const GamePatchInfo* inInfo) const {
  const GamePatchList* list = env_.PatchList ? env_.PatchList() : nullptr;
  if (!inInfo || !list) return inInfo;
  std::set<std::string> seen;
  for (const GamePatchInfo* info = inInfo; info && seen.insert(info->Version).second;
       info = GetLastVersionData(*list, info->Version)) {
    if (info->PatchReset) return info;
  }
  return inInfo;
}

void GamePatchControl::CheckPatch(std::function<void()> inCallback) {
  // A missing hook counts as bundle mode, so the check runs.
  if (env_.IsAssetBundleMode && !env_.IsAssetBundleMode()) {
    if (inCallback) inCallback();
    return;
  }
  engine::Behaviour* host = env_.Host ? env_.Host() : nullptr;
  if (!host) {
    engine::Log::Error("[GamePatchControl] no object to run the patch check on");
    if (inCallback) inCallback();
    return;
  }
  // Both flags must be down before the task starts, because CoCheckPath and DownloadPatch leave
  // early on either.
  closing_ = false;
  quit_ = false;
  host->StartCoroutine(CoCheckPath(std::move(inCallback)));
}

engine::Task GamePatchControl::CoCheckPath(std::function<void()> inCallback) {
  if (env_.ResetVersion) env_.ResetVersion();
  co_yield engine::WaitForEndOfFrame{};
  if (env_.HideLevelDesign) env_.HideLevelDesign();
  panelShown_ = false;
  installFailed_ = false;

  const GamePatchList* shared = env_.PatchList ? env_.PatchList() : nullptr;
  // A copy: the walk holds entries across frames.
  const GamePatchList list = shared ? *shared : GamePatchList{};
  const std::string running = env_.Version ? env_.Version() : std::string();
  std::optional<GamePatchInfo> current;
  if (const GamePatchInfo* entry = list.GetVersionData(running)) current = *entry;

  // Chooses where the walk starts. With 1.0 running and 1.2 in Version.txt, a listed 1.2 becomes
  // the start; an unlisted 1.2 is replaced by the full patch of 1.0. With nothing installed, the
  // full patch of 1.0 comes first if it has one. Otherwise the walk starts at the running entry.
  const std::string installed = PatchVersion();
  if (!shared) {
    engine::Log::Error("[GamePatchControl] no patch list to check against");
    current.reset();
  } else if (!installed.empty()) {
    if (installed != running) {
      if (const GamePatchInfo* entry = list.GetVersionData(installed)) {
        current = *entry;
      } else if (current && !current->PatchFileName.empty()) {
        // The server no longer lists the installed patch: its difference
        // patches cannot be found, the running version's full patch can.
        engine::Log::Warningf("[GamePatchControl] the installed patch {} is not in the list; installing the full patch of {}",
                              installed, running);
        co_yield DownloadPatch(running, current->PatchFileName, true);
        panelShown_ = true;
      } else {
        engine::Log::Errorf("[GamePatchControl] the installed patch {} is not in the list and {} has no full patch",
                            installed, running);
        // current may still hold the running version's entry. Emptying it leads to the error box
        // below instead of putting difference patches on a folder they were not made for.
        current.reset();
      }
    }
  } else if (current && !current->PatchFileName.empty()) {
    co_yield DownloadPatch(running, current->PatchFileName, true);
    panelShown_ = true;
  }
  // Leaving here also skips inCallback, so the start does not go on after a quit or a close.
  if (quit_ || closing_) co_return;

  if (!current || installFailed_) {
    if (!current) engine::Log::Errorf("[GamePatchControl] no list entry to start the walk from (running {})", running);
    co_yield CoEndCheckWithMessage("UI_GamePatch_PatchError");
  } else {
    // Seeded with the start, so a circle is caught on its first return: for 1.0 -> 1.1 -> 1.0 the
    // second insert of 1.0 fails and the walk stops at 1.1.
    std::set<std::string> walked = {current->Version};
    while (!current->NextVersion.empty()) {
      const GamePatchInfo* next = list.GetVersionData(current->NextVersion);
      // A successor that is not listed ends the walk like an empty NextVersion, without an error
      // box.
      if (!next) break;
      if (!walked.insert(next->Version).second) {
        engine::Log::Errorf("[GamePatchControl] the patch list leads back to {}; the walk stops at {}", next->Version,
                            current->Version);
        break;
      }
      // An entry without a difference patch is stepped over: nothing is downloaded and Version.txt
      // is not written for it, but the walk goes on to its successor.
      if (!next->DiffPatchFileName.empty()) {
        co_yield DownloadPatch(next->Version, next->DiffPatchFileName, !panelShown_);
        panelShown_ = true;
        if (quit_ || closing_) co_return;
        // Later patches build on this one, so the walk cannot skip it. Versions recorded before it
        // stay installed, and the start goes on after the box.
        if (installFailed_) {
          co_yield CoEndCheckWithMessage("UI_GamePatch_PatchError");
          break;
        }
      }
      current = *next;
    }
  }
  if (quit_ || closing_) co_return;

  if (panelShown_ && env_.HidePatchPanel) env_.HidePatchPanel();
  // Runs even when nothing was downloaded, so the bundles are set up before the callback.
  if (env_.InitBundles) co_yield env_.InitBundles();
  co_yield engine::WaitForEndOfFrame{};
  if (inCallback) inCallback();
}

engine::Task GamePatchControl::DownloadPatch(std::string inVersion, std::string inDownloadFile, bool IsShowPatchUI) {
  installFailed_ = false;
  if (IsShowPatchUI && env_.ShowPatchPanel) {
    // Shared with the panel's callback, which may be called or destroyed after this task has gone.
    // The raw pointer below stays valid because the task's frame holds a reference while it waits.
    auto confirmed = std::make_shared<bool>(false);
    env_.ShowPatchPanel([confirmed] { *confirmed = true; });
    const bool* seen = confirmed.get();
    co_yield engine::WaitUntil{[seen] { return *seen; }};
  }
  if (inDownloadFile.empty()) {
    SetPatchVersion(inVersion);
    if (env_.ResetVersion) env_.ResetVersion();
    co_return;
  }
  // The name comes from the server and becomes a local file and a URL.
  if (!PathGuard::IsPlainFileName(inDownloadFile)) {
    engine::Log::Errorf("[GamePatchControl] the patch of {} names the file '{}', which is not a plain file name",
                        inVersion, inDownloadFile);
    installFailed_ = true;
    co_return;
  }

  // Must come before the download. The returns inside the loop leave the marker filled on purpose,
  // so the patch folder stays closed until a later start finishes the work.
  SetLastDownloadVersion(inVersion);
  const std::string archive = (fs::path(GetPersistentDataPath()) / inDownloadFile).generic_string();
  for (;;) {
    co_yield DownloadFile(GetPersistentDataPath(), inDownloadFile, true);
    if (quit_ || closing_) co_return;
    co_yield DecompressZip(archive);
    if (quit_ || closing_) co_return;
    if (lastFailure_.empty()) break;
    engine::Log::Errorf("[GamePatchControl] the patch of {} cannot be unpacked: {}; the archive is deleted", inVersion,
                        lastFailure_);
    // The download resumes what it finds on disk, so a damaged archive left there would not be
    // fetched afresh.
    ZipControl::DeleteZip(archive);
    auto answer = std::make_shared<Answer>();
    co_yield CoRetryOrQuit("UI_GamePatch_DecompressFailed", answer);
    // The answer itself need not be read: CoRetryOrQuit has already called Quit if there is to be
    // no further try.
    if (quit_) co_return;
  }
  // The marker goes first, since the bundle loader keeps the folder closed while it is filled. The
  // version goes last: a start cut off in between still finds the old version and repeats this
  // patch.
  SetLastDownloadVersion("");
  if (env_.InitBundles) co_yield env_.InitBundles();
  SetPatchVersion(inVersion);
  if (env_.ResetVersion) env_.ResetVersion();
}

void GamePatchControl::Ask(const char* inContentKey, bool withCancel, const std::shared_ptr<Answer>& answer,
                           const std::string& argument) {
  const std::string title = TextSource::Get("UI_MsgBox_Msg");
  const std::string content = argument.empty() ? TextSource::Get(inContentKey) : TextSource::GetFormat(inContentKey, argument);
  auto& show = AppServices::Current().MessageBoxControl.ShowMessage;
  if (!show) {
    engine::Log::Warning("[GamePatchControl] message box: " + title + " / " + content);
    // Answering at once lets the WaitUntil in CoAsk end instead of waiting for a click that cannot
    // come.
    answer->result = MessageBoxResult::Yes;
    return;
  }
  show(title, content, [answer](MessageBoxResult result) { answer->result = result; }, true, withCancel);
}

// The task keeps only the pointer to the key, so pass a literal or a string that outlives the
// task.
engine::Task GamePatchControl::CoAsk(const char* inContentKey, bool withCancel, std::shared_ptr<Answer> answer,
                                     std::string argument) {
  Ask(inContentKey, withCancel, answer, argument);
  const Answer* seen = answer.get();
  co_yield engine::WaitUntil{[seen] { return seen->result.has_value(); }};
}

engine::Task GamePatchControl::CoRetryOrQuit(const char* inContentKey, std::shared_ptr<Answer> answer) {
  // Tested here because Ask would answer Yes without a box, and a step that keeps failing would
  // then repeat without end.
  if (!AppServices::Current().MessageBoxControl.ShowMessage) {
    // The count belongs to the controller, not to one call: with an allowance of 2, the first two
    // failures return for another try and the third quits.
    if (unattendedRetries_ < kUnattendedRetries) {
      ++unattendedRetries_;
      engine::Log::Warningf("[GamePatchControl] {}: trying again ({} of {})", TextSource::Get(inContentKey),
                            unattendedRetries_, kUnattendedRetries);
      co_return;
    }
    Quit(TextSource::Get(inContentKey));
    co_return;
  }
  co_yield CoAsk(inContentKey, true, answer);
  // Any result other than Yes ends the game.
  if (answer->result != MessageBoxResult::Yes) Quit("the player chose to quit");
}

void GamePatchControl::Quit(const std::string& why) {
  engine::Log::Errorf("[GamePatchControl] the patch stage ends the game: {}", why);
  // Tasks may still be resumed after the quit request; this flag makes them return without going
  // on to the next step.
  quit_ = true;
  Downloading = false;
  engine::Application::Quit(1);
}

// The answer is not looked at: the box has no cancel button, and whichever result comes,
// CoCheckPath continues to the bundles and its callback.
engine::Task GamePatchControl::CoEndCheckWithMessage(const char* inContentKey) {
  auto answer = std::make_shared<Answer>();
  co_yield CoAsk(inContentKey, false, answer);
}
