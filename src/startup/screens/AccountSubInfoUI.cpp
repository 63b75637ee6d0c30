/*
 * Fills a player's profile widgets and loads the head picture and frame asynchronously. An image
 * may be asked for again before its first picture arrives, so the loads started here note the
 * latest request in a static map, and a callback that no longer matches its entry is dropped. Head
 * requests are told apart by a running number, frame requests by their path. When the item icon
 * loader is set, frames go through it and skip the map.
 */
#include "startup/screens/AccountSubInfoUI.h"

#include "app/LoginServices.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/IconAsyncControl.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/model/HeadPicStaticData.h"
#include "social/screens/FriendObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

// The latest head-picture request of each image, by the image's instance
// id; an image without an entry waits for none.
std::map<std::uint64_t, std::uint64_t>& HeadRequests() {
  static std::map<std::uint64_t, std::uint64_t> requests;
  return requests;
}
std::uint64_t NextRequest() {
  // The first request gets 1 and each later one a higher number, so even two requests for the same
  // picture can be told apart.
  static std::uint64_t last = 0;
  return ++last;
}

// The frames loaded here while the item icons' loader is not there.
IconAsyncControl& FrameRequests() {
  static IconAsyncControl control;
  return control;
}

std::shared_ptr<engine::Sprite> DefaultHeadPic() {
  // No hook and a hook without a value both end in null, which leaves the image empty.
  const auto& hook = LoginServices::Current().LobbyMainUIControl.DefaultHeadPic;
  if (!hook) return nullptr;
  return hook().value_or(nullptr);
}

void LoadFrame(const std::string& inPath, engine::Image* inImage) {
  if (const auto& loader = LoginServices::Current().ItemIconControl.GetIconSrpite) return loader(inPath, inImage);
  FrameRequests().NowAsyncImageMap[inImage] = inPath;
  engine::Ref<engine::Image> image(inImage);
  // Kept beside the Ref so that the entry can still be found and erased when the image is gone
  // before the load ends.
  const engine::Image* key = inImage;
  FileSystem::Instance().LoadSpriteAsync(inPath, [image, key, inPath](std::shared_ptr<engine::Sprite> sprite) {
    auto& waiting = FrameRequests().NowAsyncImageMap;
    auto it = waiting.find(key);
    // If path A is asked for and then path B, the entry holds B: the arrival of A returns here,
    // and the arrival of B erases the entry and shows its picture.
    if (it == waiting.end() || it->second != inPath) return;
    waiting.erase(it);
    // A failed load leaves the frame as it was; unlike the head, it has no default picture.
    if (image && sprite) image->sprite = std::move(sprite);
  });
}

}  // namespace

void AccountSubInfoUI::SetAccountInfo(const AccountSubInfo& inInfo) {
  _AccountInfo = inInfo;
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(_AccountInfo.Name));
  EngineHelper::SetTextValue(FightValue.get(), std::to_string(_AccountInfo.FightValue));
  EngineHelper::SetTextValue(Level.get(), std::to_string(_AccountInfo.Level));
  EngineHelper::SetTextValue(GuildName.get(), MarkupText::Plain(_AccountInfo.GName));
  SetHeadIcon(_AccountInfo.HeadPic, _AccountInfo.HeadFrame, HeadPic.get(), HeadFrame.get());
  if (LastLoginTime)
    EngineHelper::SetTextValue(LastLoginTime.get(), FriendObject::GetLastLoginString(_AccountInfo.LastLogin));
}

void AccountSubInfoUI::SetHeadIcon(std::string_view inHeadName, std::string_view inFrameName, engine::Image* inHead,
                                   engine::Image* inFrame) {
  if (inHead) {
    inHead->sprite = nullptr;
    const std::uint64_t imageID = inHead->GetInstanceID();
    if (const HeadPicStaticData* row = HeadPicStaticData::GetStaticData(inHeadName)) {
      const std::uint64_t request = NextRequest();
      // Replaces the number of an earlier load for this image, whose callback then fails the
      // comparison below.
      HeadRequests()[imageID] = request;
      engine::Ref<engine::Image> image(inHead);
      FileSystem::Instance().LoadSpriteAsync(row->IconFullName(),
                                             [image, imageID, request](std::shared_ptr<engine::Sprite> sprite) {
                                               auto& requests = HeadRequests();
                                               auto it = requests.find(imageID);
                                               if (it == requests.end() || it->second != request) return;
                                               // Erased even when the image itself is gone, so a
                                               // finished load leaves no entry behind.
                                               requests.erase(it);
                                               if (image) image->sprite = sprite ? std::move(sprite) : DefaultHeadPic();
                                             });
    } else {
      // Any load still on its way is older than this.
      HeadRequests().erase(imageID);
      inHead->sprite = DefaultHeadPic();
    }
  }
  if (inFrame)
    if (const HeadFrameStaticData* row = HeadFrameStaticData::GetStaticData(inFrameName))
      LoadFrame(row->IconFullName(), inFrame);
}
