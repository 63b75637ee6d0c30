// The start-up task of the application object: network redirection, the
// interface language, the patch stage with the design tables, the device
// test, and the start of the login stage.

#include "app/AppServices.h"
#include "app/ContentReferences.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/UrlGuard.h"
#include "foundation/resources/AssetBundleControl.h"
#include "net/ConnectionUI.h"
#include "net/GameNetworkHelper.h"
#include "net/NetworkSetting.h"
#include "net/WWWManager.h"
#include "tables/StaticDataControl.h"

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace {

AppServices& Services() { return AppServices::Current(); }

// A redirect chain longer than this is taken for a misconfigured server.
constexpr int kMaxPatchListPasses = 4;

void Stage(std::string_view name) { engine::Log::Info("[GameControl] " + std::string(name)); }

// Nullopt means the file could not be opened or read. An empty file comes back as an empty string
// instead: inserting nothing sets failbit on text, but only in is tested. CoChangeIP therefore
// checks for both.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

void SetGamePatchURL(const std::string& url) {
  if (auto& set = Services().GamePatchControl.SetGamePatchURL) set(url);
}

// Called after NetworkSetting has changed, by the redirection file or by an IP redirect in the
// patch list. Without a WWWManager instance it does nothing.
void ReloadRequestLayer() {
  if (WWWManager* www = WWWManager::Instance()) www->ReloadSettings();
}

// Bulletin pages open in the browser: only web addresses are taken.
void TakeBulletinPage(std::string& target, const std::string& address, std::string_view what) {
  // An empty address is taken too, so a bulletin that leaves a page out clears the one held
  // before. Only a non-empty address of another kind leaves target as it was.
  if (address.empty() || UrlGuard::IsWebAddress(address)) {
    target = address;
    return;
  }
  engine::Log::Warningf("[GameControl] login bulletin: {} '{}' is not a web address; kept '{}'", what,
                        address, target);
}

// Falls back to the enum's number when a language has no code, so the log line still tells which
// one was asked for.
std::string LanguageName(Languages language) {
  const std::string_view code = LanguagesCode(language);
  return code.empty() ? std::to_string(static_cast<int>(language)) : std::string(code);
}

}  // namespace

void GameControl::InstallNetworkHooks() {
  WWWManager* www = WWWManager::Instance();
  if (!www) return;
  GameNetworkHelper::Install(*www);
}

void GameControl::SetProgress(float value) {
  InitLoadProgress = value;
  engine::Log::Infof("[GameControl] progress {}", value);
}

// The order matters: the redirection decides which addresses the patch stage uses, and the
// language is set before that stage can show a stop message. When CoInitPatch stops the start-up
// it never returns, so the login stage below is not reached.
engine::Task GameControl::CoInit() {
  co_yield CoChangeIP();

  auto& text = Services().LocalizationText;
  co_yield ChangeLanguage(text.GetLanguage ? text.GetLanguage() : Services().standInLanguage);

  OnStartTime("CoInitPatch");
  co_yield CoInitPatch();
  OnEndTime("CoInitPatch");

  Stage("performance test");
  if (auto& test = Services().GameControl.ProcessPerformanceTest) test();

  OnStartTime("CoInitLogin");
  // Started beside this task rather than waited for: CoInitLogin loops until an account with a
  // name is signed in, and sets GameReady itself. The two timings closed below therefore leave out
  // the time the player spends signing in.
  StartCoroutine(CoInitLogin());
  OnEndTime("CoInitLogin");
  OnEndTime("StartInit");
}

engine::Task GameControl::CoChangeIP() {
  Stage("CoChangeIP");
  auto& patch = Services().GamePatchControl;
  const std::filesystem::path file =
      patch.GetPatchStreamingPath ? patch.GetPatchStreamingPath("ip.txt") : NetworkSetting::RedirectionFilePath();
  // The file's values are addresses for the request layer and the patch
  // download, nothing more; they never reach a command line.
  const std::optional<std::string> redirect = ReadWholeFile(file);
  // A file that is missing, unreadable, empty or not accepted by ApplyRedirection ends in the else
  // branch and is no error.
  if (redirect && !redirect->empty() && NetworkSetting::ApplyRedirection(*redirect)) {
    engine::Log::Info("Network重置: " + *redirect);
    // Read only after ApplyRedirection has succeeded, so that the patch download gets the
    // redirected address and not the built-in one.
    SetGamePatchURL(NetworkSetting::Instance().PatchURL());
    ReloadRequestLayer();
  } else {
    Stage("CoChangeIP: no redirection, the built-in network settings stay");
  }
  // Nothing in this body waits, so this statement is what makes the function a coroutine that
  // CoInit can co_yield.
  co_return;
}

