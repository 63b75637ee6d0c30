#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "pets/model/PetData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The scrolling pet list of the pet list screen and of the stage team panel
// (owned pets only there): one picker row per pet, the selected pet marked,
// and on the team panel the remove mark on the pet chosen for the slot.
//
// Rows hold pet records, never items: the owned pet's record is taken from
// the inventory when a row is refreshed, so a summon that replaces the
// account copy leaves nothing stale behind.
//
// Main thread only.
class PetSelectListControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetSelectListControl";

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  bool AlwaysHideSelect = false;
  bool IsOnlyOwnPet = false;

  std::string _PetID;
  std::string _RemovePetID;
  // The ids of the pet item rows, built once (see Init).
  std::vector<std::string> _PetItemStaticDataList;
  std::vector<std::shared_ptr<PetData>> PetDataList;
  std::function<void(const PetData&)> onChangePetCallBack;
  bool _Inited = false;

  const std::string& PetID() const { return _PetID; }
  const std::string& RemovePetID() const { return _RemovePetID; }

  void Init();
  void DisplayItem(engine::Transform* inObject, int index);
  void OnRoleItemClick(engine::Transform* inObject);
  void SetSelect(const std::string& inPetID);
  void RefreshPet(const std::string& inPetID);
  // The pet id of the first item row of the list; empty before Init.
  std::string DefaultPetID() const;
  // 1 summonable, 2 owned and able to class up, 3 owned, 4 not owned and
  // short of fragments; 999 without a pet row.
  static int GetPetSortRank(const std::string& inPetID);

 private:
  bool m_FillSet = false;
};
BOOST_DESCRIBE_STRUCT(PetSelectListControl, (engine::Behaviour), (LoopScrollRect, AlwaysHideSelect, IsOnlyOwnPet))
