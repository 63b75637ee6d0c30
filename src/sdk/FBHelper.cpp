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
