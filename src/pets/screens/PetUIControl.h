#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct AccountData;
struct SceneStaticData;

// The pet hub: three tabs (info, dispatch, forging) over two sub-panels it
// does not own (the panel registry keeps them); it parents them under itself
// and shows the one of the current tab. A sub-panel that arrives after the
// player chose another tab stays hidden.
//
// Main thread only.
class PetUIControl : public UIPanel<PetUIControl> {
 public:
  static constexpr std::string_view kTypeName = "PetUIControl";
  static constexpr std::string_view Name = "UI/Pet/PetNewUIControl";
  // The dispatch screen's registry name.
  static constexpr std::string_view DispatchPanelName = "UI/Pet/PetQuestPanel";

  enum class eMainMode { Info = 0, Dispatch = 1, Forging = 2 };

  // The dispatch screen, reached through the installer. Absent: the
  // dispatch tab only hides the info panel.
  struct DispatchHooks {
    // Fetches the dispatch screen without showing it; null when there is none.
    std::function<void(std::function<void(engine::Component*)>)> GetPanel;
    // Asks the dispatch board anew and redraws the screen.
    std::function<void(engine::Component*)> SetData;
  };
  static inline DispatchHooks Dispatch;

  std::function<void(const std::string&)> onChangePet;
  eMainMode _MainMode = eMainMode::Info;
  engine::Ref<engine::GameObject> PetSummonRemind;
  engine::Ref<engine::GameObject> PetDispatchRemind;

  static void GetPanel(std::function<void(PetUIControl*)> inCallback);
  // Shown on the tool bar's history, the previous panel hidden.
  static void ShowPanel(std::function<void(PetUIControl*)> inCallback);

  void SetMode(eMainMode inMode);
  void RefreshPanel();
  void SetPetInfoData(const std::string& inPetID);
  void OnPetInfo(bool isOn);
  void OnDispatch(bool isOn);
  void OnForging(bool isOn);
  void OnPetChange(const std::string& inPetID);
  void RefreshRemindUpgrade() {}
  ::AccountData* AccountData() const;
};
BOOST_DESCRIBE_ENUM(PetUIControl::eMainMode, Info, Dispatch, Forging)
BOOST_DESCRIBE_STRUCT(PetUIControl, (UIPanel<PetUIControl>), (PetSummonRemind, PetDispatchRemind))
BOOST_DESCRIBE_STRUCT(PetUIControl::DispatchHooks, (), (GetPanel, SetData))
GAME_HOOKS(PetUIControl, Dispatch);

// One story stage of a pet in a list: open once the pet's love level reaches
// the stage's PetLevel, with a mark when it was cleared with three stars.
// The lock is decided at SetData only.
class PetStoryObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetStoryObject";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::GameObject> IsClear;
  engine::Ref<engine::GameObject> Look;
  engine::Ref<engine::GameObject> Hide;
  engine::Ref<engine::Text> LimitLevel;
  std::function<void(const SceneStaticData&)> onClick;
  std::optional<ItemData> _PetItem;
  // The stage's id; the row is looked up again on use.
  std::string _StoryScene;

  void SetData(const ItemData& inPetItem, const SceneStaticData& inStoryScene, bool disable);
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(PetStoryObject, (engine::Behaviour), (Name, IsClear, Look, Hide, LimitLevel))
