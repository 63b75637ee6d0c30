/*
 * Opens and closes the rating prompt and leads the player to the store page on acceptance.
 * GetPanel uses the top canvas and ShowPanel the CanvasControl instance; without a canvas both
 * answer at once with null, so callbacks must accept a null panel. Both buttons end in Close.
 */
#include "store/screens/CommentUIControl.h"

#include "app/AppServices.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/UrlGuard.h"

#include <string>
#include <utility>

void CommentUIControl::GetPanel(std::function<void(CommentUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<CommentUIControl>(std::string(Name), false,
                                          [callback = std::move(inCallback)](CommentUIControl* panel) {
                                            if (callback) callback(panel);
                                          });
}

void CommentUIControl::ShowPanel(std::function<void(CommentUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->ShowPanelAsync<CommentUIControl>(std::string(Name), [callback = std::move(inCallback)](CommentUIControl* panel) {
    if (callback) callback(panel);
  });
}

void CommentUIControl::Close() {
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

void CommentUIControl::OnOK() {
  // Closing comes first, so the prompt goes away even when the address is refused or the device
  // has no opener. The address belongs to MiscSetting, not to the panel, so the reference outlives
  // the close.
  Close();
  const std::string& url = MiscSetting::Instance().StoreURL;
  // The address is a build setting, but settings assets can be patched:
  // only a web page or the platform store's own link may leave the game.
  if (!UrlGuard::IsStoreLink(url)) {
    engine::Log::Warning("[CommentUIControl] the store address is neither a web nor a store link: refused");
    return;
  }
  if (const auto& open = AppServices::Current().Device.OpenURL) open(url);
}

void CommentUIControl::OnNO() { Close(); }
