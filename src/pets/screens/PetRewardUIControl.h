#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The reward popup of the pet screens (dispatch rewards, the pet forge,
// guild activity quests): a message, the items appearing one after another
// with a sparkle, and optionally the pet's 3D model playing its skill with
// the pet's sound. OK closes it once every item is shown and runs the
// caller's callback first.
//
// Each ShowPanel makes a new popup last under the top canvas, kept in no
// registry; several may stand at once. A touch on the background makes the
// later waits zero; while the game is paused all items show at once and OK
// is never locked.
//
// Main thread only.
class PetRewardUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetRewardUIControl";
  static constexpr std::string_view Name = "UI/Pet/PetRewardUIControl";
  static constexpr std::string_view FallbackPetModel = "Pet/E000_001";

  engine::Ref<engine::Text> Info;
  engine::Ref<engine::GameObject> InfoOjbect;
  engine::Ref<engine::Transform> ItemParent;
  engine::Ref<ItemIconControl> ItemPrefab;
  std::vector<engine::Ref<ItemIconControl>> ItemList;
  std::vector<engine::Ref<ItemIconControl>> CacheList;
  engine::Ref<engine::GameObject> OkButton;
  engine::Ref<engine::Transform> PetAnchor;
  float ShowSpeed = 0.3f;
  std::function<void()> CloseCallback;
  engine::Ref<engine::GameObject> _PetControlObject;
  float _ShowSpeed = 0.3f;

  PetRewardUIControl() = default;
  // A copy starts with no icons, no model and no callback of its own.
  PetRewardUIControl(const PetRewardUIControl& other);

  // No items: no popup, the callback at once. A template that does not load
  // shows nothing and also calls back at once, so the caller is not left
  // waiting for a close that cannot come.
  static void ShowPanel(const std::string& inMessage, std::vector<ItemData> inItemList, const std::string& inPetID,
                        std::function<void()> inCallback, bool isMergeShow);
  // An active popup stands under the top canvas.
  static bool IsShow();

  void Show(const std::string& inMessage, std::vector<ItemData> inItemList, const std::string& inPetID,
            std::function<void()> inCallback, bool isMergeShow);
  void ShowItem(std::vector<ItemData> inItemList);
  void ShowPet(const std::string& inPetID);
  void OnClickItemInfo(ItemIconControl* inIcon);
  void OnItemInfoClose();
  ItemIconControl* GetItemByCache();
  void OnPanelClick();
  void OnClose();

  bool IsPresenting() const { return _Presenting; }

 private:
  engine::Task CoShowItem(std::vector<ItemData> inItems);
  engine::Task CoLoadPet(std::string inPetID, std::function<void()> inCallback);
  void SetOkClickable(bool inClickable);

  bool _Presenting = false;
  bool _Closed = false;
};
BOOST_DESCRIBE_STRUCT(PetRewardUIControl, (engine::Behaviour),
                      (Info, InfoOjbect, ItemParent, ItemPrefab, OkButton, PetAnchor, ShowSpeed))