engine::Task GameControl::ChangeLanguage(Languages inLanguage) {
  Stage("ChangeLanguage " + LanguageName(inLanguage));
  engine::PlayerPrefs::SetInt(LanguageKey, static_cast<int>(inLanguage));
  auto& text = Services().LocalizationText;
  // CoInit reads this value when there is no GetLanguage hook, so it has to follow every change
  // made here.
  Services().standInLanguage = inLanguage;
  if (text.SetLanguage) text.SetLanguage(inLanguage);

  // Without an IsLanguageLoaded hook the texts count as not loaded and are loaded again on each
  // call.
  const bool loaded = text.IsLanguageLoaded && text.IsLanguageLoaded(inLanguage);
  if (!loaded) co_yield StaticDataControl::Instance().InitLanguagesText(inLanguage, IsAssetBundleMode(), false);

  if (text.ReapplyAll) text.ReapplyAll();
}

// Runs one of two ways. In asset bundle mode it goes through patch list, bulletin, streaming,
// patch check and bundle tables; otherwise it skips the patch steps, waits for InitAllStaticData
// and jumps to full progress.
engine::Task GameControl::CoInitPatch() {
  Stage("CoInitPatch");
  SetProgress(0.11f);
  SetGamePatchURL(NetworkSetting::Instance().PatchURL());
  SetProgress(0.12f);
  SetProgress(0.13f);

  // This pass may move NetworkSetting to another server, so it comes before the bulletin is
  // requested.
  if (IsAssetBundleMode()) co_yield CoPatchListPass();
  co_yield CoLoginBulletin();

  // AfterLogin hides the overlay under the same scene test; change one condition without the other
  // and the overlay could stay up.
  if (engine::SceneManager::GetActiveScene().name() == "lobby") ConnectionUI::Show();

  if (!IsAssetBundleMode()) {
    Stage("InitAllStaticData");
    StaticDataControl::GameArea = MiscSetting::Instance().GameArea;
    StaticDataControl::InitAllStaticData(false);
    co_yield engine::WaitUntil{[] { return StaticDataControl::IsFinish(); }};
    ContentReferences::ReportMissingRows();
    SetProgress(1);
    co_return;
  }

  SetProgress(0.2f);
  Stage("CoInitStreaming");
  OnStartTime("CoInitStreaming");
  co_yield AssetBundleControl::Instance().CoInitStreaming();
  OnEndTime("CoInitStreaming");

  SetProgress(0.25f);
  Stage("CheckPatch");
  OnStartTime("CheckPatch");
  if (Services().GamePatchControl.CheckPatch) {
    // Raised before the call, because the callback may run inside it: raised afterwards, the flag
    // would overwrite that answer and the wait would never end. CoLoginBulletin uses the same
    // flag, which works because the two steps run one after the other.
    waitFlag_ = true;
    Services().GamePatchControl.CheckPatch([self = engine::Ref<GameControl>(this)] {
      if (self) self->waitFlag_ = false;
    });
    co_yield engine::WaitWhile{[this] { return waitFlag_; }};
  }
  OnEndTime("CheckPatch");
  SetProgress(0.5f);
  AccountManager->LoginProcessRecord(AccountManager::LoginStep::HotPatch);

  Stage("LoadAssetBundleStaticData");
  OnStartTime("LoadAssetBundleStaticData");
  StaticDataControl::GameArea = MiscSetting::Instance().GameArea;
  // The load runs as this task's child, so it never outlives this object.
  // (Lambdas written inside a co_yield capture nothing that owns: this
  // compiler destroys such temporaries twice.)
  co_yield StaticDataControl::Instance().LoadAssetBundleStaticDataByAll(
      true, [this](float p) { InitLoadProgress = 0.5f + 0.49f * p; });
  const float seconds = OnEndTime("LoadAssetBundleStaticData");
  if (auto& report = Services().Debug.SetTableLoadSeconds) report(seconds);
  // Without its tables the game cannot run; the shipped bundles come with
  // the installation, so installing again is the way out.
  if (StaticDataControl::Instance().IsLoadFailed()) {
    co_yield CoStopStartup("UI_GamePatch_Reinstall", true);
    co_return;
  }
  ContentReferences::ReportMissingRows();
  // The load callback maps p to 0.5 + 0.49 * p, so p = 0.5 gives 0.745 and p = 1 gives 0.99. The
  // last step to 1 is left for here, after the failure test.
  SetProgress(1);
}

