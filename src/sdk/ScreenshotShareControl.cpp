/*
 * Switches a screen between its normal look and a layout for a picture, captures it and passes the
 * file to a publisher's SDK. The QQ, WeChat and Weibo buttons go through StartShare into
 * CoShareToPlatform, which hides the button row, waits for the capture, shares the file and brings
 * the row back. The Facebook button takes no picture and only reports to the server; the picture
 * share for Facebook is the coroutine's "FB" case.
 */
#include "sdk/ScreenshotShareControl.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "sdk/FBManager.h"
#include "sdk/TaskelSDKControl.h"
#include "sdk/VerrinControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <memory>
#include <utility>

namespace {

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& inObjects, bool inActive) {
  for (const auto& object : inObjects) EngineHelper::SetActivity(object.get(), inActive);
}

void ShowLobbyToolBar(bool inShow) {
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->gameObject()->SetActive(inShow);
}

::FBManager* ShareService() {
  // Null as soon as one link is absent (game, account manager or service), so callers test the
  // result before each use.
  GameControl* game = GameControl::Instance();
  return game && game->AccountManager ? game->AccountManager->FBManager.get() : nullptr;
}

}  // namespace

void ScreenshotShareControl::RegisterHandlers() {
  using engine::UIHandlers;
  UIHandlers::Register<ScreenshotShareControl>("OnShare", &ScreenshotShareControl::OnShare);
  UIHandlers::Register<ScreenshotShareControl>("OnCloseShare", &ScreenshotShareControl::OnCloseShare);
  UIHandlers::Register<ScreenshotShareControl>("OnShareToQQ", &ScreenshotShareControl::OnShareToQQ);
  UIHandlers::Register<ScreenshotShareControl>("OnShareToWeChat", &ScreenshotShareControl::OnShareToWeChat);
  UIHandlers::Register<ScreenshotShareControl>("OnShareToWeibo", &ScreenshotShareControl::OnShareToWeibo);
  UIHandlers::Register<ScreenshotShareControl>("OnShareToFB", &ScreenshotShareControl::OnShareToFB);
}

void ScreenshotShareControl::OnShare() {
  gameObject()->SetActive(true);
  SetAll(ShareHideList, false);
  SetAll(ShareShowList, true);
  EngineHelper::SetActivity(ShareSelectList.get(), true);
  if (HideLobbyToolBar) ShowLobbyToolBar(false);

  GameControl* game = GameControl::Instance();
  ::AccountManager* root = game ? game->AccountManager.get() : nullptr;
  // Every link is checked, so the overlay also opens without an account, showing an empty name and
  // level 0. The invite code comes from the account manager itself and does not need the account
  // data.
  const AccountInfo* info = root && root->AccountData && root->AccountData->Info ? &*root->AccountData->Info : nullptr;
  EngineHelper::SetTextValue(AccountNameText.get(), info ? info->Name : "");
  EngineHelper::SetTextValue(AccountLevelText.get(),
                             LocalizationText::GetFormat("UI_Share_Level") + " " + std::to_string(info ? info->Level : 0));
  EngineHelper::SetTextValue(FriendInviteCode.get(),
                             LocalizationText::GetFormat("UI_Share_InviteCode") + " " + (root ? root->CUID : ""));
}

// Mirrors OnShare step by step; an object switched there needs its counterpart here. OnCloseAction
// runs last, so the owner's code finds the screen already restored.
void ScreenshotShareControl::OnCloseShare() {
  gameObject()->SetActive(false);
  SetAll(ShareHideList, true);
  SetAll(ShareShowList, false);
  EngineHelper::SetActivity(ShareSelectList.get(), false);
  if (HideLobbyToolBar) ShowLobbyToolBar(true);
  if (OnCloseAction) OnCloseAction();
}

void ScreenshotShareControl::OnShareToQQ() { StartShare("QQ"); }
void ScreenshotShareControl::OnShareToWeChat() { StartShare("WeChat"); }
void ScreenshotShareControl::OnShareToWeibo() { StartShare("Weibo"); }

