#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/runes/RuneUIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The rune info view, shown inside the full-screen item info host. Its
// stats and the insert, upgrade, remove and decompose actions come with the
// runes; here it keeps what it was given and runs its close action.
//
// onCancel runs when the view closes, once per show. Main thread only.
class RuneInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RuneInfoUI";

  engine::Ref<engine::GameObject> Button_Insert;
  engine::Ref<engine::GameObject> Button_Upgrade;
  engine::Ref<engine::GameObject> Button_Remove;
  engine::Ref<engine::GameObject> Button_Decompose;
  engine::Ref<engine::Text> TotalCount;

  std::function<void()> onCancel;

  std::optional<ItemData> ShownItem;
  std::optional<ItemData> CompareItem;
  std::string HeroGenre;
  RuneUIPanel::eOperationMode Mode = RuneUIPanel::eOperationMode::Normal;

  RuneInfoUI() = default;
  RuneInfoUI(const RuneInfoUI& other)
      : Behaviour(other),
        Button_Insert(other.Button_Insert),
        Button_Upgrade(other.Button_Upgrade),
        Button_Remove(other.Button_Remove),
        Button_Decompose(other.Button_Decompose),
        TotalCount(other.TotalCount) {}

  void SetData(const ItemData& inItem, std::string_view inHeroGenre, RuneUIPanel::eOperationMode inMode,
               const ItemData* inCompare);
  // Hides the insert, upgrade, remove and decompose buttons.
  void HideAllButton();
  // How many runes of the shown ID the account owns.
  void SetTotalCount(int inCount);
  // The close button.
  void OnClose();

 protected:
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(RuneInfoUI, (engine::Behaviour),
                      (Button_Insert, Button_Upgrade, Button_Remove, Button_Decompose, TotalCount))