// The task-local state lives in members, so the conditions waited on capture
// only this.
engine::Task GameControl::CoPatchListPass() {
  // Without the hook there is no list to check the version against, so no redirect or reinstall
  // demand can arise.
  if (!Services().AccountManager.GamePatchList) {
    Stage("patch list: no patch service, the built-in version runs");
    ResetVersion(true);
    co_return;
  }
  patchListLoop_ = true;
  patchListPasses_ = 0;
  // Seeded with the starting server, so that a redirect straight back to it is caught.
  askedServers_ = {NetworkSetting::Instance().IP};
  while (patchListLoop_) co_yield CoPatchListOnce();
}

engine::Task GameControl::CoPatchListOnce() {
  ++patchListPasses_;
  Stage("patch list");
  OnStartTime("downloadPatchList");
  patchListArrived_ = false;
  Services().AccountManager.GamePatchList([self = engine::Ref<GameControl>(this)](std::optional<::GamePatchList> list) {
    if (!self) return;
    self->GamePatchList = std::move(list);
    self->patchListArrived_ = true;
  });
  co_yield engine::WaitUntil{[this] { return patchListArrived_; }};
  SetProgress(0.14f);
  OnEndTime("downloadPatchList");

  // Cleared up front so that each exit below ends the loop in CoPatchListPass; only an accepted IP
  // redirect sets it again.
  patchListLoop_ = false;
  if (!GamePatchList) {
    co_yield CoStopStartup("UI_GamePatch_PatchListNotFound", false);
    co_return;
  }
  // Must come before the lookup, which uses Version as its key.
  ResetVersion(true);
  const GamePatchInfo* entry = GamePatchList->GetVersionData(Version);
  if (!entry) {
    co_yield CoStopStartup("UI_GamePatch_Reinstall", true);
    co_return;
  }
  // Kept as a copy, since another pass replaces GamePatchList, the list entry was looked up in.
  patchInfo_ = *entry;
  NetworkSetting& network = NetworkSetting::Instance();

  // Handled before the IP redirect, so an entry carrying both applies both. The new patch address
  // then stays in force on the next pass unless that entry names another.
  if (!patchInfo_->PatchRedirects.empty()) {
    const std::string from = network.PatchURL();
    network.PatchIP = patchInfo_->PatchRedirects;
    network.PatchAndroidPath = "GamePatch/android/";
    network.PatchIOSPath = "GamePatch/ios/";
    engine::Log::Info("Patch重新導向: " + from + " TO " + network.PatchURL());
    SetGamePatchURL(network.PatchURL());
  }

  // From server A, a redirect to B is followed, and one from B back to A stops the start on pass
  // 2. With new servers each time, A to B, B to C and C to D are followed; a further redirect on
  // pass 4 meets the limit, so at most three are taken.
  if (!patchInfo_->IPRedirects.empty()) {
    // A redirect back to a server already asked would only bring the same
    // answer again; a long chain of new ones is a broken server list.
    if (askedServers_.count(patchInfo_->IPRedirects) || patchListPasses_ >= kMaxPatchListPasses) {
      engine::Log::Errorf("[GameControl] patch list: the redirect to '{}' after {} passes leads nowhere new",
                          patchInfo_->IPRedirects, patchListPasses_);
      co_yield CoStopStartup("UI_GamePatch_PatchListNotFound", false);
      co_return;
    }
    engine::Log::Info("IP重新導向: " + network.IP + " TO " + patchInfo_->IPRedirects);
    network.IP = patchInfo_->IPRedirects;
    askedServers_.insert(network.IP);
    ReloadRequestLayer();
    patchListLoop_ = true;
    co_return;
  }
  // Reached only when the entry has no IP redirect: the reinstall demand of a redirecting server
  // is passed over, and the entry of the server finally reached decides.
  if (patchInfo_->NeedReInstall) co_yield CoStopStartup("UI_GamePatch_Reinstall", true);
}

