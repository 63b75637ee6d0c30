#include "sdk/FBHelper.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"

namespace {

std::optional<std::string> Kept(std::string_view key) {
  if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
  std::string value = engine::PlayerPrefs::GetString(key);
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> FBHelper::FBIDFromFBLogin() { return Kept(FBIDKey); }
std::optional<std::string> FBHelper::FBNameFromFBLogin() { return Kept(FBNameKey); }

void FBHelper::Login(std::function<void()> inFriendCallback, std::function<void()> inIDCallback) {
  if (!StandInUser || StandInUser->ID.empty()) {
    engine::Log::Info("[FBHelper] log-in failed");
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Friend_FBFail"));
    return;
  }
  engine::PlayerPrefs::SetString(FBIDKey, StandInUser->ID);
  engine::PlayerPrefs::SetString(FBNameKey, StandInUser->Name);
  engine::Log::Info("[FBHelper] logged in");
  if (inIDCallback) inIDCallback();
  if (inFriendCallback) inFriendCallback();
}

void FBHelper::KoreaLogin(
    std::function<void(const std::optional<std::string>& inID, const std::optional<std::string>& inName)> inCallback) {
  if (!StandInUser || StandInUser->ID.empty()) {
    engine::Log::Info("[FBHelper] log-in for linking failed");
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Friend_FBFail"));
    if (inCallback) inCallback(std::nullopt, std::nullopt);
    return;
  }
  engine::Log::Info("[FBHelper] logged in for linking");
  if (inCallback) inCallback(StandInUser->ID, StandInUser->Name);
}

bool FBHelper::Logout() {
  if (StandInLogoutFails) {
    engine::Log::Warning("[FBHelper] log-out failed");
    return false;
  }
  ++LogoutCount;
  engine::Log::Info("[FBHelper] logged out");
  return true;
}

void FBHelper::ResetForTests() {
  StandInUser.reset();
  StandInLogoutFails = false;
  LogoutCount = 0;
}
