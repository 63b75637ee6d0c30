#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

struct ItemStaticData;
struct PetQuestData;

// The dispatch screen's pet choice for one waiting quest: one pet icon per
// owned pet, pets out on other quests marked and not choosable, at most
// PetQuestManager::DispatchPetCountMax chosen, in click order. It sends
// nothing; the screen reads SelectedPet and hears every change through
// onClick.
//
// The lists hold copies of the account's pet items, taken at each opening,
// so a login that replaces the account copy leaves nothing dangling. Main
// thread only.
class PetQuestDispatchSelectUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetQuestDispatchSelectUI";

  engine::Ref<engine::RecyclingScrollList> PetLoopScrollRect;
  std::function<void(const std::vector<ItemData>&)> onClick;

  std::vector<ItemData> _AccountPetItems;
  std::vector<ItemData> _UsingPetByOtherQuest;
  std::shared_ptr<::PetQuestData> _PetQuestData;
  std::vector<ItemData> SelectedPet;

  // Opens the choice for the quest, empty; nothing without a board or while
  // the choice is open already.
  void SetData(std::shared_ptr<::PetQuestData> inPetQuestData);
  void DisplayPet(engine::Transform* inCell, int inIndex);
  // Pets are told apart by their item table id.
  void OnPetIconClick(const ItemStaticData& inItemStaticData);
  void OnQAutoSelect() {}
  void OnCancel();

 private:
  void Refill();
};
BOOST_DESCRIBE_STRUCT(PetQuestDispatchSelectUI, (engine::Behaviour), (PetLoopScrollRect))