engine::Task GameControl::CoLoginBulletin() {
  Stage("login bulletin");
  // Not waited for: the answer is only logged, and the start goes on whether or not it comes.
  if (auto& query = Services().AdModManager.QueryAdMobServerData) {
    query([](int adMaxCount, int adReward) {
      engine::Log::Infof("AD_MAX_COUUT------>{}", adMaxCount);
      engine::Log::Infof("AD_REWARD------>{}", adReward);
    });
  }
  if (!Services().AccountManager.LoginBulletin) co_return;

  waitFlag_ = true;
  Services().AccountManager.LoginBulletin([self = engine::Ref<GameControl>(this)](std::optional<::LoginBulletinData> data) {
    if (!self) return;
    // No record (a failed request) is no bulletin: the start goes on.
    if (!data) {
      Stage("login bulletin: none");
      self->waitFlag_ = false;
      return;
    }
    if (auto& set = Services().AdModManager.SetIsTestServer) set(data->IsTestServer);
    engine::Log::Infof("IsTestServer------>{}", data->IsTestServer);
    TakeBulletinPage(::AccountManager::CustomerServiceURL, data->CustomerServiceURL, "CustomerServiceURL");
    TakeBulletinPage(::AccountManager::FansClubURL, data->FansClubURL, "FansClubURL");
    TakeBulletinPage(::AccountManager::WebBulletinURL, data->WebBulletinURL, "WebBulletinURL");
    // The panel receives the callback that lowers the flag, so the start waits until the panel
    // calls it. Without a panel the flag must fall at once, or the wait below would never end.
    if (auto& show = Services().LoginBulletinUIControl.ShowPanel)
      show(data->Title, data->Content, [self] {
        if (self) self->waitFlag_ = false;
      });
    else
      self->waitFlag_ = false;
  });
  co_yield engine::WaitWhile{[this] { return waitFlag_; }};
}

// Never finishes on purpose. The callers wait on this task, so the endless loop keeps start-up
// from going on behind the message until its answer quits the application; the 60 seconds are only
// how often it wakes.
engine::Task GameControl::CoStopStartup(const char* inContentKey, bool openStore) {
  engine::Log::Errorf("[GameControl] start-up stopped: {}", inContentKey);
  ShowStopMessage(inContentKey, openStore);
  for (;;) co_yield engine::WaitForSeconds{60};
}

void GameControl::ShowStopMessage(const char* inContentKey, bool openStore) {
  const std::string title = TextSource::Get("UI_MsgBox_Msg");
  const std::string content = TextSource::Get(inContentKey);
  // The result is ignored, so whichever answer comes quits. The store is opened first, and only if
  // asked for and its address is set.
  auto quit = [openStore](MessageBoxResult) {
    const std::string& store = MiscSetting::Instance().StoreURL;
    if (openStore && !store.empty()) {
      if (auto& open = Services().Device.OpenURL) open(store);
      else engine::Log::Info("[GameControl] open " + store);
    }
    // The start cannot go on: the run ends with a failure.
    engine::Application::Quit(1);
  };
  // With no message box to answer, the text goes to the log and the quit runs at once; otherwise
  // CoStopStartup would wait forever.
  if (auto& show = Services().MessageBoxControl.ShowMessage) {
    show(title, content, quit, false, false);
  } else {
    engine::Log::Warning("[GameControl] message box: " + title + " / " + content);
    quit(MessageBoxResult::Yes);
  }
}