void ScreenshotShareControl::OnShareToFB() {
  // The answer is dropped on purpose of the empty callback: neither success nor failure changes
  // anything on this screen.
  if (::FBManager* service = ShareService()) service->UpdateFBShareData([](const WWWError*, auto) {});
}

void ScreenshotShareControl::StartShare(std::string inPlatform) {
  // On the application object, so the share goes on if this screen closes.
  if (GameControl* game = GameControl::Instance()) game->StartCoroutine(CoShareToPlatform(std::move(inPlatform)));
}

// The platform name is taken by value because the coroutine suspends: its frame then owns the
// text, while a reference could outlive the caller's string.
engine::Task ScreenshotShareControl::CoShareToPlatform(std::string inPlatform) {
  // The coroutine runs on the application object and may outlast this component. After the first
  // suspension no member is touched except through this reference, which is tested at the end.
  engine::Ref<ScreenshotShareControl> self(this);
  EngineHelper::SetActivity(ShareSelectList.get(), false);
  // The child runs to its end before this frame goes on, and goes with it.
  // Built first: a temporary inside the co_yield would be destroyed twice.
  std::string captured;
  engine::Task capture =
      EngineHelper::CoCaptureScreenshot(SaveFileName, [&captured](std::string inPath) { captured = std::move(inPath); });
  co_yield std::move(capture);
  if (captured.empty()) engine::Log::Warning("[ScreenshotShareControl] the capture was not saved; nothing to share");

  // An empty path means that the capture failed. The editor takes the picture too but stops here,
  // before any SDK.
  if (!captured.empty() && !engine::Application::isEditor()) {
    if (inPlatform == "QQ") {
      if (TaskelSDKControl* sdk = TaskelSDKControl::Instance()) sdk->ShareToQQ(captured);
    } else if (inPlatform == "WeChat") {
      if (TaskelSDKControl* sdk = TaskelSDKControl::Instance()) sdk->ShareToWeChat(captured, true);
    } else if (inPlatform == "Weibo") {
      if (TaskelSDKControl* sdk = TaskelSDKControl::Instance()) sdk->ShareToWeibo(captured);
    } else if (inPlatform == "FB") {
      if (VerrinControl* sdk = VerrinControl::Instance())
        sdk->FacebookShare(FileUri(captured), [](const std::string& inError) {
          // An empty error text means success, and only then is the share reported to the server.
          if (!inError.empty()) {
            engine::Log::Info("FBShareERR : " + inError);
            return;
          }
          // Looked up when the SDK answers, not when the share starts. The callback captures
          // nothing, so it does not depend on the coroutine's frame still existing.
          if (::FBManager* service = ShareService())
            service->UpdateFBShareData([](const WWWError* inUpdateError, auto) {
              if (inUpdateError) engine::Log::Info("FBShareUpdateERR : " + inUpdateError->ToString());
            });
        });
    }
  }
  // Failed captures and the editor come through here as well, so the button row returns one frame
  // later whatever the outcome.
  co_yield engine::NextFrame{};
  if (self) EngineHelper::SetActivity(self->ShareSelectList.get(), true);
}

std::string ScreenshotShareControl::FileUri(std::string_view inPath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:///";
  for (const char c : inPath) {
    // A plain char may be signed. A byte such as 0xC3 would then be negative, and the shift below
    // would give an index outside kHex.
    const unsigned char u = static_cast<unsigned char>(c);
    // Slashes stay, as they separate the folders. A percent sign is not in the set, so a path that
    // is already encoded would be encoded a second time.
    const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                       u == '.' || u == '_' || u == '~' || u == '/';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      // High half first, then low half: 0xC3 gives C and 3, so "é" in UTF-8 (C3 A9) becomes
      // %C3%A9, one group per byte.
      uri += kHex[u >> 4];
      uri += kHex[u & 0x0f];
    }
  }
  return uri;
}
