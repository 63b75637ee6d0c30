#include "pets/screens/PetRewardUIControl.h"

#include "engine/core/Log.h"

#include <utility>

void PetRewardUIControl::ShowPanel(const std::string& inMessage, const std::vector<ItemData>& inItems,
                                   const std::string& inPetID, std::function<void()> inCallback, bool isMergeShow) {
  if (inItems.empty()) {
    if (inCallback) inCallback();
    return;
  }
  engine::Log::Infof("[PetRewardUIControl] show {} items, pet '{}'", inItems.size(), inPetID);
  s_Open.push_back(Popup{inMessage, inItems, inPetID, isMergeShow, std::move(inCallback)});
}

void PetRewardUIControl::ClosePanel() {
  if (s_Open.empty()) return;
  // Taken out first: the callback may open the next popup.
  Popup closed = std::move(s_Open.front());
  s_Open.erase(s_Open.begin());
  if (closed.Callback) closed.Callback();
}
